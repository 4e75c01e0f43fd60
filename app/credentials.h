#pragma once

#include <string>

#include "app/commands.h"

class TForm1;

// The administrator credentials given on the command line, for the update run
// and the backup alike.
namespace app {

// The password for `user`: the first line of standard input with
// --password-stdin, else PGPASSWORD, else, when standard input is a
// terminal, what is typed at a prompt on it with echo off; else empty.
std::string readPassword(const Options& options, const std::string& user);

// With --user, fills the main window's credential fields as the user would
// after a failure, so that the run connects with them from its first
// company on; without it the fields stay empty and the run uses the default
// administrator.
void applyCredentials(TForm1& form, const Options& options);

}  // namespace app
