// The backup of one company on a terminal, as the backup dialog makes it.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/credentials.h"
#include "app/console/console_frontend.h"
#include "app/windows.h"
#include "companies/naming.h"

namespace app {

// The backup dialog for one company entry, without a window: its report
// goes to standard output, its messages to standard error.
int runBackup(const Options& options) {
    consolefront::ConsoleApplication app(std::cout, std::cerr);
    Windows<> windows;
    TForm1& form = windows.form1;
    TbackupDatabaseFM& dialog = windows.backup;
    form.utilizatorEB.SetText(*options.user);
    form.parolaNouaEB.SetText(readPassword(options, *options.user));
    if (companies::trim(*options.user).empty()) {
        // The backup button's own check and message.
        ui::dispatch([&] { form.backupBB.Click(); });
        return 1;
    }
    if (options.dumpTool) dialog.caleFisierDumpEB.SetText(*options.dumpTool);
    app.echo(dialog.rezultatMM);
    ui::dispatch([&] { dialog.Shown(); });
    const std::vector<std::string>& entries = dialog.bazaCB.Items();
    auto found = std::find(entries.begin(), entries.end(), *options.backupEntry);
    if (found == entries.end()) {
        std::cerr << "velantrix-update: '" << *options.backupEntry << "' is not in the company register\n";
        return 1;
    }
    dialog.bazaCB.SetItemIndex(static_cast<int>(found - entries.begin()));
    ui::dispatch([&] { dialog.BitBtn1.Click(); });
    return dialog.ultimaSalvare.value_or(false) ? 0 : 1;
}

}  // namespace app
