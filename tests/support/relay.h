#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "tests/support/child_process.h"

namespace testsupport {

// A tcp_relay process in front of a server: connections to host():port()
// reach the target, each byte held back `delay` in each direction. The
// relay is killed (by its pid) and waited for when the object goes.
class Relay {
public:
    // std::runtime_error when the relay does not start.
    Relay(const std::string& targetHost, int targetPort, std::chrono::milliseconds delay = {});

    std::string host() const { return "127.0.0.1"; }
    int port() const { return port_; }
    pid_t pid() const { return process_.pid(); }

    // Stops passing data in both directions, every socket kept open (the
    // kernel still acknowledges what arrives): a network that has stalled
    // without breaking. Returns once the relay has stalled.
    void stall();
    // Passes data again, what waited first. Returns once it does.
    void resume();

    // What went through since the last call (or the start): the connections
    // accepted, and the request/response turns over all of them: each time a
    // client spoke after its server had, its first words included. A turn
    // is a round trip the client waited for, unless it was still sending
    // (a pipeline's later rows) when the answer came.
    struct Traffic {
        long long turns = 0, connections = 0;
    };
    Traffic traffic();

private:
    void signalAndAwait(int number, const std::string& answer);

    ChildProcess process_;
    int port_ = 0;
};

}  // namespace testsupport
