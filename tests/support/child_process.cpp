#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testsupport {
namespace {

struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
    }
    ~Pipe() {
        for (int fd : ends)
            if (fd >= 0) close(fd);
    }
    int take(int which) {
        const int fd = ends[which];
        ends[which] = -1;
        return fd;
    }
};

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    // Everything the child needs is prepared before fork: between fork and
    // exec only async-signal-safe calls are allowed.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    Pipe in, out;
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + argv.at(0));
    if (pid_ == 0) {
        // Dies with the test program, even when that is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(126);
        dup2(in.ends[0], 0);
        dup2(out.ends[1], 1);
        // The test program's other descriptors (the cluster's connections,
        // its sockets) stay out of the child.
        close_range(3, ~0U, 0);
        // A test program may have signals blocked; the child starts clean.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    input_ = in.take(1);
    output_ = out.take(0);
    ::signal(SIGPIPE, SIG_IGN);  // writing to a child that has gone is an error, not a death
}

ChildProcess::~ChildProcess() {
    kill();
    if (input_ >= 0) close(input_);
    if (output_ >= 0) close(output_);
}

void ChildProcess::write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(input_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error("the child process no longer reads its input");
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string ChildProcess::readLine(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("the child process wrote no line in time");
        pollfd fd{output_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error("the child process ended its output");
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void ChildProcess::signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
}

void ChildProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

}  // namespace testsupport
