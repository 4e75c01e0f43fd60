// The legacy step of the update run: the rename of the single database of
// old installations, over the main connection.
#include "app/form1.h"
#include "companies/legacy_rename.h"

void TForm1::redenumesteBazaVeche() { companies::redenumesteBazaVeche(bazaDB); }
