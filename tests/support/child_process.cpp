/*
 * Wraps a sys::Child whose standard input and output are pipes. Each failure to start, write or
 * read a line becomes a std::runtime_error.
 */
#include "tests/support/child_process.h"

#include <stdexcept>

namespace testsupport {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    sys::RunOptions options;
    options.input = sys::Stream::pipe();
    options.output = sys::Stream::pipe();
    options.withheld.clear();
    options.endWithParent = true;
    // argv.at(0) is only evaluated for the message after start has failed.
    if (!child_.start(argv, options)) throw std::runtime_error("cannot start " + argv.at(0) + ": " + child_.error());
}

void ChildProcess::write(std::string_view text) {
    if (!child_.write(text)) throw std::runtime_error("the child process no longer reads its input");
}

std::string ChildProcess::readLine(std::chrono::milliseconds limit) {
    // An empty result covers both a timeout and the end of output, and the message cannot tell
    // them apart.
    if (auto line = child_.readLine(limit)) return *line;
    throw std::runtime_error("the child process wrote no line in time, or ended its output");
}

}  // namespace testsupport
