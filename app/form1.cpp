#include "app/form1.h"

#include "app/company_list.h"
#include "app/windows.h"
#include "companies/company_register.h"
#include "platform/ui/application.h"

namespace {

// The initial parameter list of the main connection; lines 0 and 1 are
// rewritten by position for every company.
db::ParamList initialParameters() {
    return {"DATABASE NAME=postgres",
            "ODBC DSN=db0000000PGSQLDSN",
            "OPEN MODE=READ/WRITE",
            "SCHEMA CACHE SIZE=8",
            "SQLQRYMODE=",
            "LANGDRIVER=",
            "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
            "SCHEMA CACHE TIME=-1",
            "MAX ROWS=-1",
            "BATCH COUNT=200",
            "ENABLE SCHEMA CACHE=FALSE",
            "SCHEMA CACHE DIR=",
            "ENABLE BCD=FALSE",
            "ROWSET SIZE=20",
            "BLOBS TO CACHE=64",
            engine::kDefaultUserLine,
            engine::kDefaultPasswordLine};
}

void hideAndDisable(ui::Control& control) {
    control.SetVisible(false);
    control.SetEnabled(false);
}

}  // namespace

TForm1::TForm1() : ui::Form("Form1", app::texts::kCaption, ui::Font{"MS Sans Serif", -11, true, ui::kNavy}) {
    clientWidth = 544;
    clientHeight = 452;
    borderStyle = ui::BorderStyle::Single;
    minimizeBox = maximizeBox = false;
    centred = true;

    bazaDB.SetDatabaseName(kConnectionName);
    bazaDB.DriverName = "PostgreSQL ANSI";
    bazaDB.LoginPrompt = false;
    bazaDB.SessionName = "Default";
    bazaDB.Params = initialParameters();

    // The hidden memo and its labels lie below the client area of the
    // fixed-size window: never seen.
    mesajeMM.bounds = {24, 640, 649, 193};
    mesajeMM.verticalScrollBar = mesajeMM.horizontalScrollBar = true;
    eroriLL.bounds = {24, 616, 0, 0};
    Label1.bounds = {24, 456, 0, 0};

    executateMM.align = ui::Align::Client;
    executateMM.verticalScrollBar = true;
    executateMM.wordWrap = true;

    Panel1.align = ui::Align::Top;
    Panel1.bounds.height = 185;
    Panel1.innerMargin = 3;
    Panel1.SetVisible(false);
    Label2.bounds = {40, 12, 0, 0};
    utilizatorEB.bounds = {176, 8, 129, 21};
    utilizatorEB.OnKeyUp = [this](int key, int shift) { utilizatorEBKeyUp(key, shift); };
    Label3.bounds = {40, 44, 0, 0};
    parolaNouaEB.bounds = {176, 40, 129, 21};
    parolaNouaEB.passwordChar = '*';
    parolaNouaEB.OnKeyUp = [this](int key, int shift) { parolaNouaEBKeyUp(key, shift); };
    Panel2.bounds = {24, 72, 305, 3};
    Label5.bounds = {336, 11, 0, 0};
    bazaCB.bounds = {336, 40, 169, 21};
    bazaCB.font = ui::Font{"MS Sans Serif", -12, false, ui::kNavy};
    bazaCB.OnChange = [this] { bazaCBChange(); };
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Label2, &utilizatorEB, &Label3, &parolaNouaEB, &Label5, &bazaCB})
        hideAndDisable(*c);
    Panel2.SetVisible(false);
    for (const char* entry : {"1", "2", "3"}) bazaCB.Add(entry);
    backupBB.bounds = {24, 81, 289, 33};
    backupBB.OnClick = [this] { backupBBClick(); };

    panelJos.align = ui::Align::Bottom;
    panelJos.bounds.height = 52;
    versiuneUpdateLL.bounds = {8, 10, 402, 34};
    versiuneUpdateLL.wordWrap = true;
    versiuneUpdateLL.font.bold = false;
    iesireBB.bounds = {416, 11, 113, 25};
    iesireBB.hasGlyph = true;
    iesireBB.glyph = ui::Glyph::Close;
    iesireBB.OnClick = [this] { iesireBBClick(); };
    // During a run it asks, as the close box does, whether to stop.
    iesireBB.answersWhileBlocked = true;

    actualizeazaVersiuneaBB.bounds = {24, 120, 481, 41};
    actualizeazaVersiuneaBB.hasGlyph = true;
    actualizeazaVersiuneaBB.glyph = ui::Glyph::Update;
    actualizeazaVersiuneaBB.hint = app::texts::kUpdateButtonHint;
    actualizeazaVersiuneaBB.OnClick = [this] { actualizeazaVersiuneaBBClick(); };

    Label6.align = ui::Align::Bottom;
    Label6.wordWrap = true;
    Label6.font.color = ui::kRed;

    Timer1.SetEnabled(false);
    Timer1.interval = 10000;
    Timer1.OnTimer = [this] { Timer1Timer(); };

    // Shown only while a run is in progress, above the bottom panel.
    progresPanel.align = ui::Align::Bottom;
    progresPanel.bounds.height = 22;
    progresPanel.SetVisible(false);
    progresLL.bounds = {8, 4, 200, 14};
    progresLL.font.bold = false;
    progresPB.bounds = {212, 3, 324, 16};
    asteptareLL.align = ui::Align::Bottom;
    asteptareLL.wordWrap = true;
    asteptareLL.font.bold = false;
    asteptareLL.SetVisible(false);

    detaliiPanel.align = ui::Align::Bottom;
    detaliiPanel.bounds.height = 96;
    detaliiPanel.SetVisible(false);
    detaliiLL.bounds = {4, 2, 0, 0};
    detaliiMM.bounds = {4, 18, 530, 74};
    detaliiMM.readOnly = true;
    detaliiMM.wordWrap = true;
    detaliiMM.verticalScrollBar = true;
    // The first cause is the one to read first.
    detaliiMM.keepsEndInView = false;
    detaliiMM.Lines.added.connect([this](const std::string&) { detaliiPanel.SetVisible(true); });
    detaliiMM.Lines.cleared.connect([this] { detaliiPanel.SetVisible(false); });

    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    OnCloseQuery = [this] { return FormCloseQuery(); };
}

TForm1::~TForm1() = default;

void TForm1::FormShow() { app::incarcaListaFirme(bazaCB); }

void TForm1::FormActivate() {
    // A run starts whenever the window becomes active while no run has
    // reached its end.
    pornesteActualizarea();
}

void TForm1::pornesteActualizarea() {
    // An activation reported during a run (a message box of the run) must
    // not start a second one inside it.
    if (!updateFinalizat && !runInProgress_) actualizeazaVersiuneaBBClick();
}

void TForm1::FormClose() { inregistreazaOcx(); }

void TForm1::actualizeazaVersiuneaBBClick() {
    if (runInProgress_) return;
    runInProgress_ = true;
    closeAfterRun_ = false;
    credentialeRulareBune_ = true;
    // Those typed, else the main connection's own: every company
    // connection of the run starts from them.
    credentialeRulare_ = credentialeTastate();
    if (!credentialeRulare_.present())
        credentialeRulare_ = {bazaDB.Params.Values(engine::kUserLine), bazaDB.Params.Values(engine::kPasswordLine)};
    // The window answers during the run; its controls take no input until
    // the run ends.
    inputBlocked = true;
    // A retry's failure panel stays in view but looks as it acts: disabled.
    Panel1.SetEnabled(false);
    {
        struct Reset {
            TForm1& form;
            ~Reset() {
                form.runInProgress_ = false;
                form.inputBlocked = false;
                form.Panel1.SetEnabled(true);
                form.progresPanel.SetVisible(false);
                form.asteptareLL.SetVisible(false);
            }
        } reset{*this};
        actualizeazaVersiunea();
    }
    if (closeAfterRun_) Close();
}

bool TForm1::FormCloseQuery() {
    if (!runInProgress_) return true;
    if (ui::application().Confirm(app::texts::kStopQuestion, app::texts::kStopCaption)) {
        // The run sees it in its next wait slice or between rows, cancels
        // its statement and ends its session before it ends.
        oprireCeruta = true;
        closeAfterRun_ = true;
    }
    return false;
}

void TForm1::opresteSiInchide() {
    if (!runInProgress_) return Close();
    oprireCeruta = true;
    closeAfterRun_ = true;
}

void TForm1::iesireBBClick() {
    // During a run the exit button is the close box: it asks first.
    if (runInProgress_) {
        FormCloseQuery();
        return;
    }
    Close();
}

void TForm1::Timer1Timer() { iesireBB.Click(); }

void TForm1::setParamLine(int index, const std::string& line) {
    bazaDB.Params.Delete(index);
    bazaDB.Params.Insert(index, line);
}

engine::PassOutcome TForm1::actualizeazaBaza(const engine::Pass& pass, const std::string& name) {
    return engine::actualizeazaBaza(pass, name);
}

engine::PassOutcome TForm1::actualizeazaBaza(const std::string& name) {
    utilityFM->construiesteFrazeUpgrade();
    const engine::Pass pass{
        .connection = bazaDB,
        .versionLabel = versiuneUpdateLL.Caption(),
        .statements = utilityFM->listaFraze,
        .report = [this](const std::string& line) { executateMM.Lines.Add(line); },
        .notApplied =
            [this](const engine::RowFailure& row) {
                if (row.rowClass != engine::RowClass::RecordedEarlier) mesajeMM.Lines.Add(std::string(row.text));
            },
        .loop = loopMode,
        .stop = &oprireCeruta,
        .rowNumber = [&list = utilityFM->listaFraze](std::size_t i) { return app::scriptRowNumber(i, list[i]); },
    };
    return actualizeazaBaza(pass, name);
}
