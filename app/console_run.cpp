// The update run on a terminal: over the whole list, or over --only's
// companies, --jobs of them at once.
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
#include "app/backup_dialog.h"
#include "platform/system/system.h"

namespace app {

// The progress of every company in progress, on one line.
std::string progressText(const std::vector<CompanyInProgress>& active, int companies) {
    std::string text;
    for (const CompanyInProgress& c : active) {
        if (!text.empty()) text += " | ";
        text += "Firma " + std::to_string(c.number) + " din " + std::to_string(companies) + ": " + c.entry + "  " +
                std::to_string(c.done) + "/" + std::to_string(c.total) + " (" +
                std::to_string(c.total > 0 ? 100LL * c.done / c.total : 0) + "%)" +
                (!c.waiting.empty() ? " " + c.waiting : !c.connecting.empty() ? " " + c.connecting : "");
    }
    return text;
}

int runConsole(const Options& options) {
    consolefront::ConsoleApplication app(std::cout, std::cerr);
    Windows<> windows;
    TForm1& form = windows.form1;
    form.consola = true;
    applyCredentials(form, options);
    // Several companies at once: one line for all of them, at most every
    // 200 ms on a terminal, every two seconds in a log.
    consolefront::ProgressLine progress(std::cerr, std::chrono::milliseconds(200), std::chrono::seconds(2));
    if (options.jobs > 1) {
        // Connected before the echo, so the progress line is gone before a line is printed.
        form.executateMM.Lines.added.connect([&](const std::string&) { progress.clear(); });
        form.detaliiMM.Lines.added.connect([&](const std::string&) { progress.clear(); });
        form.OnProgresFirme = [&](const std::vector<CompanyInProgress>& active, int companies) {
            progress.show(progressText(active, companies));
        };
    } else {
        app.showProgress(form.progresLL, form.progresPB);
        form.OnAsteptare = [&app](const std::string& what) {
            if (!what.empty()) app.status(what);
        };
    }
    // Every line is printed as it comes and none is read back: a run over a
    // thousand companies keeps none of them, nor the texts of the rows
    // without effect that only the window shows.
    for (ui::Memo* memo : {&form.executateMM, &form.detaliiMM, &form.mesajeMM, &statusUpdateFM->statusUpdateMM})
        memo->Lines.keepsLines = false;
    app.echo(form.executateMM);
    // The causes of failures and the log file on standard error as they
    // come; a company's causes (and the rows that need attention) also in
    // the report, right after its lines, so that standard output alone says
    // why. When both go to one file, each line is printed once: a company's
    // in the report, the others (the log file, an empty register) at the end.
    const bool shared = consolefront::ConsoleApplication::outputsShared();
    std::vector<std::string> causes;
    form.detaliiMM.Lines.added.connect([&](const std::string& line) { causes.push_back(line); });
    form.detaliiMM.Lines.cleared.connect([&] { causes.clear(); });
    if (!shared) app.echoToErrors(form.detaliiMM);
    form.OnFirmaRaportata = [&] {
        for (const std::string& line : causes) app.print(line);
        causes.clear();
    };
    // Ctrl-C and SIGTERM stop the run cleanly; the status says which came.
    const StopOnSignals signals(form.oprireCeruta);
    ui::dispatch([&] { form.Shown(); });
    // The entries are checked before anything changes.
    const std::optional<std::vector<std::string>> chosen = selectEntries(form.bazaCB.Items(), options.only);
    if (!chosen) return 2;
    form.locuriParalele = options.jobs;
    form.locuriPeServer = options.jobsPerServer;
    // The register's spelling of the entries asked for.
    if (!options.only.empty()) form.doarFirmele = *chosen;
    form.treceDinNou = options.rerun;
    if (options.backupBefore) {
        // Resolved once, as a shell would; a tool that is not there fails
        // each company's backup with its cause.
        const std::string tool = options.dumpTool ? *options.dumpTool : backup::defaultDumpToolPath().string();
        form.copieInainte = {*options.backupBefore, sys::resolveProgram(tool).value_or(tool)};
    }
    ui::dispatch([&] { form.pornesteActualizarea(); });
    progress.clear();
    if (shared)
        for (const std::string& line : causes) app.print(line, true);
    causes.clear();
    form.OnFirmaRaportata = nullptr;
    return endConsoleRun(form, signals);
}

int endConsoleRun(TForm1& form, const StopOnSignals& stop) {
    const bool updated = form.updateFinalizat && form.succesToateFirmele;
    // No ten-second wait on a terminal: the window would close by itself.
    ui::dispatch([&] { form.Close(); });
    // A stop ends the report at the company under way: what became of the
    // others is said in one line.
    if (stop.received()) {
        const RunJournal::Tally n = form.jurnal.tally();
        std::cout << texts::runStopped(n.companies, n.updated, n.notUpdated, n.notStarted) << '\n';
    }
    // Said after a failure too, which the report's end would otherwise hide.
    if (!form.firmeDeVerificat.empty()) std::cout << texts::companiesToVerify(form.firmeDeVerificat) << '\n';
    if (!form.jurnal.logNamed()) std::cerr << texts::runLogAt(form.jurnal.logPath().string()) << '\n';
    // Updated, but the report names rows to look at: 3.
    const int status = stop.received() ? 128 + stop.received() : !updated ? 1 : form.randuriDeVerificat ? 3 : 0;
    form.jurnal.exitStatus(status);
    return status;
}

}  // namespace app
