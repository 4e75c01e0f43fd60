/*
 * Runs a Python TCP relay as a child process that forwards each accepted local connection to the
 * target port, with one thread per direction. The constructor writes the script into the folder,
 * spawns it, and waits until the script publishes its listening port in a file. stall and resume
 * send SIGSTOP and SIGCONT to the child, freezing all forwarding while its sockets stay open. The
 * destructor kills and reaps it.
 */
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/engine/updater_process.h"

namespace testsupport {

// A TCP relay to a local port, in a process of its own: stopped (SIGSTOP),
// it carries nothing either way while the connections through it stay
// open, as a network that has gone silent; continued, it carries on.
// Killed by its pid at the end.
class StallingRelay {
public:
    StallingRelay(const std::filesystem::path& folder, int targetPort) {
        const std::filesystem::path script = folder / "relay.py", portFile = folder / "relay.port";
        // The script binds port 0 so the system picks a free port. It writes the number to a
        // temporary file and then renames it, so the port file only ever appears whole.
        std::ofstream(script) << R"(import os, socket, sys, threading
target, port_file = int(sys.argv[1]), sys.argv[2]
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(64)
with open(port_file + ".tmp", "w") as f:
    f.write(str(listener.getsockname()[1]))
os.rename(port_file + ".tmp", port_file)
def pump(a, b):
    try:
        while True:
            data = a.recv(65536)
            if not data:
                break
            b.sendall(data)
    except OSError:
        pass
    for s in (a, b):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
while True:
    client, _ = listener.accept()
    upstream = socket.create_connection(("127.0.0.1", target))
    threading.Thread(target=pump, args=(client, upstream), daemon=True).start()
    threading.Thread(target=pump, args=(upstream, client), daemon=True).start()
)";
        std::vector<std::string> argv{"python3", script.string(), std::to_string(targetPort), portFile.string()};
        std::vector<char*> args;
        // args points into argv's strings, so argv must outlive the spawn call; posix_spawn needs
        // the trailing nullptr.
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawn(&pid_, "/usr/bin/python3", nullptr, nullptr, args.data(), environ) != 0)
            throw std::runtime_error("cannot start the relay");
        // Thanks to the rename in the script, once portFile exists its content is complete and can
        // be parsed.
        if (!eventually([&] { return std::filesystem::exists(portFile); }))
            throw std::runtime_error("the relay did not start");
        port_ = std::stoi(readFile(portFile));
    }
    ~StallingRelay() {
        kill(pid_, SIGKILL);
        // SIGKILL also ends a stopped child; waitpid then reaps it so no zombie remains.
        waitpid(pid_, nullptr, 0);
    }
    StallingRelay(const StallingRelay&) = delete;
    StallingRelay& operator=(const StallingRelay&) = delete;

    int port() const { return port_; }
    // Stopping the process halts both pump threads of every connection at once.
    void stall() const { kill(pid_, SIGSTOP); }
    void resume() const { kill(pid_, SIGCONT); }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace testsupport
