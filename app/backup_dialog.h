#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backup/dump.h"
#include "backup/texts.h"
#include "platform/db/data_source.h"
#include "platform/system/system.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

// The backup dialog: saves the selected company database with the dump tool.
class TbackupDatabaseFM : public ui::Form {
public:
    TbackupDatabaseFM();

    ui::Label Label1{"Label1", this, backup::texts::kToolLabel};
    ui::Edit caleFisierDumpEB{"caleFisierDumpEB", this};
    // Opens the file picker, as a click in the path field does.
    ui::Button caleBB{"caleBB", this, backup::texts::kBrowseButton};
    ui::Label Label4{"Label4", this, backup::texts::kFolderLabel};
    // The folder the copies go to; typed or chosen with the button beside it.
    ui::Edit dosarEB{"dosarEB", this};
    ui::Button dosarBB{"dosarBB", this, backup::texts::kBrowseButton};
    ui::Panel Panel1{"Panel1", this};
    ui::Label Label6{"Label6", this, backup::texts::kCompanyListLabel};
    ui::ComboBox bazaCB{"bazaCB", this};
    ui::Label Label3{"Label3", this, backup::texts::kSelectedOnly};
    // Shown when the window gives a user name without a password: the
    // password is typed here (masked) rather than the dump tool failing
    // for want of one. Left empty, a password file or a server that asks
    // none still serves.
    ui::Label parolaLL{"parolaLL", this, backup::texts::kPasswordLabel};
    ui::Edit parolaEB{"parolaEB", this};
    ui::Panel Panel2{"Panel2", this};
    ui::Button BitBtn1{"BitBtn1", this, backup::texts::kBackupButton};
    // Enabled only while a dump runs.
    ui::Button anulareBB{"anulareBB", this, backup::texts::kCancelButton};
    ui::Label progresLL{"progresLL", this, ""};
    ui::Label Label2{"Label2", this, backup::texts::kResultLabel};
    ui::Memo rezultatMM{"rezultatMM", this};
    ui::Button cmdBB{"cmdBB", this, backup::texts::kTerminalButton};
    ui::Button BitBtn2{"BitBtn2", this, backup::texts::kExitButton};

    // The open-file dialog's one filter entry.
    struct OpenDialog {
        std::string filterDescription;
        std::string filterPattern;
    } OpenDialog1;

    // What the dialog needs of the window that shows it: the administrator
    // user name as typed, the password (empty when not known), and a way to
    // make a database the current company database (done each time the
    // dialog is shown).
    std::function<std::string()> utilizatorAdministrator;
    std::function<std::string()> parolaAdministrator;
    std::function<void(const std::string& database)> schimbaBazaCurenta;

    // The folder backups go to when the folder field is empty (a terminal
    // run, which never shows the dialog); empty: the current folder. The
    // field starts with it when the dialog is shown.
    std::filesystem::path dosarDestinatie;

    // The outcome of the last press of the backup button: nothing when no
    // dump ran, else whether every dump it ran was saved.
    std::optional<bool> ultimaSalvare;

    // The file name and the terminal command of the last backup attempt.
    std::string fisierBackup;
    std::string comandaDump;

    // Plain SQL (restored with psql) or the dump tool's custom archive
    // (restored with pg_restore).
    enum class FormatDump { Plain, Custom };
    FormatDump formatDump = FormatDump::Plain;

    // Called about ten times a second while a dump runs, after the progress
    // label is updated (the console shows it; a test may cancel from it).
    std::function<void()> laProgres;
    // True when the last dump was stopped by the cancel button.
    bool ultimaAnulata = false;
    // Shown on a terminal (--backup): a failed dump's report gives its
    // reason first and the manual command, without the window's advice.
    bool consola = false;
    // True while a dump runs: the handlers that start or leave do nothing.
    bool ruleaza() const { return ruleaza_; }

    // Event handlers.
    void FormShow();
    void caleFisierDumpEBClick();
    void dosarBBClick();
    void BitBtn1Click();
    void cmdBBClick();
    void BitBtn2Click();
    void anulareBBClick();

    // The commands behind the buttons, for the window and the console alike:
    // saves the copies of `entry` (each list entry that reads so, as the
    // button does for the one chosen), and asks the dump under way to stop.
    void salveaza(const std::string& entry);
    void anuleaza();

    // Dumps one database into `fisierBackup` in the current folder; true
    // when the dump tool succeeded and its output is complete.
    bool salveazaBaza(const std::string& numeBaza);
    // The folder the last backup went to (absolute).
    const std::filesystem::path& dosarBackup() const { return dosarBackup_; }

    // The manual instructions, one entry a line, with `comandaDump` quoted.
    std::vector<std::string> instructiuniManuale() const;

private:
    enum class Rezultat { Salvat, Esuat, Anulat, FaraSursaDate };
    // The line naming the data source of the last dump.
    std::string sursaFolosita() const;
    // Disables what starts or leaves, enables the cancel button.
    void setRuleaza(bool ruleaza);
    // The progress label: the dump's progress, and below it what the dump
    // waits for while it waits.
    void arataProgres();
    std::string progres_, asteptare_;

    // The dump tool as resolved by the last press of the backup button.
    std::filesystem::path unealtaDump_;
    std::filesystem::path dosarBackup_;
    Rezultat rezultat_ = Rezultat::Esuat;
    // What the dump tool printed on its standard error, and the reason of the failure.
    std::vector<std::string> mesajeDump_;
    std::string motivEsec_;
    bool ruleaza_ = false;
    std::atomic<bool> anulareCeruta_{false};

    // The data source whose server the last dump went to.
    std::optional<backup::DumpResult::Source> sursaDate_;
    // Partials of killed dumps that the last dump removed.
    std::vector<std::filesystem::path> partialeSterse_;

    // The dump tool and its arguments for the last attempt, as `comandaDump`
    // shows them (without the options only the program needs).
    std::vector<std::string> argumenteDump_;
};

namespace backup {

// The places where this platform usually installs the dump tool, in the
// order they are tried, below `root` (a test's own folder tree, or "/";
// on Windows the folders of Program Files).
std::vector<std::filesystem::path> usualDumpToolPlaces(const std::filesystem::path& root = "/");
// The first of them that exists, else the first of them.
std::filesystem::path defaultDumpToolPath(const std::filesystem::path& root = "/");

// The first terminal emulator found in PATH, or empty (always on Windows).
std::string findTerminal();

}  // namespace backup
