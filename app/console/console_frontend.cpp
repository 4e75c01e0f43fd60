/*
 * Carries the UI component model over to a terminal. Message boxes, memo lines and status lines
 * are written to standard output or standard error. Progress-bar changes become a throttled
 * progress line on standard error. Every other kind of output first calls endProgressLine, so a
 * progress line that rewrites itself is erased before other text is printed and never mixes with
 * it.
 */
#include "app/console/console_frontend.h"

#include <ostream>

#include "platform/system/system.h"
#include "platform/ui/strings.h"


namespace consolefront {

ProgressLine::ProgressLine(std::ostream& err, std::chrono::milliseconds terminalEvery,
                           std::chrono::milliseconds logEvery)
    : err_(err), interactive_(sys::errorsAreTerminal()), terminalEvery_(terminalEvery), logEvery_(logEvery) {}

void ProgressLine::show(const std::string& text, bool force) {
    if (text.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    // The throttle interval depends on whether standard error is a terminal. With a 200 ms
    // interval, a call 150 ms after the last shown text is dropped unless forced.
    if (!force && now - last_ < (interactive_ ? terminalEvery_ : logEvery_)) return;
    last_ = now;
    if (interactive_) {
        // A carriage return goes back to the start of the line, and ESC[K erases what is left of
        // it, so a shorter text leaves no tail of the previous one. shown_ tells clear() there is
        // something to erase.
        err_ << '\r' << text << "\033[K";
        shown_ = true;
    } else {
        // In a log nothing is rewritten: each shown text is a line of its own.
        err_ << text << '\n';
    }
    err_.flush();
}

void ProgressLine::clear() {
    if (!shown_) return;
    err_ << "\r\033[K";
    err_.flush();
    shown_ = false;
}

// A terminal gets a line that updates itself; a log gets a line now and then.
ConsoleApplication::ConsoleApplication(std::ostream& out, std::ostream& err)
    : out_(out), err_(err), progress_(err, std::chrono::milliseconds(200), std::chrono::milliseconds(2000)) {
    // Registered so that ui::application() calls, such as message boxes, reach this console until
    // the destructor unregisters it.
    ui::setApplication(this);
}

ConsoleApplication::~ConsoleApplication() {
    endProgressLine();
    ui::setApplication(nullptr);
}

int ConsoleApplication::MessageBox(const std::string& text, const std::string& caption, int) {
    endProgressLine();
    std::vector<std::string> lines = ui::splitDisplayLines(text);
    // Only the first display line carries the caption prefix. The flags are ignored, and the
    // result is 1 either way.
    err_ << caption << ": " << lines.front() << '\n';
    for (std::size_t i = 1; i < lines.size(); ++i) err_ << lines[i] << '\n';
    err_.flush();
    return 1;
}

int ConsoleApplication::ShowModal(ui::Form&) { return 0; }

void ConsoleApplication::echo(ui::Memo& memo) {
    memo.Lines.added.connect([this](const std::string& line) {
        endProgressLine();
        for (const std::string& l : ui::splitDisplayLines(line)) out_ << l << '\n';
        out_.flush();
    });
}

void ConsoleApplication::echoToErrors(ui::Memo& memo) {
    memo.Lines.added.connect([this](const std::string& line) {
        endProgressLine();
        for (const std::string& l : ui::splitDisplayLines(line)) err_ << l << '\n';
        err_.flush();
    });
}

void ConsoleApplication::print(const std::string& text, bool toErrors) {
    endProgressLine();
    std::ostream& stream = toErrors ? err_ : out_;
    for (const std::string& l : ui::splitDisplayLines(text)) stream << l << '\n';
    stream.flush();
}

bool ConsoleApplication::outputsShared() { return sys::outputsShared(); }

void ConsoleApplication::showProgress(ui::Label& label, ui::ProgressBar& bar) {
    bar.changed.connect([this, &label, &bar] {
        // Forced once the bar reaches its maximum, so the final count shows however recent the
        // last update was.
        printProgress(label.Caption(), bar.Position(), bar.Max(), bar.Position() == bar.Max());
    });
}

void ConsoleApplication::status(const std::string& line) {
    endProgressLine();
    err_ << line << '\n';
    err_.flush();
}

void ConsoleApplication::printProgress(const std::string& label, int position, int max, bool force) {
    if (position == 0) return;
    // The 64-bit product avoids int overflow. For example, 37 of 120 gives 30%, and a maximum of
    // zero gives 0%.
    const int percent = max > 0 ? static_cast<int>(100LL * position / max) : 0;
    progress_.show(
        label + "  " + std::to_string(position) + "/" + std::to_string(max) + " (" + std::to_string(percent) + "%)",
        force);
}

}  // namespace consolefront
