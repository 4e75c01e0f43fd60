#include "backup/backup_dialog.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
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

#include "backup/texts.h"
#include "companies/company_register.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <libpq-fe.h>
#include "platform/system/system.h"
#include "platform/ui/application.h"

namespace fs = std::filesystem;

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
    const char* programs = std::getenv("ProgramFiles");
    // The root "/" is this machine's own folders.
    const bool own = root.empty() || root == "/";
    const fs::path base = !own ? root / "Program Files" : fs::path(programs && *programs ? programs : "C:\\Program Files");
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

#ifdef _WIN32
std::string shellQuote(std::string_view word) {
    // The command interpreter's quoting: double quotes around a word with
    // anything but these characters.
    constexpr std::string_view safe = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.,/\\:@+";
    if (!word.empty() && word.find_first_not_of(safe) == std::string_view::npos) return std::string(word);
    return "\"" + std::string(word) + "\"";
}
#else
std::string shellQuote(std::string_view word) {
    // No "=": a leading word "A=b" would be taken as a variable assignment.
    constexpr std::string_view safe = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.,/:@%+";
    if (!word.empty() && word.find_first_not_of(safe) == std::string_view::npos) return std::string(word);
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}
#endif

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

std::string explainDumpFailure(int exitStatus, const std::vector<std::string>& toolMessages) {
    // The tool's error line says most; its later lines only add hints.
    std::string message;
    for (const std::string& line : toolMessages)
        if (line.find("error:") != std::string::npos || line.find("FATAL:") != std::string::npos) {
            message = line;
            break;
        }
    if (message.empty())
        for (auto it = toolMessages.rbegin(); it != toolMessages.rend() && message.empty(); ++it) message = *it;
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
    std::string all;
    for (const std::string& line : toolMessages) all += line + "\n";
    auto says = [&](std::string_view text) { return all.find(text) != std::string::npos; };
    std::string cause;
    if (says("password authentication failed"))
        cause = texts::kPasswordRefused;
    else if (says("no password supplied"))
        cause = texts::kPasswordMissing;
    else if (says("role \"") && says("does not exist"))
        cause = texts::kUserMissing;
    else if (says("database \"") && says("does not exist"))
        cause = texts::kDatabaseMissing;
    else if (says("Connection refused") || says("could not connect") || says("timeout expired") ||
             says("could not translate host name") || says("No route to host") || says("Network is unreachable"))
        cause = texts::kServerUnreachable;
    else if (says("permission denied"))
        cause = texts::kNoReadRight;
    else if (says("server version mismatch"))
        cause = texts::kToolTooOld;
    else if (says("No space left on device"))
        cause = texts::kDiskFull;
    else if (exitStatus > 128)
        cause = texts::toolKilled(exitStatus - 128);
    else
        cause = texts::toolExitStatus(exitStatus);
    return message.empty() ? cause : texts::toolSays(cause, message);
}

bool dumpComplete(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The completion comment is followed by a few lines at most.
    const std::streamoff tail = std::min<std::streamoff>(size, 4096);
    in.seekg(size - tail);
    std::string text(static_cast<std::size_t>(tail), '\0');
    in.read(text.data(), tail);
    const std::string line = "-- PostgreSQL database dump complete";
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        const bool startsLine = at == 0 || text[at - 1] == '\n';
        const std::size_t end = at + line.size();
        const bool endsLine = end < text.size() && (text[end] == '\n' || text[end] == '\r');
        if (startsLine && endsLine) return true;
    }
    return false;
}

bool customDumpComplete(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[5] = {};
    return in.read(signature, sizeof signature) && std::string_view(signature, sizeof signature) == "PGDMP";
}

}  // namespace backup

namespace {

// How long the dump tool has to end after being asked to.
constexpr auto kStopGrace = std::chrono::seconds(5);
// At most this many of the dump tool's last lines go into the report, each
// cut at this many bytes.
constexpr std::size_t kToolMessageLines = 50;
constexpr std::size_t kToolMessageBytes = 1024;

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

// One data source record with its name.
struct NamedRecord {
    std::string name;
    db::DataSourceRecord record;
};

// The company's data source records that exist: its own, then the
// alternative one the connection falls back to. Empty when neither exists
// or the store cannot be read.
std::vector<NamedRecord> companyDataSources(const std::string& numeBaza) {
    const std::string dataSource = companies::dataSourceOf(numeBaza);
    std::vector<NamedRecord> found;
    for (const std::string& dsn : {dataSource, dataSource + std::string(companies::kAlternateSuffix)}) {
        try {
            if (auto record = db::readDataSource(dsn)) found.push_back({dsn, *record});
        } catch (const db::DbError&) {
            return {};
        }
    }
    return found;
}

std::string hostOf(const db::DataSourceRecord& record) {
    return record.servername.empty() ? "localhost" : record.servername;
}
std::string portOf(const db::DataSourceRecord& record) { return record.port.empty() ? "5432" : record.port; }

// True when a session opens on the record's server as the update's own
// connection would open it.
bool opens(const db::DataSourceRecord& record, const std::string& database, const std::string& user,
           const std::string& password) {
    const std::string host = hostOf(record), port = portOf(record);
    const std::string timeout = std::to_string(db::kConnectTimeout.count());
    const std::string sslmode = record.sslmode.empty() ? "prefer" : record.sslmode;
    const std::string login = user.empty() ? record.username : user;
    const std::string secret = password.empty() ? record.password : password;
    const char* keys[] = {"host",     "port",           "dbname",          "user", "password",
                          "sslmode",  "connect_timeout", "application_name", nullptr};
    const char* values[] = {host.c_str(),    port.c_str(),    database.c_str(),      login.c_str(), secret.c_str(),
                            sslmode.c_str(), timeout.c_str(), db::kApplicationName, nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    const bool ok = conn && PQstatus(conn) == CONNECTION_OK;
    PQfinish(conn);
    return ok;
}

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

    Label1.bounds = {16, 12, 0, 0};
    caleFisierDumpEB.bounds = {16, 32, 801, 21};
    caleFisierDumpEB.SetText(backup::defaultDumpToolPath().string());
    caleFisierDumpEB.OnClick = [this] { caleFisierDumpEBClick(); };
    OpenDialog1 = {"dump file", "pg_dump"};
    Panel1.bounds = {8, 66, 817, 3};
    Label6.bounds = {16, 80, 0, 0};
    bazaCB.bounds = {16, 100, 233, 21};
    bazaCB.font.bold = false;
    Label3.bounds = {272, 80, 545, 41};
    Label3.font.color = ui::kRed;
    Label3.wordWrap = true;
    Panel2.bounds = {8, 132, 817, 3};
    BitBtn1.bounds = {16, 146, 297, 33};
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    anulareBB.bounds = {328, 146, 113, 33};
    anulareBB.SetEnabled(false);
    anulareBB.OnClick = [this] { anulareBBClick(); };
    progresLL.bounds = {456, 156, 361, 17};
    progresLL.font.bold = false;
    Label2.bounds = {16, 192, 0, 0};
    rezultatMM.bounds = {16, 210, 801, 263};
    rezultatMM.readOnly = true;
    rezultatMM.verticalScrollBar = true;
    rezultatMM.wordWrap = false;
    rezultatMM.font.color = ui::kRed;
    cmdBB.bounds = {16, 486, 233, 33};
    cmdBB.hasGlyph = true;
    cmdBB.glyph = ui::Glyph::Terminal;
    cmdBB.SetVisible(false);
    cmdBB.OnClick = [this] { cmdBBClick(); };
    BitBtn2.bounds = {704, 486, 113, 33};
    BitBtn2.hasGlyph = true;
    BitBtn2.glyph = ui::Glyph::Close;
    BitBtn2.OnClick = [this] { BitBtn2Click(); };

    OnShow = [this] { FormShow(); };
    // Closing the window while a dump runs stops the dump.
    OnClose = [this] { anulareBBClick(); };
}

void TbackupDatabaseFM::FormShow() {
    companies::incarcaListaFirme(bazaCB);
    if (schimbaBazaCurenta) schimbaBazaCurenta("db0000000");
    cmdBB.SetVisible(false);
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

void TbackupDatabaseFM::BitBtn1Click() {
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
        caleFisierDumpEB.SetFocus();
        return;
    }
    unealtaDump_ = *tool;
    for (int i = 0; i < bazaCB.Count(); ++i) {
        if (bazaCB.Item(i) != bazaCB.Text()) continue;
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
                rezultatMM.Lines.Add(backup::texts::noDataSource(bazaCB.Item(i), companies::dataSourceOf(numeBaza)));
                continue;
            case Rezultat::Esuat:
                break;
        }
        rezultatMM.Lines.Add(backup::texts::notSaved(numeBaza));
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
    }
}

void TbackupDatabaseFM::pregatesteComandaDump(const std::string& numeBaza) {
    fisierBackup =
        numeBaza + "_backup_" + sys::localTime("%Y-%m-%d-%H-%M-%S") + (formatDump == FormatDump::Custom ? ".dump" : "");
    // The dump tool goes to the server of the company's data source, not to
    // its own default one.
    argumenteDump_ = {unealtaDump_.empty() ? caleFisierDumpEB.Text() : unealtaDump_.string()};
    if (sursaDate_) {
        const db::DataSourceRecord& record = sursaDate_->record;
        if (!record.servername.empty()) argumenteDump_.insert(argumenteDump_.end(), {"-h", record.servername});
        if (!record.port.empty()) argumenteDump_.insert(argumenteDump_.end(), {"-p", record.port});
    }
    argumenteDump_.insert(argumenteDump_.end(),
                          {"-U", utilizatorAdministrator ? utilizatorAdministrator() : std::string()});
    if (formatDump == FormatDump::Custom) argumenteDump_.push_back("-Fc");
    argumenteDump_.push_back(numeBaza);
    comandaDump.clear();
    for (const std::string& word : argumenteDump_)
        comandaDump += (comandaDump.empty() ? "" : " ") + backup::shellQuote(word);
    comandaDump += " > " + backup::shellQuote(fisierBackup);
}

std::string TbackupDatabaseFM::sursaFolosita() const {
    if (!sursaDate_) return {};
    return backup::texts::dataSourceUsed(sursaDate_->name, hostOf(sursaDate_->record), portOf(sursaDate_->record));
}

void TbackupDatabaseFM::setRuleaza(bool ruleaza) {
    ruleaza_ = ruleaza;
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&BitBtn1, &cmdBB, &BitBtn2, &caleFisierDumpEB, &bazaCB})
        control->SetEnabled(!ruleaza);
    anulareBB.SetEnabled(ruleaza);
    if (!ruleaza) progresLL.SetCaption("");
}

void TbackupDatabaseFM::anulareBBClick() {
    if (ruleaza_) anulareCeruta_ = true;
}

namespace {

// Runs `work` on a thread of its own while the window thread goes on
// handling events; returns when it has ended, with its exception.
void offWindowThread(const std::function<void()>& work) {
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        // Wakes the loop, after every task the work queued, to see it ended.
        ui::application().Post([] {});
    });
    ui::application().RunLocalLoop([&] { return finished.load(); });
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

std::string TbackupDatabaseFM::ruleazaDump(const std::vector<std::string>& argv, sys::RunOptions options) {
    // Only its last lines are kept, each cut: a tool that floods its
    // standard error costs us no memory.
    options.errors = sys::Stream::capture();
    options.capture = {kToolMessageLines, kToolMessageBytes};
    // In its own group the terminal's Ctrl-C no longer reaches it: it must
    // end with us however we end.
    options.endWithParent = true;
    std::string failure;
    {
        anulareCeruta_ = false;
        setRuleaza(true);
        const OnExit idle([this] { setRuleaza(false); });
        sys::Child child;
        if (!child.start(argv, options)) {
            switch (child.failure()) {
                case sys::StartFailure::OutputFile:
                    return backup::texts::partialNotCreated(options.output.file.string(), child.error());
                case sys::StartFailure::NotFound:
                    return backup::texts::toolNotFound(argv[0]);
                case sys::StartFailure::NotPermitted:
                    return backup::texts::toolNotPermitted(argv[0]);
                case sys::StartFailure::NotExecutable:
                    return backup::texts::toolNotExecutable(argv[0]);
                default:
                    return backup::texts::toolNotStarted(argv[0], child.error());
            }
        }
        const auto started = std::chrono::steady_clock::now();
        bool cancelled = false;
        // The wait goes on a thread of its own; the window thread shows its
        // progress and takes the cancel button's click as any other event.
        offWindowThread([&] {
            while (!child.wait(std::chrono::milliseconds(100))) {
                if (anulareCeruta_) {
                    child.stop(kStopGrace);
                    cancelled = true;
                    return;
                }
                std::error_code ec;
                const std::uintmax_t written = fs::file_size(options.output.file, ec);
                const auto elapsed = std::chrono::steady_clock::now() - started;
                std::string text = backup::texts::progress(
                    ec ? 0 : written, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
                ui::application().Post([this, text = std::move(text)] {
                    progresLL.SetCaption(text);
                    if (laProgres) laProgres();
                });
            }
        });
        if (cancelled) {
            rezultat_ = Rezultat::Anulat;
            return "cancelled";
        }
        mesajeDump_ = child.capturedErrors();
        if (child.exitStatus() != 0) {
            failure = backup::texts::toolExitStatus(child.exitStatus());
            explicatieEsec_ = backup::explainDumpFailure(child.exitStatus(), mesajeDump_);
        }
    }
    return failure;
}

bool TbackupDatabaseFM::salveazaBaza(const std::string& numeBaza) {
    rezultat_ = Rezultat::Esuat;
    mesajeDump_.clear();
    motivEsec_.clear();
    explicatieEsec_.clear();
    partialeSterse_.clear();
    sursaDate_.reset();
    // Without a record the dump would go to the tool's own default server.
    const std::vector<NamedRecord> records = companyDataSources(numeBaza);
    if (records.empty()) {
        rezultat_ = Rezultat::FaraSursaDate;
        return false;
    }
    const std::string user = utilizatorAdministrator ? utilizatorAdministrator() : std::string();
    const std::string password = companies::trim(parolaAdministrator ? parolaAdministrator() : std::string());
    // The server the update reaches: the first record whose connection opens
    // (the alternative one when the company's own points at a server that
    // cannot be reached), else the company's own, for the tool to say why.
    sursaDate_ = SursaDate{records.front().name, records.front().record};
    for (const NamedRecord& candidate : records) {
        if (opens(candidate.record, numeBaza, user, password)) {
            sursaDate_ = SursaDate{candidate.name, candidate.record};
            break;
        }
    }
    std::error_code ec;
    dosarBackup_ = dosarDestinatie.empty() ? fs::current_path(ec) : fs::absolute(dosarDestinatie, ec);
    pregatesteComandaDump(numeBaza);

    // A partial dump never carries the backup's name: the output goes to a
    // hidden name beside it, which no one can guess and plant beforehand,
    // and is renamed only once it is known complete.
    const fs::path target = dosarBackup_ / fisierBackup;
    const fs::path partial = dosarBackup_ / ("." + fisierBackup + "." + sys::unpredictableName() + ".partial");
    std::string failure;
    if (!fs::is_directory(dosarBackup_, ec))
        failure = backup::texts::folderMissing(dosarBackup_.string());
    else if (!sys::folderWritable(dosarBackup_))
        failure = backup::texts::folderNotWritable(dosarBackup_.string());
    if (failure.empty()) {
        // What a killed dump of this company left here goes; a partial that a
        // running dump still writes is locked and stays.
        const std::string prefix = "." + numeBaza + "_backup_";
        for (const fs::directory_entry& entry : fs::directory_iterator(dosarBackup_, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 8 ||
                name.compare(name.size() - 8, 8, ".partial") != 0)
                continue;
            if (sys::removeIfAbandoned(entry.path())) partialeSterse_.push_back(entry.path());
        }
        for (const fs::path& removed : partialeSterse_)
            rezultatMM.Lines.Add(backup::texts::abandonedPartialRemoved(removed.string()));

        std::vector<std::string> argv = argumenteDump_;
        // No console to ask in: without a password the tool must fail, not wait.
        argv.insert(argv.begin() + 1, "--no-password");
        sys::RunOptions options;
        // The database client's variables go to the dump tool, and to it alone.
        options.withheld.clear();
        options.environment.emplace_back("PGPASSWORD", password);
        // The connection settings the updater's own connections use.
        if (!sursaDate_->record.sslmode.empty()) options.environment.emplace_back("PGSSLMODE", sursaDate_->record.sslmode);
        options.environment.emplace_back("PGCONNECT_TIMEOUT", std::to_string(db::kConnectTimeout.count()));
        options.environment.emplace_back("PGAPPNAME", db::kApplicationName);
        options.output = sys::Stream::newFile(partial);
        failure = ruleazaDump(argv, options);
        if (rezultat_ == Rezultat::Anulat) {
            fs::remove(partial, ec);
            return false;
        }
    }
    if (failure.empty()) {
        const bool complete =
            formatDump == FormatDump::Custom ? backup::customDumpComplete(partial) : backup::dumpComplete(partial);
        if (!complete) {
            failure = backup::texts::kDumpIncomplete;
        } else {
            fs::rename(partial, target, ec);
            if (ec) failure = backup::texts::notRenamed(ec.message());
        }
    }
    if (failure.empty()) {
        cmdBB.SetVisible(false);
        rezultat_ = Rezultat::Salvat;
        return true;
    }

    fs::remove(partial, ec);
    // The report says it in words; standard error keeps the bare fact.
    motivEsec_ = explicatieEsec_.empty() ? failure : explicatieEsec_;
    for (const std::string& line : mesajeDump_) std::cerr << line << '\n';
    std::cerr << "EXEC: " << failure << std::endl;
    if (std::FILE* err = std::fopen("err.err", "wb")) {
        std::fwrite(comandaDump.data(), 1, comandaDump.size(), err);
        std::fclose(err);
    }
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
