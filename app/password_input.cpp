#include "app/password_input.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace app {

namespace {

// Echo off on a terminal for as long as it lives.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd) {
        if (tcgetattr(fd_, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (active_) tcsetattr(fd_, TCSANOW, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

}  // namespace

std::string readPasswordLine(std::istream& in, const std::string& prompt) {
    std::string password;
    if (&in == &std::cin && ::isatty(STDIN_FILENO)) {
        // Echo off before the prompt shows: what is typed once it is seen stays unseen.
        const EchoOff quiet(STDIN_FILENO);
        std::cerr << prompt << std::flush;
        std::getline(in, password);
        // The line end typed was not echoed either.
        std::cerr << '\n';
    } else {
        std::getline(in, password);
    }
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return password;
}

}  // namespace app
