#include "app/backup_dialog.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "backup/dump.h"
#include "backup/texts.h"
#include "companies/company_register.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <libpq-fe.h>
#include "platform/system/system.h"
#include "platform/ui/application.h"

namespace fs = std::filesystem;

namespace {
// A failed dump's command, in the current folder, for whoever looks into it.
const fs::path kErrFile = "err.err";
}  // namespace

namespace backup {

namespace {

// The tool in the newest release folder (named by its version, "15" or
// "9.6") under `releases`: the newest release dumps every older server.
std::optional<fs::path> newestRelease(const fs::path& releases, const fs::path& tool) {
    std::vector<std::pair<std::vector<int>, fs::path>> found;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(releases, ec)) {
        const std::string name = entry.path().filename().string();
        std::vector<int> version;
        bool numeric = !name.empty();
        for (std::size_t at = 0; numeric && at <= name.size();) {
            std::size_t dot = std::min(name.find('.', at), name.size());
            const std::string part = name.substr(at, dot - at);
            numeric = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos && part.size() < 9;
            if (numeric) version.push_back(std::stoi(part));
            at = dot + 1;
        }
        if (numeric && fs::exists(entry.path() / tool, ec)) found.emplace_back(version, entry.path());
    }
    if (found.empty()) return std::nullopt;
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return found.front().second / tool;
}

}  // namespace

#ifdef _WIN32
std::vector<fs::path> usualDumpToolPlaces(const fs::path& root) {
    // The PostgreSQL installer's folders: one per release under Program Files.
    const std::optional<std::string> programs = sys::environmentVariable("ProgramFiles");
    // The root "/" is this machine's own folders.
    const bool own = root.empty() || root == "/";
    const fs::path base = !own                                  ? root / "Program Files"
                          : programs && !programs->empty() ? fs::path(*programs)
                                                           : fs::path("C:\\Program Files");
    std::vector<fs::path> places;
    if (std::optional<fs::path> newest = newestRelease(base / "PostgreSQL", fs::path("bin") / "pg_dump.exe"))
        places.push_back(*newest);
    // The place the dialog has always named.
    places.push_back(base / "PostgreSQL" / "8.2" / "bin" / "pg_dump.exe");
    return places;
}
#else
std::vector<fs::path> usualDumpToolPlaces(const fs::path& root) {
    std::vector<fs::path> places{root / "usr/bin/pg_dump"};
    // Each installed server release has its own client tools.
    if (std::optional<fs::path> newest = newestRelease(root / "usr/lib/postgresql", "bin/pg_dump"))
        places.push_back(*newest);
    places.push_back(root / "usr/local/bin/pg_dump");
    return places;
}
#endif

fs::path defaultDumpToolPath(const fs::path& root) {
    const std::vector<fs::path> places = usualDumpToolPlaces(root);
    std::error_code ec;
    for (const fs::path& place : places)
        if (fs::is_regular_file(place, ec)) return place;
    return places.front();
}

std::string findTerminal() {
#ifdef _WIN32
    // No terminal is opened on Windows: the instructions show in a message.
    return {};
#else
    const char* path = std::getenv("PATH");
    if (!path) return {};
    const std::string folders = path;
    for (const char* name : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"}) {
        for (std::size_t at = 0; at <= folders.size();) {
            std::size_t colon = std::min(folders.find(':', at), folders.size());
            const fs::path folder = folders.substr(at, colon - at);
            at = colon + 1;
            if (folder.empty()) continue;
            const fs::path candidate = folder / name;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    }
    return {};
#endif
}


}  // namespace backup

namespace {

// Runs `undo` on every way out of a scope.
class OnExit {
public:
    explicit OnExit(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~OnExit() { undo_(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    std::function<void()> undo_;
};

// The command line that prints the instructions in a terminal, then leaves
// the operator at an interactive shell in our current folder.
std::vector<std::string> terminalCommand(const std::string& terminal, const std::vector<std::string>& lines) {
    std::error_code ec;
    std::string script = "cd " + backup::shellQuote(fs::current_path(ec).string()) + " 2>/dev/null\nprintf '%s\\n'";
    for (const std::string& line : lines) script += " " + backup::shellQuote(line);
    script += "\nexec \"${SHELL:-/bin/sh}\" -i\n";
    const std::string name = fs::path(terminal).filename().string();
    // Each of them takes the program to run and its arguments at the end.
    const char* execute = name == "gnome-terminal" ? "--" : name == "xfce4-terminal" ? "-x" : "-e";
    return {terminal, execute, "/bin/sh", "-c", script};
}

}  // namespace

TbackupDatabaseFM::TbackupDatabaseFM()
    : ui::Form("backupDatabaseFM", backup::texts::kCaption, ui::Font{"MS Sans Serif", -11, true, ui::kNavy}) {
    clientWidth = 833;
    clientHeight = 529;
    centred = true;

    // A fixed size: the controls are placed, not laid out.
    borderStyle = ui::BorderStyle::Dialog;
    clientHeight = 577;
    Label1.bounds = {16, 12, 0, 0};
    caleFisierDumpEB.bounds = {16, 32, 761, 21};
    caleFisierDumpEB.SetText(backup::defaultDumpToolPath().string());
    caleFisierDumpEB.OnClick = [this] { caleFisierDumpEBClick(); };
    caleBB.bounds = {785, 32, 32, 21};
    caleBB.OnClick = [this] { caleFisierDumpEBClick(); };
    OpenDialog1 = {backup::texts::kToolFilterDescription, backup::texts::kToolFilterPattern};
    Label4.bounds = {16, 62, 0, 0};
    dosarEB.bounds = {16, 80, 761, 21};
    dosarBB.bounds = {785, 80, 32, 21};
    dosarBB.OnClick = [this] { dosarBBClick(); };
    // Everything below the two paths as it was, 48 pixels lower.
    constexpr int kLower = 48;
    Panel1.bounds = {8, 66 + kLower, 817, 3};
    Label6.bounds = {16, 80 + kLower, 0, 0};
    bazaCB.bounds = {16, 100 + kLower, 233, 21};
    bazaCB.font.bold = false;
    parolaLL.bounds = {272, 80 + kLower, 0, 0};
    parolaEB.bounds = {272, 100 + kLower, 169, 21};
    parolaEB.passwordChar = '*';
    parolaLL.SetVisible(false);
    parolaEB.SetVisible(false);
    Label3.bounds = {456, 80 + kLower, 361, 41};
    Label3.font.color = ui::kRed;
    Label3.wordWrap = true;
    Panel2.bounds = {8, 132 + kLower, 817, 3};
    BitBtn1.bounds = {16, 146 + kLower, 297, 33};
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    anulareBB.bounds = {328, 146 + kLower, 113, 33};
    anulareBB.SetEnabled(false);
    anulareBB.OnClick = [this] { anulareBBClick(); };
    // Two lines and more while the dump waits for another session's locks.
    progresLL.bounds = {456, 146 + kLower, 361, 44};
    progresLL.wordWrap = true;
    progresLL.font.bold = false;
    Label2.bounds = {16, 192 + kLower, 0, 0};
    rezultatMM.bounds = {16, 210 + kLower, 801, 263};
    rezultatMM.readOnly = true;
    rezultatMM.verticalScrollBar = true;
    rezultatMM.wordWrap = false;
    rezultatMM.font.color = ui::kRed;
    cmdBB.bounds = {16, 486 + kLower, 233, 33};
    cmdBB.hasGlyph = true;
    cmdBB.glyph = ui::Glyph::Terminal;
    cmdBB.SetVisible(false);
    cmdBB.OnClick = [this] { cmdBBClick(); };
    BitBtn2.bounds = {704, 486 + kLower, 113, 33};
    BitBtn2.hasGlyph = true;
    BitBtn2.glyph = ui::Glyph::Close;
    BitBtn2.OnClick = [this] { BitBtn2Click(); };

    OnShow = [this] { FormShow(); };
    // Closing the window while a dump runs stops the dump.
    OnClose = [this] { anulareBBClick(); };
}

void TbackupDatabaseFM::FormShow() {
    companies::Notices notices;
    if (const std::optional<std::vector<std::string>> entries = companies::citesteListaFirme(notices)) {
        bazaCB.SetItems(*entries);
        bazaCB.SetItemIndex(0);
    }
    for (const companies::Notice& notice : notices)
        ui::application().MessageBox(notice.text, notice.caption, notice.error ? ui::MB_ICONERROR : ui::MB_OK);
    if (schimbaBazaCurenta) schimbaBazaCurenta("db0000000");
    cmdBB.SetVisible(false);
    // A user name without its password: the password is asked for here.
    const bool userOnly = !consola && utilizatorAdministrator &&
                          !companies::trim(utilizatorAdministrator()).empty() &&
                          companies::trim(parolaAdministrator ? parolaAdministrator() : std::string()).empty();
    parolaEB.SetText("");
    parolaLL.SetVisible(userOnly);
    parolaEB.SetVisible(userOnly);
    if (userOnly) parolaEB.SetFocus();
    if (dosarEB.Text().empty()) {
        std::error_code ec;
        const fs::path folder = dosarDestinatie.empty() ? fs::current_path(ec) : fs::absolute(dosarDestinatie, ec);
        dosarEB.SetText(folder.string());
    }
}

void TbackupDatabaseFM::dosarBBClick() {
    if (ruleaza_) return;
    if (auto folder = ui::application().ChooseFolder(backup::texts::kChooseFolderCaption, dosarEB.Text()))
        dosarEB.SetText(*folder);
}

void TbackupDatabaseFM::caleFisierDumpEBClick() {
    if (ruleaza_) return;
    // The file dialog opens in the folder of the tool the box names, a bare
    // name found as the dump would find it.
    const std::optional<fs::path> tool = sys::resolveProgram(caleFisierDumpEB.Text());
    const std::string start = tool ? tool->string() : caleFisierDumpEB.Text();
    if (auto file = ui::application().OpenFile(OpenDialog1.filterDescription, OpenDialog1.filterPattern, start))
        caleFisierDumpEB.SetText(*file);
}

void TbackupDatabaseFM::BitBtn1Click() { salveaza(bazaCB.Text()); }

void TbackupDatabaseFM::salveaza(const std::string& entry) {
    if (ruleaza_) return;
    rezultatMM.Lines.Clear();
    // The command button goes with the report it belongs to: only a failure
    // of this press shows it again, with this press's command.
    cmdBB.SetVisible(false);
    ultimaSalvare.reset();
    ultimaAnulata = false;
    std::error_code ec;
    // Resolved once, as a shell would: the file checked is the file run.
    const std::optional<fs::path> tool =
        caleFisierDumpEB.Text().empty() ? std::nullopt : sys::resolveProgram(caleFisierDumpEB.Text());
    if (!tool || !fs::exists(*tool, ec) || fs::is_directory(*tool, ec)) {
        ui::application().MessageBox(backup::texts::kToolMissing, backup::texts::kToolMissingCaption,
                                     ui::MB_ICONWARNING);
        // The window's advice: a terminal run names its tool with --pg-dump.
        if (!consola) rezultatMM.Lines.Add(backup::texts::kInstallTool);
        rezultatMM.SetFontColor(ui::kRed);
        caleFisierDumpEB.SetFocus();
        return;
    }
    unealtaDump_ = *tool;
    // A report of copies saved (or cancelled) in the ordinary colour; red
    // when any failed.
    bool failed = false;
    for (int i = 0; i < bazaCB.Count(); ++i) {
        if (bazaCB.Item(i) != entry) continue;
        const std::string numeBaza = companies::numeBaza(bazaCB.Item(i));
        const bool saved = salveazaBaza(numeBaza);
        ultimaSalvare = ultimaSalvare.value_or(true) && saved;
        switch (rezultat_) {
            case Rezultat::Salvat: {
                rezultatMM.Lines.Add(backup::texts::saved(numeBaza, fisierBackup, dosarBackup_.string()));
                rezultatMM.Lines.Add(sursaFolosita());
                const std::string file = backup::shellQuote((dosarBackup_ / fisierBackup).string());
                rezultatMM.Lines.Add(formatDump == FormatDump::Custom ? backup::texts::restoreCustom(numeBaza, file)
                                                                      : backup::texts::restorePlain(numeBaza, file));
                continue;
            }
            case Rezultat::Anulat:
                ultimaAnulata = true;
                rezultatMM.Lines.Add(backup::texts::cancelled(numeBaza));
                continue;
            case Rezultat::FaraSursaDate:
                failed = true;
                rezultatMM.Lines.Add(backup::texts::noDataSource(bazaCB.Item(i), companies::dataSourceOf(numeBaza)));
                continue;
            case Rezultat::Esuat:
                failed = true;
                break;
        }
        rezultatMM.Lines.Add(backup::texts::notSaved(numeBaza));
        if (consola) {
            // On a terminal the reason comes first; the window's advice
            // (its password field, its buttons) would not help there.
            rezultatMM.Lines.Add(backup::texts::failureReason(motivEsec_));
            if (!mesajeDump_.empty()) {
                rezultatMM.Lines.Add(backup::texts::kToolMessages);
                for (const std::string& line : mesajeDump_) rezultatMM.Lines.Add(line);
            }
            if (sursaDate_) rezultatMM.Lines.Add(sursaFolosita());
            rezultatMM.Lines.Add(backup::texts::manualCommand(comandaDump));
            continue;
        }
        for (const char* line : backup::texts::kTroubleshootingBeforeCommand) rezultatMM.Lines.Add(line);
        rezultatMM.Lines.Add(comandaDump);
        for (const char* line : backup::texts::kTroubleshootingAfterCommand) rezultatMM.Lines.Add(line);
        if (!mesajeDump_.empty()) {
            rezultatMM.Lines.Add("");
            rezultatMM.Lines.Add(backup::texts::kToolMessages);
            for (const std::string& line : mesajeDump_) rezultatMM.Lines.Add(line);
        }
        if (sursaDate_) rezultatMM.Lines.Add(sursaFolosita());
        rezultatMM.Lines.Add(backup::texts::failureReason(motivEsec_));
        cmdBB.SetVisible(true);
        // The server wants a password none was given for: its box, to type it in.
        if (motivEsec_.find(backup::texts::kPasswordMissing) != std::string::npos) {
            parolaLL.SetVisible(true);
            parolaEB.SetVisible(true);
            parolaEB.SetFocus();
        }
    }
    rezultatMM.SetFontColor(failed ? ui::kRed : font.color);
}

std::string TbackupDatabaseFM::sursaFolosita() const {
    if (!sursaDate_) return {};
    return backup::texts::dataSourceUsed(sursaDate_->name, backup::hostOf(sursaDate_->record),
                                         backup::portOf(sursaDate_->record));
}

void TbackupDatabaseFM::setRuleaza(bool ruleaza) {
    ruleaza_ = ruleaza;
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&BitBtn1, &cmdBB, &BitBtn2, &caleFisierDumpEB, &caleBB, &dosarEB,
                                            &dosarBB, &bazaCB, &parolaEB})
        control->SetEnabled(!ruleaza);
    anulareBB.SetEnabled(ruleaza);
    if (!ruleaza) progresLL.SetCaption("");
}

void TbackupDatabaseFM::arataProgres() {
    // Once the dump has ended, a late report of it shows nothing.
    if (!ruleaza_) return;
    // One line on a terminal.
    progresLL.SetCaption(asteptare_.empty() ? progres_ : progres_ + (consola ? "; " : "\r\n") + asteptare_);
    if (laProgres) laProgres();
}

void TbackupDatabaseFM::anulareBBClick() { anuleaza(); }

void TbackupDatabaseFM::anuleaza() {
    if (ruleaza_) anulareCeruta_ = true;
}


bool TbackupDatabaseFM::salveazaBaza(const std::string& numeBaza) {
    rezultat_ = Rezultat::Esuat;
    mesajeDump_.clear();
    motivEsec_.clear();
    partialeSterse_.clear();
    sursaDate_.reset();
    backup::DumpRequest request;
    request.tool = unealtaDump_.empty() ? fs::path(caleFisierDumpEB.Text()) : unealtaDump_;
    request.database = numeBaza;
    request.folder = dosarEB.Text().empty() ? dosarDestinatie : fs::path(dosarEB.Text());
    request.user = utilizatorAdministrator ? utilizatorAdministrator() : std::string();
    request.password = companies::trim(parolaAdministrator ? parolaAdministrator() : std::string());
    if (request.password.empty() && parolaEB.Visible()) request.password = companies::trim(parolaEB.Text());
    request.custom = formatDump == FormatDump::Custom;
    request.stop = &anulareCeruta_;
    request.progress = [this](std::uintmax_t bytes, long long seconds) {
        ui::application().Post([this, text = backup::texts::progress(bytes, seconds)] {
            progres_ = text;
            arataProgres();
        });
    };
    request.waiting = [this](const std::string& holders) {
        ui::application().Post([this, text = holders.empty() ? std::string() : backup::texts::waitingForLocks(holders)] {
            asteptare_ = text;
            arataProgres();
        });
    };
    progres_.clear();
    asteptare_.clear();
    backup::DumpResult result;
    {
        anulareCeruta_ = false;
        setRuleaza(true);
        const OnExit idle([this] { setRuleaza(false); });
        // The connection attempts and the wait go on a thread of their own;
        // the window thread shows the progress and takes the cancel
        // button's click as any other event.
        ui::application().RunAside([&] { result = backup::dumpDatabase(request); });
    }
    if (result.outcome == backup::DumpResult::Outcome::NoDataSource) {
        rezultat_ = Rezultat::FaraSursaDate;
        return false;
    }
    sursaDate_ = result.dataSource;
    dosarBackup_ = result.folder;
    fisierBackup = result.fileName;
    comandaDump = result.command;
    argumenteDump_ = result.arguments;
    partialeSterse_ = result.removedPartials;
    mesajeDump_ = result.toolMessages;
    for (const fs::path& removed : partialeSterse_)
        rezultatMM.Lines.Add(backup::texts::abandonedPartialRemoved(removed.string()));
    switch (result.outcome) {
        case backup::DumpResult::Outcome::Saved:
            // The command of an earlier failure no longer applies.
            sys::removeOwnFile(kErrFile);
            cmdBB.SetVisible(false);
            rezultat_ = Rezultat::Salvat;
            return true;
        case backup::DumpResult::Outcome::Cancelled:
            rezultat_ = Rezultat::Anulat;
            return false;
        default:
            break;
    }
    // The report says it in words; standard error keeps the bare fact.
    motivEsec_ = result.why();
    for (const std::string& line : mesajeDump_) std::cerr << line << '\n';
    std::cerr << "EXEC: " << result.failure << std::endl;
    // It names host, port, user and database: private, and never written
    // through whatever was put at its name.
    if (std::optional<std::string> refused = sys::writePrivately(kErrFile, comandaDump))
        std::cerr << backup::texts::errFileUnwritable(fs::absolute(kErrFile).string(), *refused) << std::endl;
    ui::application().MessageBox(backup::texts::kNotSaved, backup::texts::kNotSavedCaption, ui::MB_OK);
    return false;
}

std::vector<std::string> TbackupDatabaseFM::instructiuniManuale() const {
    std::vector<std::string> lines(std::begin(backup::texts::kInstructionsBeforeCommand),
                                   std::end(backup::texts::kInstructionsBeforeCommand));
    lines.push_back("\" " + comandaDump + " \" ");
    lines.insert(lines.end(), std::begin(backup::texts::kInstructionsAfterCommand),
                 std::end(backup::texts::kInstructionsAfterCommand));
    return lines;
}

void TbackupDatabaseFM::cmdBBClick() {
    if (ruleaza_) return;
    const std::vector<std::string> lines = instructiuniManuale();
    const std::string terminal = backup::findTerminal();
    if (terminal.empty()) {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
        ui::application().MessageBox(text, Caption(), ui::MB_OK);
        return;
    }
    // Waits until the terminal closes, as the command window did.
    sys::run(terminalCommand(terminal, lines));
}

void TbackupDatabaseFM::BitBtn2Click() {
    if (!ruleaza_) Close();
}
