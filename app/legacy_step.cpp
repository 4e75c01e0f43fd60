// The legacy step of the update run: the rename of the single database of
// old installations, over the main connection.
#include "app/form1.h"
#include "companies/legacy_rename.h"

companies::Notices TForm1::redenumesteBazaVeche() { return companies::redenumesteBazaVeche(bazaDB); }
