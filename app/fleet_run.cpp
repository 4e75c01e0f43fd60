// The update run on a terminal over several companies at once (--jobs, --only).
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/console/console_frontend.h"
#include "app/credentials.h"
#include "app/fleet.h"
#include "app/stop_signals.h"
#include "app/texts.h"
#include "app/windows.h"

namespace app {

namespace {

// One progress line on standard error for every company in progress: a line
// that rewrites itself on a terminal, a line every two seconds in a log.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err) : err_(err), interactive_(isatty(STDERR_FILENO) == 1) {}
    ~ProgressLine() { clear(); }

    void show(const std::vector<CompanyInProgress>& active, int companies) {
        const auto now = std::chrono::steady_clock::now();
        if (!interactive_ && now - last_ < std::chrono::seconds(2)) return;
        std::string text;
        for (const CompanyInProgress& c : active) {
            if (!text.empty()) text += " | ";
            text += "Firma " + std::to_string(c.number) + " din " + std::to_string(companies) + ": " + c.entry + "  " +
                    std::to_string(c.done) + "/" + std::to_string(c.total) + " (" +
                    std::to_string(c.total > 0 ? 100LL * c.done / c.total : 0) + "%)" +
                    (c.waiting.empty() ? "" : " " + c.waiting);
        }
        if (text.empty()) return;
        last_ = now;
        if (interactive_) {
            err_ << '\r' << text << "\033[K";
            shown_ = true;
        } else {
            err_ << text << '\n';
        }
        err_.flush();
    }
    // Before a line of the report, on a terminal.
    void clear() {
        if (!shown_) return;
        err_ << "\r\033[K";
        err_.flush();
        shown_ = false;
    }

private:
    std::ostream& err_;
    bool interactive_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

int runFleet(const Options& options) {
    consolefront::ConsoleApplication app(std::cout, std::cerr);
    Windows<> windows;
    TForm1& form = windows.form1;
    applyCredentials(form, options);
    ProgressLine progress(std::cerr);
    // Connected before the echo, so the progress line is gone before a line is printed.
    form.executateMM.Lines.added.connect([&](const std::string&) { progress.clear(); });
    app.echo(form.executateMM);
    // The causes of failures and the log file, beside the report.
    form.detaliiMM.Lines.added.connect([&](const std::string&) { progress.clear(); });
    app.echoToErrors(form.detaliiMM);
    // Ctrl-C and SIGTERM stop the run cleanly, as they stop the serial run.
    const StopOnSignals signals(form.oprireCeruta);
    ui::dispatch([&] { form.Shown(); });
    // The entries are checked before anything changes.
    if (!selectEntries(form.bazaCB.Items(), options.only)) return 2;
    ui::dispatch([&] {
        actualizeazaFirmele(
            form, options.only, options.jobs,
            [&](const std::vector<CompanyInProgress>& active, int companies) { progress.show(active, companies); });
    });
    progress.clear();
    const bool updated = form.updateFinalizat && form.succesToateFirmele;
    // No ten-second wait on a terminal: the window would close by itself.
    ui::dispatch([&] { form.Close(); });
    if (!form.jurnal.logNamed()) std::cerr << texts::runLogAt(form.jurnal.logPath().string()) << '\n';
    if (signals.received()) return 128 + signals.received();
    return updated ? 0 : 1;
}

}  // namespace app
