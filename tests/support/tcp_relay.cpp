// tcp_relay HOST PORT [DELAY_MS]
//
// A TCP relay for tests and benchmarks. Listens on 127.0.0.1 at a free port,
// prints the port on one line, and forwards every connection it accepts to
// HOST:PORT, holding every byte back DELAY_MS in each direction (order kept).
// SIGUSR1 stalls it: nothing is accepted, read or forwarded, but every
// socket stays open, so the kernel still acknowledges what arrives, as on a
// network that has stopped passing data without breaking. SIGUSR2 resumes.
// After either signal has taken effect it prints "stalled" or "resumed" on
// a line of its own. SIGHUP prints "turns N connections M" and starts both
// counts again: M connections accepted, and N times a client spoke after
// its server had (its first words counted too), the request/response turns
// in which a client waits for its server. It runs until killed.
//
// One thread, one poll loop: each direction keeps a queue of chunks stamped
// with the time they may leave.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Reading stops while this much waits in one direction.
constexpr std::size_t kMaxQueued = 4 << 20;
constexpr std::size_t kReadSize = 64 << 10;

struct Chunk {
    Clock::time_point due;
    std::string bytes;  // empty: the end of the stream
    std::size_t sent = 0;
};

struct Direction {
    int from, to;
    std::deque<Chunk> queue;
    std::size_t queued = 0;
    bool endRead = false;     // `from` has ended its stream
    bool endWritten = false;  // and the end has been passed on to `to`
};

struct Pair {
    Pair(int client, int server) : up{client, server, {}, 0, false, false}, down{server, client, {}, 0, false, false} {}
    Direction up, down;
    bool broken = false;
    bool serverSpoke = true;  // since the client last did; its first words are a turn
    bool done() const { return broken || (up.endWritten && down.endWritten); }
};

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "tcp_relay: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

int connectTo(const char* host, const char* port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, port, &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

long long turns = 0, connections = 0;

// Reads what `from` has, stamping it with the time it may leave.
void readInto(Direction& d, Pair& pair, std::chrono::milliseconds delay) {
    std::string buffer;
    while (!d.endRead && d.queued < kMaxQueued) {
        buffer.resize(kReadSize);
        const ssize_t got = recv(d.from, buffer.data(), buffer.size(), 0);
        if (got < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) pair.broken = true;
            return;
        }
        buffer.resize(static_cast<std::size_t>(got));
        if (got == 0) d.endRead = true;
        if (got > 0 && &d == &pair.down) pair.serverSpoke = true;
        if (got > 0 && &d == &pair.up && pair.serverSpoke) {
            pair.serverSpoke = false;
            ++turns;
        }
        d.queued += buffer.size();
        d.queue.push_back(Chunk{Clock::now() + delay, std::move(buffer)});
    }
}

// Passes on every chunk that is due, as far as `to` takes it.
void deliver(Direction& d, Pair& pair) {
    const auto now = Clock::now();
    while (!d.queue.empty() && d.queue.front().due <= now) {
        Chunk& chunk = d.queue.front();
        if (chunk.bytes.empty()) {
            shutdown(d.to, SHUT_WR);
            d.endWritten = true;
            d.queue.pop_front();
            continue;
        }
        const ssize_t sent = send(d.to, chunk.bytes.data() + chunk.sent, chunk.bytes.size() - chunk.sent, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) pair.broken = true;
            return;
        }
        chunk.sent += static_cast<std::size_t>(sent);
        d.queued -= static_cast<std::size_t>(sent);
        if (chunk.sent < chunk.bytes.size()) return;
        d.queue.pop_front();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: tcp_relay HOST PORT [DELAY_MS]\n");
        return 2;
    }
    const char* host = argv[1];
    const char* port = argv[2];
    const std::chrono::milliseconds delay(argc == 4 ? std::atoi(argv[3]) : 0);

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigaddset(&signals, SIGUSR2);
    sigaddset(&signals, SIGHUP);
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) die("sigprocmask");
    const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalFd < 0) die("signalfd");
    signal(SIGPIPE, SIG_IGN);

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 64) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        die("listen");
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);

    bool stalled = false;
    std::list<Pair> pairs;
    for (;;) {
        std::vector<pollfd> fds{{signalFd, POLLIN, 0}};
        int timeout = -1;
        if (!stalled) {
            fds.push_back({listener, POLLIN, 0});
            const auto now = Clock::now();
            for (Pair& pair : pairs) {
                for (Direction* d : {&pair.up, &pair.down}) {
                    if (!d->endRead && d->queued < kMaxQueued) fds.push_back({d->from, POLLIN, 0});
                    if (d->queue.empty()) continue;
                    const auto due = d->queue.front().due;
                    if (due <= now) {
                        fds.push_back({d->to, POLLOUT, 0});
                    } else {
                        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
                        timeout = timeout < 0 ? static_cast<int>(wait) : std::min(timeout, static_cast<int>(wait));
                    }
                }
            }
        }
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) die("poll");

        signalfd_siginfo info;
        while (read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            if (info.ssi_signo == SIGHUP) {
                std::printf("turns %lld connections %lld\n", turns, connections);
                std::fflush(stdout);
                turns = connections = 0;
                continue;
            }
            stalled = info.ssi_signo == SIGUSR1;
            std::printf(stalled ? "stalled\n" : "resumed\n");
            std::fflush(stdout);
        }
        if (stalled) continue;

        for (;;) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0) break;
            const int server = connectTo(host, port);
            if (server < 0) {
                close(client);
                continue;
            }
            setNonBlocking(server);
            // Each held-back chunk leaves at once, as the ends would send it:
            // without this, Nagle's wait for the peer's delayed ACK adds up to
            // 40 ms to a reply written in two parts.
            const int on = 1;
            setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            pairs.emplace_back(client, server);
            ++connections;
        }
        // Sockets whose peer has gone read as ready; reading and writing
        // find out, so every pair is simply tried.
        for (Pair& pair : pairs) {
            for (Direction* d : {&pair.up, &pair.down}) {
                readInto(*d, pair, delay);
                deliver(*d, pair);
            }
        }
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (!it->done()) {
                ++it;
                continue;
            }
            close(it->up.from);
            close(it->up.to);
            it = pairs.erase(it);
        }
    }
}
