// The update run on a terminal over several companies at once (--jobs, --only).
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/console/console_frontend.h"
#include "app/credentials.h"
#include "app/stop_signals.h"
#include "app/texts.h"
#include "app/windows.h"

namespace app {

namespace {

// The progress of every company in progress, on one line.
std::string progressText(const std::vector<CompanyInProgress>& active, int companies) {
    std::string text;
    for (const CompanyInProgress& c : active) {
        if (!text.empty()) text += " | ";
        text += "Firma " + std::to_string(c.number) + " din " + std::to_string(companies) + ": " + c.entry + "  " +
                std::to_string(c.done) + "/" + std::to_string(c.total) + " (" +
                std::to_string(c.total > 0 ? 100LL * c.done / c.total : 0) + "%)" +
                (c.waiting.empty() ? "" : " " + c.waiting);
    }
    return text;
}

}  // namespace

int runFleet(const Options& options) {
    consolefront::ConsoleApplication app(std::cout, std::cerr);
    Windows<> windows;
    TForm1& form = windows.form1;
    applyCredentials(form, options);
    // A terminal's line every 200 ms at most; a log gets a line every two seconds.
    consolefront::ProgressLine progress(std::cerr, std::chrono::milliseconds(200), std::chrono::seconds(2));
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
    form.locuriParalele = options.jobs;
    form.doarFirmele = options.only;
    form.OnProgresFirme = [&](const std::vector<CompanyInProgress>& active, int companies) {
        progress.show(progressText(active, companies));
    };
    ui::dispatch([&] { form.Activated(); });
    progress.clear();
    return endConsoleRun(form, signals);
}

}  // namespace app
