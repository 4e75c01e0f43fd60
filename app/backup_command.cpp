// The backup of one company on a terminal, as the backup dialog makes it.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/credentials.h"
#include "app/console/console_frontend.h"
#include "app/windows.h"
#include "backup/texts.h"
#include "companies/naming.h"

namespace app {

namespace {

std::atomic<int> stopSignal{0};

extern "C" void noteStopSignal(int number) { stopSignal.store(number); }

// Ctrl-C and SIGTERM while it lives only note the signal: the dump is then
// stopped and its partial file removed instead of the program dying with
// them. No SA_RESTART: a read waiting for the password returns at once.
class StopSignals {
public:
    StopSignals() {
        stopSignal.store(0);
        struct sigaction action {};
        action.sa_handler = noteStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool caught() const { return stopSignal.load() != 0; }
    // As a shell reports a program ended by the signal.
    int exitStatus() const { return 128 + stopSignal.load(); }

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

// The dump's progress on standard error: a line that rewrites itself on a
// terminal, a line now and then in a log.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err) : err_(err), interactive_(::isatty(STDERR_FILENO)) {}
    ~ProgressLine() { end(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(const std::string& text) {
        const auto now = std::chrono::steady_clock::now();
        const auto every = interactive_ ? std::chrono::milliseconds(200) : std::chrono::seconds(5);
        if (text.empty() || (shownOnce_ && now - last_ < every)) return;
        last_ = now;
        shownOnce_ = true;
        if (interactive_) {
            err_ << '\r' << text << "\033[K" << std::flush;
            open_ = true;
        } else {
            err_ << text << std::endl;
        }
    }
    void end() {
        if (open_) err_ << "\r\033[K" << std::flush;
        open_ = false;
    }

private:
    std::ostream& err_;
    bool interactive_;
    bool open_ = false;
    bool shownOnce_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

// The backup dialog for one company entry, without a window: its report
// goes to standard output, its messages to standard error.
int runBackup(const Options& options) {
    // First of all, so that a Ctrl-C at the password prompt gives the
    // terminal its echo back.
    const StopSignals stop;
    consolefront::ConsoleApplication app(std::cout, std::cerr);
    Windows<> windows;
    TForm1& form = windows.form1;
    TbackupDatabaseFM& dialog = windows.backup;
    form.utilizatorEB.SetText(*options.user);
    form.parolaNouaEB.SetText(readPassword(options, *options.user));
    if (stop.caught()) return stop.exitStatus();
    if (companies::trim(*options.user).empty()) {
        // The backup button's own check and message.
        ui::dispatch([&] { form.backupBB.Click(); });
        return 1;
    }
    if (options.dumpTool) dialog.caleFisierDumpEB.SetText(*options.dumpTool);
    if (options.dumpFormat == "custom") dialog.formatDump = TbackupDatabaseFM::FormatDump::Custom;
    app.echo(dialog.rezultatMM);
    ui::dispatch([&] { dialog.Shown(); });
    const std::vector<std::string>& entries = dialog.bazaCB.Items();
    auto found = std::find(entries.begin(), entries.end(), *options.backupEntry);
    if (found == entries.end()) {
        std::cerr << "velantrix-update: '" << *options.backupEntry << "' is not in the company register\n";
        return 1;
    }
    dialog.bazaCB.SetItemIndex(static_cast<int>(found - entries.begin()));
    ProgressLine progress(std::cerr);
    // The label empties when the dump ends, before the report lines come.
    dialog.progresLL.changed.connect([&] {
        if (dialog.progresLL.Caption().empty()) progress.end();
    });
    dialog.laProgres = [&] {
        progress.show(dialog.progresLL.Caption());
        if (stop.caught()) {
            progress.end();
            dialog.anulareBB.Click();
        }
    };
    ui::dispatch([&] { dialog.BitBtn1.Click(); });
    progress.end();
    if (dialog.ultimaAnulata && stop.caught()) return stop.exitStatus();
    return dialog.ultimaSalvare.value_or(false) ? 0 : 1;
}

}  // namespace app
