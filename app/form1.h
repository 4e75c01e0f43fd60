#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "app/run_log.h"
#include "app/texts.h"
#include "engine/company_connection.h"
#include "engine/statement_log.h"
#include "platform/db/database.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "velantrix_release.h"

// The main window: the run report, the credential panel, the company list,
// and the main connection through which every database access goes.
class TForm1 : public ui::Form {
public:
    TForm1();
    ~TForm1() override;

    // Components, in declaration order.
    db::Database bazaDB;
    ui::Memo mesajeMM{"mesajeMM", this};
    ui::Label eroriLL{"eroriLL", this, app::texts::kHiddenMemoLabel};
    ui::Label Label1{"Label1", this, app::texts::kReportLabel};
    ui::Memo executateMM{"executateMM", this};
    ui::Panel Panel1{"Panel1", this};
    ui::Label Label2{"Label2", &Panel1, app::texts::kUserLabel};
    ui::Edit utilizatorEB{"utilizatorEB", &Panel1};
    ui::Label Label3{"Label3", &Panel1, app::texts::kPasswordLabel};
    ui::Edit parolaNouaEB{"parolaNouaEB", &Panel1};
    ui::Panel Panel2{"Panel2", &Panel1};
    ui::Label Label5{"Label5", &Panel1, app::texts::kCompanyListLabel};
    ui::ComboBox bazaCB{"bazaCB", &Panel1};
    ui::Button backupBB{"backupBB", &Panel1, app::texts::kBackupButton};
    ui::Panel panelJos{"panelJos", this};
    ui::Label versiuneUpdateLL{"versiuneUpdateLL", &panelJos, kVersionLabel};
    ui::Button iesireBB{"iesireBB", &panelJos, app::texts::kExitButton};
    ui::Button actualizeazaVersiuneaBB{"actualizeazaVersiuneaBB", &Panel1, app::texts::kUpdateButton};
    ui::Label Label6{"Label6", &Panel1, app::texts::kNotAllUpdated};
    ui::Timer Timer1;
    // Progress of a run: the current company's statements and the company count.
    ui::Panel progresPanel{"progresPanel", this};
    ui::Label progresLL{"progresLL", &progresPanel, ""};
    ui::ProgressBar progresPB{"progresPB", &progresPanel};
    // Why companies were not updated, and where the run log is: shown only
    // when it has something to say.
    ui::Panel detaliiPanel{"detaliiPanel", this};
    ui::Label detaliiLL{"detaliiLL", &detaliiPanel, app::texts::kDetailsLabel};
    ui::Memo detaliiMM{"detaliiMM", &detaliiPanel};

    // Members besides the components.
    bool updateFinalizat = false;
    bool succesToateFirmele = false;
    std::string bazaCurenta;
    // The statement loop of every pass; tests choose the one-by-one loop.
    engine::LoopMode loopMode = engine::LoopMode::Pipeline;
    // The run log and the details area's causes.
    app::RunJournal jurnal{detaliiMM};

    static constexpr const char* kVersionLabel = "Update la versiunea Velantrix - E-Factura E-Ttransport " VELANTRIX_RELEASE;
    static constexpr const char* kConnectionName = "baza";

    // Event handlers.
    void FormShow();
    void FormActivate();
    void FormClose();
    void actualizeazaVersiuneaBBClick();
    void iesireBBClick();
    void Timer1Timer();
    void backupBBClick();
    void utilizatorEBKeyUp(int key, int shift);
    void parolaNouaEBKeyUp(int key, int shift);
    void bazaCBChange();

    // The update run over all companies.
    void actualizeazaVersiunea();
    // Its first step: the legacy database renamed when present (the company
    // list then reloaded); false after a failed rename, which ends the run.
    bool pasulBazeiVechi();
    bool runInProgress() const { return runInProgress_; }

    // Company connection with the administrator credentials.
    virtual bool conecteazaFirma(const std::string& name);
    // The credentials typed into the two fields, trimmed.
    engine::Credentials credentialeTastate() const;
    // What the last conecteazaFirma tried, and why it failed.
    engine::ConnectResult ultimaConectare;
    void arataDateAdministrator();
    // Brings the open company database to this release.
    virtual void actualizeazaBaza(const std::string& name);
    // How the last actualizeazaBaza ended, and who held the pass lock when
    // another session did.
    engine::PassOutcome ultimaTrecere = engine::PassOutcome::Completed;
    std::vector<engine::Session> sesiuniBlocare;
    // Told when a pass starts or stops waiting for another session's locks
    // (the text names them; "" at the end), besides the progress label.
    std::function<void(const std::string& what)> OnAsteptare;
    // Set to stop the run in progress: the pass under way ends, its company
    // is reported interrupted and no other is started. Safe to set from a
    // signal handler.
    std::atomic<bool> oprireCeruta{false};
    // The close box: during a run, asks whether to stop it; the window then
    // closes when the run has stopped.
    bool FormCloseQuery();
    // Renames the legacy single database to the first company's database.
    virtual void redenumesteBazaVeche();
    // Points the main connection and the company list at `bazaCurenta`.
    void selecteazaBazaCurenta();
    // Makes `database` the current company database: the main connection is
    // closed and pointed at it (the backup dialog does this when shown).
    void schimbaBazaCurenta(const std::string& database);
    // Has the system register the control file; runs whenever the window closes.
    void inregistreazaOcx();

    // The engine's progress between statements: rows done of rows in all.
    void raporteazaProgres(int done, int total);
    // Lets the window repaint and answer its close box during long work.
    void tineFereastraVie();

protected:
    // Replaces parameter line `index` of the main connection.
    void setParamLine(int index, const std::string& line);

private:
    bool runInProgress_ = false;
    bool closeAfterRun_ = false;
};
