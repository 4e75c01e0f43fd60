// The window front end on Windows: the windows on the system's own controls.

#include <atomic>
#include <filesystem>
#include <string>

#include "app/commands.h"
#include "app/credentials.h"
#include "app/win32/win32_frontend.h"
#include "app/windows.h"
#include "platform/system/system.h"

// After the program's headers: <windows.h> makes macros of MB_OK and MessageBox.
#include <windows.h>

#include <shlobj.h>

#undef MessageBox

namespace app {

namespace {

// A program of the console subsystem started by a double-click gets a
// console window of its own, which only its window should be seen beside:
// it goes (a console the program was started from stays).
void leaveOwnConsole() {
    DWORD processes[2];
    if (::GetConsoleWindow() && ::GetConsoleProcessList(processes, 2) == 1) ::FreeConsole();
}

// Backups go to the folder the program was started in; started from the
// Start menu or by a double-click that is the program's own folder under
// Program Files, which a user cannot write: then the user's Documents.
std::filesystem::path backupFolder() {
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    if (!ec && sys::folderWritable(current)) return {};
    PWSTR documents = nullptr;
    std::filesystem::path folder;
    if (::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents) == S_OK) folder = documents;
    ::CoTaskMemFree(documents);
    return folder;
}

std::atomic<win32front::Win32Application*> stoppable{nullptr};

// Ctrl-C, Ctrl-Break or the close of the console the program was started
// from: the run stops and the window closes, as on the close box's "Yes".
BOOL WINAPI onConsoleStop(DWORD event) {
    win32front::Win32Application* app = stoppable.load();
    if (!app) return TRUE;
    app->stopFromOutside();
    // The system ends the program as soon as this returns from the console's
    // close, a logoff or a shutdown: it does not return, so that the run has
    // the seconds the system allows to cancel its statement and end its
    // session; the program's own end ends this thread.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) ::Sleep(INFINITE);
    return TRUE;
}

}  // namespace

bool displayAvailable() {
    // A service, or a program started without a desktop, has no visible
    // window station: its windows would never be seen.
    USEROBJECTFLAGS flags{};
    HWINSTA station = ::GetProcessWindowStation();
    if (!station || !::GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr)) return true;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

int runWindowed(int, char**, const Options& options) {
    leaveOwnConsole();
    win32front::Win32Application app;
    try {
        Windows<> windows;
        TForm1& form = windows.form1;
        applyCredentials(form, options);
        windows.backup.dosarDestinatie = backupFolder();
        app.bindTimer(form.Timer1);
        // The system ending the session, or a Ctrl-C in the console the
        // program was started from, stops the run as the close box's "Yes"
        // does, and closes the window.
        app.onStopFromOutside = [&form] { form.opresteSiInchide(); };
        stoppable = &app;
        ::SetConsoleCtrlHandler(onConsoleStop, TRUE);
        struct Release {
            ~Release() {
                ::SetConsoleCtrlHandler(onConsoleStop, FALSE);
                stoppable = nullptr;
            }
        } release;
        app.showMain(form);
        app.run();
    } catch (const std::exception& error) {
        app.ShowException(error);
    }
    return 0;
}

}  // namespace app
