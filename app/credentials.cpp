#include "app/credentials.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "app/form1.h"
#include "app/texts.h"

namespace app {

namespace {

// The terminal the prompt goes to: the controlling terminal when it can be
// opened, else standard input and standard error.
class Terminal {
public:
    Terminal() : own_(::open("/dev/tty", O_RDWR | O_CLOEXEC)) {
        in_ = out_ = own_;
        if (own_ < 0) in_ = STDIN_FILENO, out_ = STDERR_FILENO;
    }
    ~Terminal() {
        if (own_ >= 0) ::close(own_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    int in() const { return in_; }
    void write(const std::string& text) const {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(out_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int own_;
    int in_, out_;
};

// Echo off on a terminal for as long as it lives.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd), saved_(::tcgetattr(fd, &old_) == 0) {
        if (!saved_) return;
        termios quiet = old_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        // Before the prompt shows: what is typed after it must not be flushed.
        ::tcsetattr(fd_, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (saved_) ::tcsetattr(fd_, TCSANOW, &old_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    termios old_{};
    bool saved_;
};

std::string withoutCarriageReturn(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string promptOnTerminal(const std::string& user) {
    const Terminal terminal;
    std::string line;
    {
        const EchoOff quiet(terminal.in());
        terminal.write(texts::passwordPrompt(user));
        char c;
        for (;;) {
            const ssize_t n = ::read(terminal.in(), &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || c == '\n') break;
            line += c;
        }
    }
    return withoutCarriageReturn(line);
}

}  // namespace

std::string readPassword(const Options& options, const std::string& user) {
    if (options.passwordFromStdin) {
        // On a terminal the line is typed by a person: asked for, not echoed.
        if (::isatty(STDIN_FILENO) == 1) return promptOnTerminal(user);
        std::string line;
        std::getline(std::cin, line);
        return withoutCarriageReturn(line);
    }
    if (const char* value = std::getenv("PGPASSWORD")) return value;
    if (::isatty(STDIN_FILENO) == 1) return promptOnTerminal(user);
    return {};
}

void applyCredentials(TForm1& form, const Options& options) {
    if (!options.user) return;
    form.utilizatorEB.SetText(*options.user);
    form.parolaNouaEB.SetText(readPassword(options, *options.user));
}

}  // namespace app
