#include "tests/support/watchdog.h"

#include <stdexcept>
#include <string>

#include "platform/system/system.h"

namespace testsupport {
namespace {

// Reads its standard input to the end: the write end of that pipe lives
// only in the test program, so the end comes when the program is gone.
// SIGQUIT is the server's immediate shutdown.
constexpr const char* kScript = R"sh(
cat >/dev/null
pidfile="$2/postmaster.pid"
if [ -f "$pidfile" ]; then
  pid=$(head -n 1 "$pidfile")
  kill -QUIT "$pid" 2>/dev/null
  n=0
  while kill -0 "$pid" 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
fi
rm -rf "$1"
)sh";

}  // namespace

void startWatchdog(const std::filesystem::path& folder, const std::filesystem::path& dataDir) {
    sys::RunOptions options;
    options.withheld.clear();
    options.input = sys::Stream::pipe();
    options.output = sys::Stream::null();
    options.errors = sys::Stream::null();
    // A group of its own (every child has one), so that an interrupt meant
    // for the test program does not kill the watchdog before it has cleaned up.
    sys::Child watchdog;
    if (!watchdog.start({"/bin/sh", "-c", kScript, "sh", folder.string(), dataDir.string()}, options))
        throw std::runtime_error("cannot start the cluster watchdog: " + watchdog.error());
    // Its input's write end stays open, unused, for the rest of the program's life.
    watchdog.release();
}

}  // namespace testsupport
