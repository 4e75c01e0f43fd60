// The backups of company databases on a terminal, as the backup dialog makes them.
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
#include "app/stop_signals.h"
#include "app/texts.h"
#include "app/console/console_frontend.h"
#include "app/windows.h"
#include "backup/texts.h"
#include "companies/naming.h"
#include "platform/ui/application.h"

namespace app {

// The backup dialog for each company entry asked for, in the company list's
// order, without a window: its reports go to standard output, its messages
// to standard error.
int runBackup(const Options& options) {
    // First of all, so that a Ctrl-C at the password prompt gives the
    // terminal its echo back.
    std::atomic<bool> stopRequested{false};
    const StopOnSignals stop(stopRequested);
    consolefront::ConsoleApplication app(std::cout, std::cerr);
    Windows<> windows;
    TForm1& form = windows.form1;
    TbackupDatabaseFM& dialog = windows.backup;
    form.utilizatorEB.SetText(*options.user);
    form.parolaNouaEB.SetText(readPassword(options, *options.user));
    if (stop.received()) return 128 + stop.received();
    if (companies::trim(*options.user).empty()) {
        // The backup button's message, on standard error.
        ui::dispatch([] { ui::application().MessageBox(texts::kNoUser, texts::kNoUserCaption, ui::MB_ICONWARNING); });
        return 1;
    }
    dialog.consola = true;
    if (options.dumpTool) dialog.caleFisierDumpEB.SetText(*options.dumpTool);
    if (options.dumpFormat == "custom") dialog.formatDump = TbackupDatabaseFM::FormatDump::Custom;
    if (options.backupOutput) dialog.dosarDestinatie = *options.backupOutput;
    app.echo(dialog.rezultatMM);
    ui::dispatch([&] { dialog.Shown(); });
    const std::vector<std::string> entries = dialog.bazaCB.Items();
    // Every entry is checked before the first dump.
    const std::optional<std::vector<std::string>> chosen =
        selectEntries(entries, options.backupAll ? std::vector<std::string>{} : options.backupEntries);
    if (!chosen) return 2;
    consolefront::ProgressLine progress(std::cerr, std::chrono::milliseconds(200), std::chrono::seconds(5));
    // The label empties when the dump ends, before the report lines come.
    dialog.progresLL.changed.connect([&] {
        if (dialog.progresLL.Caption().empty()) progress.clear();
    });
    dialog.laProgres = [&] {
        progress.show(dialog.progresLL.Caption());
        if (stop.received()) {
            progress.clear();
            dialog.anuleaza();
        }
    };
    bool allSaved = true;
    bool first = true;
    for (const std::string& entry : *chosen) {
        if (stop.received()) return 128 + stop.received();
        // One report per company, an empty line between two.
        if (!first) std::cout << '\n';
        first = false;
        const auto at = std::find(entries.begin(), entries.end(), entry);
        dialog.bazaCB.SetItemIndex(static_cast<int>(at - entries.begin()));
        ui::dispatch([&] { dialog.salveaza(entry); });
        progress.clear();
        if (dialog.ultimaAnulata && stop.received()) return 128 + stop.received();
        allSaved = allSaved && dialog.ultimaSalvare.value_or(false);
    }
    return allSaved ? 0 : 1;
}

}  // namespace app
