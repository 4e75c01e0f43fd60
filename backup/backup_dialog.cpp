#include "backup/backup_dialog.h"

#include <unistd.h>

#include <algorithm>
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

#include "backup/texts.h"
#include "companies/company_register.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/system/system.h"
#include "platform/ui/application.h"

namespace fs = std::filesystem;

namespace backup {

std::vector<fs::path> usualDumpToolPlaces(const fs::path& root) {
    std::vector<fs::path> places{root / "usr/bin/pg_dump"};
    // Each installed server release has its own client tools; the newest
    // release dumps every older server.
    std::vector<std::pair<std::vector<int>, fs::path>> releases;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "usr/lib/postgresql", ec)) {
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
        if (numeric && fs::exists(entry.path() / "bin/pg_dump", ec)) releases.emplace_back(version, entry.path());
    }
    std::sort(releases.begin(), releases.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (!releases.empty()) places.push_back(releases.front().second / "bin/pg_dump");
    places.push_back(root / "usr/local/bin/pg_dump");
    return places;
}

fs::path defaultDumpToolPath(const fs::path& root) {
    const std::vector<fs::path> places = usualDumpToolPlaces(root);
    std::error_code ec;
    for (const fs::path& place : places)
        if (fs::is_regular_file(place, ec)) return place;
    return places.front();
}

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

std::string findTerminal() {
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
// At most this many of the dump tool's last lines go into the report.
constexpr std::size_t kToolMessageLines = 50;

// A file of our own in the temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& prefix) {
        std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            path_ = pattern;
        }
    }
    ~TempFile() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove(path_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> lastLines(const fs::path& file, std::size_t count) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
    return lines;
}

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

// The company's data source record, or the alternative one the connection
// falls back to; nothing when neither exists or the store cannot be read.
std::optional<db::DataSourceRecord> companyDataSource(const std::string& numeBaza) {
    const std::string dataSource = companies::dataSourceOf(numeBaza);
    for (const std::string& dsn : {dataSource, dataSource + std::string(companies::kAlternateSuffix)}) {
        try {
            if (auto record = db::readDataSource(dsn)) return record;
        } catch (const db::DbError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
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
                const std::string file = backup::shellQuote((dosarBackup_ / fisierBackup).string());
                rezultatMM.Lines.Add(formatDump == FormatDump::Custom ? backup::texts::restoreCustom(file)
                                                                      : backup::texts::restorePlain(file));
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
    if (auto record = companyDataSource(numeBaza)) {
        if (!record->servername.empty()) argumenteDump_.insert(argumenteDump_.end(), {"-h", record->servername});
        if (!record->port.empty()) argumenteDump_.insert(argumenteDump_.end(), {"-p", record->port});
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

std::string TbackupDatabaseFM::ruleazaDump(const std::vector<std::string>& argv, sys::RunOptions options) {
    const TempFile errors("velantrix-pg_dump");
    options.standardError = errors.path();
    options.ownProcessGroup = true;
    // In its own group the terminal's Ctrl-C no longer reaches it: it must
    // end with us however we end.
    options.endWithParent = true;
    std::string failure;
    {
        anulareCeruta_ = false;
        setRuleaza(true);
        const OnExit idle([this] { setRuleaza(false); });
        sys::Child child;
        if (!child.start(argv, options)) return child.error();
        const auto started = std::chrono::steady_clock::now();
        while (!child.wait(std::chrono::milliseconds(100))) {
            std::error_code ec;
            const std::uintmax_t written = fs::file_size(options.standardOutput, ec);
            const auto elapsed = std::chrono::steady_clock::now() - started;
            progresLL.SetCaption(backup::texts::progress(
                ec ? 0 : written, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()));
            // The cancel button must be clickable: every event, not only painting.
            ui::application().ProcessEvents();
            if (laProgres) laProgres();
            if (anulareCeruta_) {
                child.stop(kStopGrace);
                rezultat_ = Rezultat::Anulat;
                return "cancelled";
            }
        }
        if (child.exitStatus() == 127 && ::access(argv[0].c_str(), X_OK) != 0)
            failure = std::strerror(ENOENT);  // glibc's report of a failed exec
        else if (child.exitStatus() != 0)
            failure = "exit status " + std::to_string(child.exitStatus());
    }
    mesajeDump_ = lastLines(errors.path(), kToolMessageLines);
    return failure;
}

bool TbackupDatabaseFM::salveazaBaza(const std::string& numeBaza) {
    rezultat_ = Rezultat::Esuat;
    mesajeDump_.clear();
    motivEsec_.clear();
    // Without the record the dump would go to the tool's own default server.
    const std::optional<db::DataSourceRecord> record = companyDataSource(numeBaza);
    if (!record) {
        rezultat_ = Rezultat::FaraSursaDate;
        return false;
    }
    std::error_code ec;
    dosarBackup_ = fs::current_path(ec);
    pregatesteComandaDump(numeBaza);
    ui::application().ProcessPaintEvents();

    // A partial dump never carries the backup's name: the output goes to a
    // hidden name beside it and is renamed only once it is known complete.
    const fs::path target = dosarBackup_ / fisierBackup;
    const fs::path partial = dosarBackup_ / ("." + fisierBackup + ".partial");
    std::vector<std::string> argv = argumenteDump_;
    // No console to ask in: without a password the tool must fail, not wait.
    argv.insert(argv.begin() + 1, "--no-password");
    sys::RunOptions options;
    options.environment.emplace_back("PGPASSWORD",
                                     companies::trim(parolaAdministrator ? parolaAdministrator() : std::string()));
    // The connection settings the updater's own connections use.
    if (!record->sslmode.empty()) options.environment.emplace_back("PGSSLMODE", record->sslmode);
    options.environment.emplace_back("PGCONNECT_TIMEOUT", std::to_string(db::kConnectTimeout.count()));
    options.environment.emplace_back("PGAPPNAME", db::kApplicationName);
    options.standardOutput = partial;
    std::string failure = ruleazaDump(argv, options);
    if (rezultat_ == Rezultat::Anulat) {
        fs::remove(partial, ec);
        return false;
    }
    if (failure.empty()) {
        const bool complete =
            formatDump == FormatDump::Custom ? backup::customDumpComplete(partial) : backup::dumpComplete(partial);
        if (!complete) {
            failure = "the dump is incomplete";
        } else {
            fs::rename(partial, target, ec);
            if (ec) failure = ec.message();
        }
    }
    if (failure.empty()) {
        cmdBB.SetVisible(false);
        rezultat_ = Rezultat::Salvat;
        return true;
    }

    fs::remove(partial, ec);
    motivEsec_ = "EXEC: " + failure;
    for (const std::string& line : mesajeDump_) std::cerr << line << '\n';
    std::cerr << "EXEC: " << failure << std::endl;
    if (std::FILE* err = std::fopen("err.err", "wb")) {
        std::fwrite(comandaDump.data(), 1, comandaDump.size(), err);
        std::fclose(err);
    }
    ui::application().MessageBox(backup::texts::kNotSaved, backup::texts::kNotSavedCaption, ui::MB_OK);
    return false;
}

std::string TbackupDatabaseFM::caleScurta(std::string_view path, int limit) {
    std::string result;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t slash = path.find('\\', at);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        std::string component(path.substr(at, end - at));
        if (component.find(' ') != std::string::npos && component.size() > static_cast<std::size_t>(limit))
            component = component.substr(0, 6) + "~1";
        if (slash != std::string_view::npos) component += '\\';
        result += component;
        at = end + 1;
    }
    return result;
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
