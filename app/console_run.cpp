// The update run on a terminal.
#include <iostream>

#include "app/commands.h"
#include "app/console/console_frontend.h"
#include "app/credentials.h"
#include "app/stop_signals.h"
#include "app/texts.h"
#include "app/windows.h"

namespace app {

int runConsole(const Options& options) {
    consolefront::ConsoleApplication app(std::cout, std::cerr);
    Windows<> windows;
    TForm1& form = windows.form1;
    applyCredentials(form, options);
    app.echo(form.executateMM);
    // The causes of failures and the log file, beside the report.
    app.echoToErrors(form.detaliiMM);
    app.showProgress(form.progresLL, form.progresPB);
    form.OnAsteptare = [&app](const std::string& what) {
        if (!what.empty()) app.status(what);
    };
    // Ctrl-C and SIGTERM stop the run cleanly; the status says which came.
    const StopOnSignals signals(form.oprireCeruta);
    ui::dispatch([&] { form.Shown(); });
    ui::dispatch([&] { form.Activated(); });
    return endConsoleRun(form, signals);
}

int endConsoleRun(TForm1& form, const StopOnSignals& stop) {
    const bool updated = form.updateFinalizat && form.succesToateFirmele;
    // No ten-second wait on a terminal: the window would close by itself.
    ui::dispatch([&] { form.Close(); });
    if (!form.jurnal.logNamed()) std::cerr << texts::runLogAt(form.jurnal.logPath().string()) << '\n';
    if (stop.received()) return 128 + stop.received();
    return updated ? 0 : 1;
}

}  // namespace app
