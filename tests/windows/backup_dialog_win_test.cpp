// The backup dialog on the system's own controls under Wine, with a stand-in
// for pg_dump.exe (stand_in_dump.exe, beside this suite): a complete dump,
// a dump cancelled while it runs (its partial file goes), and a dump the
// tool refuses (its message in the report, the program's box).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backup/texts.h"
#include "companies/odbc_dsn.h"
#include "platform/registry/registry.h"
#include "tests/app/scripted_form.h"
#include "tests/windows/window_driver.h"

namespace {

namespace fs = std::filesystem;
using namespace windowdriver;

fs::path besideThisSuite(const std::string& name) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path() / name;
}

class BackupDialogWinTest : public ::testing::Test {
protected:
    // clear() runs before anything is written, so keys left by an earlier aborted run cannot
    // change what the dialog reads.
    BackupDialogWinTest() {
        clear();
        writeRegister({"RO1"});
        // The company's data source names a server that is not there: the
        // stand-in does not connect, and the record only has to exist.
        reg::Registry machine(reg::RootKey::LocalMachine);
        EXPECT_TRUE(machine.OpenKey(std::string(companies::kDataSourcesKey) + "\\db1PGSQLDSN", true));
        machine.WriteString("Servername", "127.0.0.1");
        machine.WriteString("Port", "1");
        machine.WriteString("Database", "db1");
        // The folder name carries the process id, so parallel runs get separate folders. It is
        // emptied first because the tests assert on its exact contents.
        folder = fs::temp_directory_path() / ("velantrix-backup-" + std::to_string(::GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        backup.dosarDestinatie = folder;
        windows.form1.utilizatorEB.SetText("admin");
    }
    ~BackupDialogWinTest() override {
        clear();
        std::error_code ec;
        fs::remove_all(folder, ec);
        _putenv_s("VELANTRIX_STAND_IN_DUMP", "");
    }
    // It is static and shared by the constructor and destructor, so setup and teardown delete the
    // same two keys.
    static void clear() {
        reg::Registry(reg::RootKey::ClassesRoot).DeleteKey("\\VelantrixFirme");
        reg::Registry(reg::RootKey::LocalMachine).DeleteKey(std::string("\\") + companies::kDataSourcesKey + "\\db1PGSQLDSN");
    }

    HWND handle(const ui::Control& control) { return static_cast<HWND>(app.view(backup)->handleFor(&control)); }
    static bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // Lists only the top level of the folder, by bare file name, to compare against the dialog's
    // fisierBackup.
    std::vector<std::string> filesInFolder() {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    // Runs the dialog modally while `drive` works it from inside its loop.
    void showWith(const std::function<void()>& drive) {
        // The posted work runs inside the modal loop that ShowModal starts. The Escape on BitBtn2
        // then closes the dialog so ShowModal returns. Capturing by reference is sound because
        // ShowModal blocks until then.
        app.Post([&] {
            drive();
            pressKey(app, handle(backup.BitBtn2), VK_ESCAPE);
        });
        backup.ShowModal();
    }

    win32front::Win32Application app;
    Windows<ScriptedForm> windows;
    // It refers into windows, so it must stay declared after it; members are built in declaration
    // order.
    TbackupDatabaseFM& backup = windows.backup;
    fs::path folder;
};

TEST_F(BackupDialogWinTest, ACompleteDumpIsSavedUnderItsName) {
    _putenv_s("VELANTRIX_STAND_IN_DUMP", "complete");
    std::string result;
    showWith([&] {
        EXPECT_EQ(text(static_cast<HWND>(app.view(backup)->window())), "Backup baza de date");
        backup.caleFisierDumpEB.SetText(besideThisSuite("stand_in_dump.exe").string());
        EXPECT_EQ(comboText(handle(backup.bazaCB)), "RO1");
        click(app, handle(backup.BitBtn1));
        result = text(handle(backup.rezultatMM));
    });
    EXPECT_TRUE(backup.closed());
    EXPECT_TRUE(contains(result, "Salvarea bazei de date db1 s-a efectuat cu SUCCES!\r\nS-a creat fisierul '" +
                                     backup.fisierBackup + "'"))
        << result;
    // Exactly one file, the one the dialog reported, with no temporary left beside it.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{backup.fisierBackup});
}

TEST_F(BackupDialogWinTest, CancelStopsTheDumpAndRemovesThePartialFile) {
    _putenv_s("VELANTRIX_STAND_IN_DUMP", "endless");
    std::string progress, result;
    bool cancelEnabled = false, saveEnabled = true;
    int progressCalls = 0;
    // The callback fires repeatedly while the dump runs. The fifth call lets some output be
    // written first, then records the label and button states mid-dump.
    backup.laProgres = [&] {
        // Once some of the dump is written: the cancel button, clicked.
        if (++progressCalls != 5) return;
        progress = text(handle(backup.progresLL));
        cancelEnabled = ::IsWindowEnabled(handle(backup.anulareBB));
        saveEnabled = ::IsWindowEnabled(handle(backup.BitBtn1));
        ::PostMessageW(handle(backup.anulareBB), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        ::PostMessageW(handle(backup.anulareBB), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    };
    showWith([&] {
        backup.caleFisierDumpEB.SetText(besideThisSuite("stand_in_dump.exe").string());
        click(app, handle(backup.BitBtn1));
        result = text(handle(backup.rezultatMM));
    });
    EXPECT_TRUE(contains(progress, "Se salveaza: ")) << progress;
    EXPECT_TRUE(contains(progress, " MB scrisi in ")) << progress;
    EXPECT_TRUE(cancelEnabled);
    EXPECT_FALSE(saveEnabled);
    EXPECT_TRUE(backup.ultimaAnulata);
    EXPECT_TRUE(contains(result, backup::texts::cancelled("db1"))) << result;
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(BackupDialogWinTest, ARefusedDumpShowsTheToolsMessage) {
    _putenv_s("VELANTRIX_STAND_IN_DUMP", "refused");
    std::string result;
    std::vector<BoxAnswerer::Box> boxes;
    bool terminalButton = false;
    showWith([&] {
        backup.caleFisierDumpEB.SetText(besideThisSuite("stand_in_dump.exe").string());
        // The answerer exists before the click, so it is already watching when the warning box
        // opens.
        BoxAnswerer answerer(IDOK);
        click(app, handle(backup.BitBtn1));
        // Waits at most kPatienceMs for the box to be answered, so a missing box fails instead of
        // hanging.
        spinUntil(app, [&] { return answerer.answered(); }, kPatienceMs);
        boxes = answerer.seen();
        result = text(handle(backup.rezultatMM));
        terminalButton = ::IsWindowVisible(handle(backup.cmdBB));
        saveBitmap(static_cast<HWND>(app.view(backup)->window()), "backup-refused.bmp");
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, backup::texts::kNotSaved);
    EXPECT_EQ(boxes[0].caption, "ATENTIONARE");
    EXPECT_TRUE(contains(result, "Baza de date db1  NU este salvata! ")) << result;
    EXPECT_TRUE(contains(result, "Mesajele programului pg_dump:\r\npg_dump: error: connection to server at")) << result;
    EXPECT_TRUE(contains(result, "password authentication failed for user \"admin\"")) << result;
    EXPECT_TRUE(contains(result, "Motivul: ")) << result;
    EXPECT_TRUE(terminalButton);
    // A refused dump may leave its error file or nothing at all. Both are accepted, but no dump
    // file may remain.
    EXPECT_TRUE(filesInFolder().empty() || filesInFolder() == std::vector<std::string>{"err.err"});
}

}  // namespace
