/*
 * Puts the command-line user and the password found for it into the main window's fields. The
 * password is read once, from standard input, PGPASSWORD or a hidden terminal prompt, and is empty
 * when none of these gives one.
 */
#include "app/credentials.h"

#include <cstdlib>
#include <iostream>

#include "app/form1.h"
#include "app/texts.h"
#include "platform/system/system.h"

namespace app {

namespace {

// getline keeps the '\r' of a CRLF line, so "secret\r\n" gives "secret".
std::string withoutCarriageReturn(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

std::string readPassword(const Options& options, const std::string& user) {
    if (options.passwordFromStdin) {
        // On a terminal the line is typed by a person: asked for, not echoed.
        if (sys::inputIsTerminal()) return sys::promptHidden(texts::passwordPrompt(user));
        std::string line;
        std::getline(std::cin, line);
        return withoutCarriageReturn(line);
    }
    if (std::optional<std::string> value = sys::environmentVariable("PGPASSWORD")) return *value;
    if (sys::inputIsTerminal()) return sys::promptHidden(texts::passwordPrompt(user));
    return {};
}

void applyCredentials(TForm1& form, const Options& options) {
    if (!options.user) return;
    form.utilizatorEB.SetText(*options.user);
    form.parolaNouaEB.SetText(readPassword(options, *options.user));
}

}  // namespace app
