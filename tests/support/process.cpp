#include "tests/support/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

int runProcess(const std::vector<std::string>& argv, const std::filesystem::path& workdir,
               const std::filesystem::path& log, const std::optional<Account>& account) {
    // The server appends to this log too: it must be the server account's.
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (logFd < 0) throw std::runtime_error("cannot open " + log.string());
    if (account && ::fchown(logFd, account->user, account->group) != 0) {
        // Harmless when it cannot.
    }
    ::close(logFd);
    sys::RunOptions options;
    options.withheld.clear();
    options.input = sys::Stream::null();
    options.output = sys::Stream::appendTo(log);
    options.errors = sys::Stream::appendTo(log);
    options.workingDirectory = workdir;
    options.account = account;
    sys::Child child;
    if (!child.start(argv, options)) throw std::runtime_error("cannot start " + argv.at(0) + ": " + child.error());
    const int status = child.waitForExit();
    // A server it started leads a group of its own and is not ours to end.
    child.release();
    return status >= 128 ? -1 : status;
}

}  // namespace testsupport
