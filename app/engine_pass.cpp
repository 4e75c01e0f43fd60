// The main window's entry to the engine: one pass over the open company
// database with the script of this release.
#include "app/form1.h"
#include "app/windows.h"
#include "platform/ui/application.h"

void TForm1::actualizeazaBaza(const std::string& name) {
    utilityFM->construiesteFrazeUpgrade();
    // A wait for another session's locks shows in place of the company line.
    const std::string companyLine = progresLL.Caption();
    engine::Pass pass{bazaDB,
                      versiuneUpdateLL.Caption(),
                      utilityFM->listaFraze,
                      [this](const std::string& line) { executateMM.Lines.Add(line); },
                      [this](const engine::RowFailure& row) {
                          mesajeMM.Lines.Add(std::string(row.text));
                          jurnal.rowNotApplied(row);
                      },
                      [this](int done, int total) { raporteazaProgres(done, total); },
                      loopMode,
                      [this](const std::vector<engine::Session>& holders) { sesiuniBlocare = holders; },
                      [this, companyLine](const std::string& what) {
                          progresLL.SetCaption(what.empty() ? companyLine : what);
                          if (OnAsteptare) OnAsteptare(what);
                          tineFereastraVie();
                      },
                      &oprireCeruta,
                      [&list = utilityFM->listaFraze](std::size_t i) { return app::scriptRowNumber(i, list[i]); },
                      {}};
    sesiuniBlocare.clear();
    ultimaTrecere = engine::actualizeazaBaza(pass, name);
    jurnal.passEnded(ultimaTrecere, utilityFM->listaFraze.size());
}
