#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/components.h"

namespace consolefront {

// A progress line on standard error: on a terminal one line that rewrites
// itself, at most every `terminalEvery`; in a log a line every `logEvery`.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, std::chrono::milliseconds terminalEvery, std::chrono::milliseconds logEvery);
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // An empty text shows nothing; `force` shows it however recent the last.
    void show(const std::string& text, bool force = false);
    // Takes the line away before other output, on a terminal.
    void clear();

private:
    std::ostream& err_;
    bool interactive_;
    std::chrono::milliseconds terminalEvery_, logEvery_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// The component model on a terminal: report memos print their lines to
// standard output as they are added, message boxes go to standard error as
// "Caption: text", progress shows on standard error a few times a second.
class ConsoleApplication : public ui::Application {
public:
    ConsoleApplication(std::ostream& out, std::ostream& err);
    ~ConsoleApplication() override;
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    int ShowModal(ui::Form& form) override;

    // Prints every line added to the memo from now on.
    void echo(ui::Memo& memo);
    // Prints every line added to the memo from now on to standard error.
    void echoToErrors(ui::Memo& memo);
    // Prints a text (CR LF pairs as line ends) to standard output or standard error.
    void print(const std::string& text, bool toErrors = false);
    // True when standard output and standard error are one file (a
    // terminal, or both redirected to one log).
    static bool outputsShared();
    // Shows a progress line built from a label and a progress bar.
    void showProgress(ui::Label& label, ui::ProgressBar& bar);
    // A line of its own on standard error (a wait the run reports).
    void status(const std::string& line);

private:
    void printProgress(const std::string& label, int position, int max, bool force);
    void endProgressLine() { progress_.clear(); }

    std::ostream& out_;
    std::ostream& err_;
    ProgressLine progress_;
};

}  // namespace consolefront
