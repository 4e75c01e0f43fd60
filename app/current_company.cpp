// The main window's current company: picking one in its list points the
// main connection at that company's database.
#include "app/form1.h"
#include "companies/naming.h"

void TForm1::selecteazaBazaCurenta() {
    setParamLine(0, "DATABASE NAME=" + bazaCurenta);
    bazaDB.Params.Set(1, "ODBC DSN=" + companies::dataSourceOf(bazaCurenta));
    const std::string digits = companies::cifreFirma(bazaCurenta);
    for (int i = 0; i < bazaCB.Count(); ++i) {
        if (companies::cifreFirma(bazaCB.Item(i)) == digits) {
            bazaCB.SetItemIndex(i);
            return;
        }
    }
}

void TForm1::bazaCBChange() {
    bazaDB.Close();
    bazaCurenta = companies::numeBaza(bazaCB.Text());
    selecteazaBazaCurenta();
}

void TForm1::schimbaBazaCurenta(const std::string& database) {
    bazaCurenta = database;
    // The main connection may still be open on the last company after a run;
    // its parameters take effect only when it is opened again.
    bazaDB.Close();
    selecteazaBazaCurenta();
}
