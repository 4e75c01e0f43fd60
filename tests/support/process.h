#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/system.h"

namespace testsupport {

// The account that owns and runs the cluster when the test program runs as
// root (the server refuses to run as root).
using Account = sys::RunOptions::Account;

// Runs argv[0] with the arguments, in `workdir`, as `account` when given,
// with standard input from /dev/null and standard output and error appended
// to `log`. No descriptor of the test program is passed on, so that a server
// started this way holds none of them. Gives the exit status (-1 when it
// did not exit normally).
int runProcess(const std::vector<std::string>& argv, const std::filesystem::path& workdir,
               const std::filesystem::path& log, const std::optional<Account>& account);

}  // namespace testsupport
