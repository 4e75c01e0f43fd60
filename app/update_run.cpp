// One update run: the legacy database first, then every company of the list
// in its sorted order, each opened and handed to the engine.
#include "app/form1.h"
#include "app/windows.h"
#include "app/texts.h"
#include "companies/company_register.h"
#include "companies/legacy_rename.h"
#include "engine/texts.h"
#include "platform/db/db_error.h"
#include "platform/ui/application.h"

bool TForm1::pasulBazeiVechi() {
    // The legacy single database of old installations.
    bazaDB.Close();
    setParamLine(0, std::string("DATABASE NAME=") + companies::kLegacyDatabase);
    bazaDB.Params.Set(1, std::string("ODBC DSN=") + companies::kLegacyDataSource);
    if (conecteazaFirma(companies::kLegacyDatabase)) {
        try {
            redenumesteBazaVeche();
        } catch (const std::exception& error) {
            jurnal.legacyRenameFailed(error);
            ui::application().MessageBox(app::texts::kLegacyRenameFailed, app::texts::kLegacyRenameFailedCaption,
                                         ui::MB_ICONERROR);
            return false;
        }
        companies::incarcaListaFirme(bazaCB);
    }
    return true;
}

void TForm1::actualizeazaVersiunea() {
    const app::JournaledRun journaled(jurnal, versiuneUpdateLL.Caption());
    if (!pasulBazeiVechi()) return;

    updateFinalizat = false;
    succesToateFirmele = true;
    ui::Memo& status = statusUpdateFM->statusUpdateMM;
    status.Lines.Clear();
    executateMM.Lines.Clear();
    executateMM.Lines.Add(app::texts::kRunIntro);
    std::string firmeEsuate;

    // A stopped run names the company it stopped at and reports nothing more.
    auto stopped = [&](const std::string& entry) {
        status.Lines.Add(app::texts::companyInterrupted(entry));
        executateMM.Lines.Add(app::texts::companyInterrupted(entry));
        succesToateFirmele = false;
        Panel1.SetVisible(true);
        updateFinalizat = true;
    };

    progresPanel.SetVisible(true);
    for (int i = 0; i < bazaCB.Count(); ++i) {
        const std::string entry = bazaCB.Item(i);
        if (oprireCeruta) return stopped(entry);
        progresLL.SetCaption("Firma " + std::to_string(i + 1) + " din " + std::to_string(bazaCB.Count()) + ": " +
                             entry);
        progresPB.SetPosition(0);

        bazaDB.Close();
        bazaDB.Params.Delete(0);
        const companies::Identity company = companies::identityOf(entry);
        bazaDB.Params.Insert(0, "DATABASE NAME=" + company.database);
        bazaDB.Params.Set(1, "ODBC DSN=" + company.dataSource);

        jurnal.companyStarted(entry, company.database);
        bool updated = false;
        if (conecteazaFirma(entry)) {
            status.Lines.Add(app::texts::statusStarting(entry));
            executateMM.Lines.Add(app::texts::companyStarting(entry));
            ultimaTrecere = engine::PassOutcome::Completed;
            bool connectionLost = false;
            try {
                actualizeazaBaza(entry);
            } catch (const db::ConnectionLost& error) {
                // A lost connection ends this company's pass, not the run: the
                // pass stays open (the next run closes it and passes again),
                // its lock went with the session, the company failed.
                bazaDB.Close();
                jurnal.connectionLost(error);
                executateMM.Lines.Add(app::texts::connectionLost(entry));
                connectionLost = true;
            } catch (const db::EnvironmentError& error) {
                // So does any other fault of the environment (a full disk, a
                // privilege, a timeout): its cause names the row.
                bazaDB.Close();
                jurnal.passFailed(error);
                executateMM.Lines.Add(app::texts::passEndedByFault(entry));
                connectionLost = true;
            } catch (const std::exception& error) {
                jurnal.passFailed(error);
                throw;
            }
            if (ultimaTrecere == engine::PassOutcome::Interrupted) return stopped(entry);
            updated = !connectionLost && ultimaTrecere != engine::PassOutcome::LockedElsewhere;
            if (!updated && !connectionLost) {
                const std::string holders = engine::texts::describeSessions(sesiuniBlocare);
                executateMM.Lines.Add(app::texts::passInProgressElsewhere(entry, holders));
                jurnal.lockedElsewhere(holders);
            }
        }
        if (updated) {
            status.Lines.Add(app::texts::companyUpdated(entry));
            executateMM.Lines.Add(app::texts::companyUpdated(entry));
        } else {
            status.Lines.Add(app::texts::companyNotUpdated(entry));
            executateMM.Lines.Add(app::texts::companyNotUpdated(entry));
            succesToateFirmele = false;
            firmeEsuate += "\r\n" + entry;
        }
        jurnal.companyEnded(updated);
    }
    if (bazaCB.Count() == 0) jurnal.registerEmpty();

    Panel1.SetVisible(!succesToateFirmele);
    if (succesToateFirmele) {
        Timer1.SetEnabled(true);
        executateMM.Lines.Add(app::texts::kAllUpdated);
        executateMM.Lines.Add(app::texts::closingIn(Timer1.interval / 1000));
    } else {
        executateMM.Lines.Add(app::texts::kUpdateError);
        executateMM.Lines.Add(app::texts::kFailedHeading);
        executateMM.Lines.Add(firmeEsuate);
    }
    updateFinalizat = true;
}
