/*
 * Drives a tcp_relay child through a ChildProcess. The constructor reads the port the relay prints
 * first. Each control call then sends a signal and reads the one line the relay answers with.
 * Every answer comes from the same output in order, so calls must not overlap, and each must
 * consume its own line before the next signal.
 */
#include "tests/support/relay.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace testsupport {
namespace {

// Built beside the test programs' support library; the build names it.
std::string relayProgram() {
    namespace fs = std::filesystem;
    const fs::path built = VELANTRIX_TCP_RELAY;
    if (fs::exists(built)) return built.string();
    // A build tree that was moved: look beside the test program.
    std::error_code ec;
    // If /proc cannot be read, read_symlink sets ec and the fallback is skipped.
    const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "tcp_relay";
    if (!ec && fs::exists(beside)) return beside.string();
    throw std::runtime_error("tcp_relay not found at " + built.string());
}

}  // namespace

Relay::Relay(const std::string& targetHost, int targetPort, std::chrono::milliseconds delay)
    : process_({relayProgram(), targetHost, std::to_string(targetPort), std::to_string(delay.count())}) {
    const std::string line = process_.readLine();
    // A non-numeric line makes std::stoi throw std::invalid_argument, so only a parsed zero or
    // negative number reaches the check below.
    port_ = std::stoi(line);
    if (port_ <= 0) throw std::runtime_error("tcp_relay gave no port: " + line);
}

void Relay::stall() { signalAndAwait(SIGUSR1, "stalled"); }

void Relay::resume() { signalAndAwait(SIGUSR2, "resumed"); }

Relay::Traffic Relay::traffic() {
    process_.signal(SIGHUP);
    const std::string line = process_.readLine();
    Traffic traffic;
    // Both counts must be filled, or the line is treated as a wrong answer.
    if (std::sscanf(line.c_str(), "turns %lld connections %lld", &traffic.turns, &traffic.connections) != 2)
        throw std::runtime_error("tcp_relay answered \"" + line + "\" instead of its counts");
    return traffic;
}

void Relay::signalAndAwait(int number, const std::string& answer) {
    process_.signal(number);
    const std::string line = process_.readLine();
    if (line != answer) throw std::runtime_error("tcp_relay answered \"" + line + "\" instead of " + answer);
}

}  // namespace testsupport
