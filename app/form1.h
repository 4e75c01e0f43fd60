#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/company_step.h"
#include "app/run_log.h"
#include "app/texts.h"
#include "companies/company_register.h"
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
    // What the company being passed waits for (a connection being made,
    // another session's locks) and for how long: the whole text, above the
    // progress line, only while there is a wait.
    ui::Label asteptareLL{"asteptareLL", this, ""};
    // Why companies were not updated, and where the run log is: shown only
    // when it has something to say.
    ui::Panel detaliiPanel{"detaliiPanel", this};
    ui::Label detaliiLL{"detaliiLL", &detaliiPanel, app::texts::kDetailsLabel};
    ui::Memo detaliiMM{"detaliiMM", &detaliiPanel};

    // Members besides the components.
    bool updateFinalizat = false;
    bool succesToateFirmele = false;
    // Some company of the run was updated with rows that need attention:
    // the window stays open, the console's status is 3.
    bool randuriDeVerificat = false;
    // Those companies, with their rows to look at, in the report's order.
    std::vector<std::pair<std::string, long long>> firmeDeVerificat;
    std::string bazaCurenta;
    // The run reports on a terminal (--console): no window to keep open or
    // to close, and the report says so.
    bool consola = false;
    // The statement loop of every pass; tests choose the one-by-one loop.
    engine::LoopMode loopMode = engine::LoopMode::Pipeline;
    // The run log and the details area's causes; the window thread's.
    app::RunJournal jurnal{detaliiMM};

    static constexpr const char* kVersionLabel = VELANTRIX_RELEASE_LABEL;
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

    // Starts the update run unless one is under way or has reached its end:
    // what the window does when it becomes active, and how the console
    // starts its run without a window.
    void pornesteActualizarea();
    // The update run over all companies. The handler keeps its synchronous
    // shape: the run goes on a worker thread, and this thread runs the
    // window's events (the close box, the run's report) until it ends.
    void actualizeazaVersiunea();
    bool runInProgress() const { return runInProgress_; }
    // Companies passed at the same time (--jobs); companies that name the
    // same database are passed one after the other whatever this says.
    int locuriParalele = 1;
    // Of those, at most this many on one server (--jobs-per-server); 0: the
    // jobs shared evenly among the servers that still have companies to pass.
    int locuriPeServer = 0;
    // Only these entries of the list, when not empty (--only).
    std::vector<std::string> doarFirmele;
    // A backup of each company before its pass, when its folder is given (--backup-before).
    app::BackupBefore copieInainte;
    // --rerun: the release passes again where it is done (its unrecorded rows run once more).
    bool treceDinNou = false;
    // Told a few times a second, on this thread, which companies are being
    // passed (their place from 1, rows done, what they wait for).
    std::function<void(const std::vector<app::CompanyInProgress>& active, int companies)> OnProgresFirme;

    // Told on this thread when a company's report (its lines in the report
    // and its cause lines in the details area) is complete.
    std::function<void()> OnFirmaRaportata;

    // Opens the company database on `connection` with the credentials (the
    // "_IP" retry included); runs on the run's worker thread and touches no
    // window. Tests replace it.
    virtual engine::ConnectResult deschideFirma(db::Database& connection, const std::string& name,
                                                const engine::Credentials& typed);
    // One pass of the engine; runs on the run's worker thread. Tests replace it.
    virtual engine::PassOutcome actualizeazaBaza(const engine::Pass& pass, const std::string& name);
    // One pass over the open main connection on the calling thread, outside
    // a run: its lines into the report, its rows that did not take effect
    // into mesajeMM. For tools that drive the engine through the window.
    engine::PassOutcome actualizeazaBaza(const std::string& name);
    // Renames the legacy single database to the first company's database;
    // runs on the run's worker thread.
    virtual companies::Notices redenumesteBazaVeche();

    // Company connection with the administrator credentials, over the main
    // connection: true when it opened; otherwise reports the failure (never
    // for the legacy database).
    bool conecteazaFirma(const std::string& name);
    void raporteazaConectareEsuata(const std::string& name, const engine::ConnectResult& result);
    // The credentials typed into the two fields, trimmed.
    engine::Credentials credentialeTastate() const;
    void arataDateAdministrator();
    // Told when a pass of a run with one company at a time starts or stops
    // waiting for another session's locks, or its connection attempt for a
    // silent server (the text names them; "" at the end), besides the
    // progress label.
    std::function<void(const std::string& what)> OnAsteptare;
    // A wait for another session's locks at least this long is written into
    // the report and the run log when it ends, with its length and holders.
    std::chrono::milliseconds asteptareRaportata{std::chrono::seconds(5)};
    // The administrator user name and password for the backup dialog: the
    // typed ones; when no connection of the last run failed, those the run
    // connected with where no user name is typed, and the run's password
    // where its user name is typed without one. Otherwise an empty password:
    // the dialog asks for it.
    std::string utilizatorBackup() const;
    std::string parolaBackup() const;
    // Set to stop the run in progress: the pass under way ends (its
    // statement cancelled, its session ended), its company is reported
    // interrupted and no other is started. Safe to set from a signal handler
    // and from any thread.
    std::atomic<bool> oprireCeruta{false};
    // A stop from outside the window (SIGTERM on the window): the run stops
    // and the window closes, as after the close box's "Yes".
    void opresteSiInchide();
    // The close box: during a run, asks whether to stop it; the window then
    // closes when the run has stopped.
    bool FormCloseQuery();
    // Points the main connection and the company list at `bazaCurenta`.
    void selecteazaBazaCurenta();
    // Makes `database` the current company database: the main connection is
    // closed and pointed at it (the backup dialog does this when shown).
    void schimbaBazaCurenta(const std::string& database);
    // Has the system register the control file; runs whenever the window closes.
    void inregistreazaOcx();

    // The failed companies of the run, each after CR LF.
    std::string firmeEsuate;

protected:
    // Replaces parameter line `index` of the main connection.
    void setParamLine(int index, const std::string& line);

private:
    bool runInProgress_ = false;
    // True once a run has ended without a failed connection: its
    // credentials are good for the backup.
    bool credentialeRulareBune_ = false;
    // The credentials the last run connected with.
    engine::Credentials credentialeRulare_;
    bool closeAfterRun_ = false;
};
