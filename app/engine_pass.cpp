// The main window's entry to the engine: one pass over the open company
// database with the script of this release.
#include "app/form1.h"
#include "app/windows.h"

void TForm1::actualizeazaBaza(const std::string& name) {
    utilityFM->construiesteFrazeUpgrade();
    engine::Pass pass{bazaDB,
                      versiuneUpdateLL.Caption(),
                      utilityFM->listaFraze,
                      [this](const std::string& line) { executateMM.Lines.Add(line); },
                      [this](const engine::RowFailure& row) {
                          mesajeMM.Lines.Add(std::string(row.text));
                          jurnal.rowNotApplied(row);
                      },
                      [this](int done, int total) { raporteazaProgres(done, total); },
                      loopMode};
    jurnal.passEnded(engine::actualizeazaBaza(pass, name), utilityFM->listaFraze.size());
}
