// The window front end, and whether there is a display to show it on.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/commands.h"
#include "app/credentials.h"
#include "app/qt/qt_frontend.h"
#include "app/stop_signals.h"
#include "app/windows.h"

namespace app {

namespace {

// A local X display (":0", ":1.0") whose server socket is gone is no
// display: the window toolkit would abort instead of running on the console.
bool localXServerReachable(const std::string& display) {
    if (display.empty() || display[0] != ':') return true;  // remote or unusual: let the toolkit decide
    const std::string number = display.substr(1, display.find('.') - 1);
    const std::string socketPath = "/tmp/.X11-unix/X" + number;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const bool reachable = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return reachable;
}

}  // namespace

bool displayAvailable() {
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value) return true;
    const char* display = std::getenv("DISPLAY");
    return display && *display && localXServerReachable(display);
}

int runWindowed(int argc, char** argv, const Options& options) {
    QApplication qapp(argc, argv);
    qtfront::QtApplication app;
    try {
        Windows<> windows;
        TForm1& form = windows.form1;
        applyCredentials(form, options);
        app.bindTimer(form.Timer1);
        // SIGTERM and Ctrl-C stop the run as the close box's "Yes" does
        // (its session ended on the server) and close the window.
        const StopOnSignals stopSignals(form.oprireCeruta);
        QSocketNotifier wake(stopSignals.wakeFd(), QSocketNotifier::Read);
        QObject::connect(&wake, &QSocketNotifier::activated, [&] {
            char drained[16];
            while (::read(stopSignals.wakeFd(), drained, sizeof drained) > 0) {
            }
            ui::dispatch([&] { form.opresteSiInchide(); });
        });
        app.showMain(form);
        QApplication::exec();
    } catch (const std::exception& error) {
        app.ShowException(error);
    }
    return 0;
}

}  // namespace app
