/*
 * Implements the memo's line list: Add and Clear keep the count and fire added or cleared. With
 * keepsLines off, lines are counted and announced but not stored. splitDisplayLines gives the
 * lines a front end draws for one entry.
 */
#include "platform/ui/strings.h"

#include "platform/ui/application.h"

namespace ui {

void Strings::Add(std::string line) {
    if (windowThreadOnly) requireWindowThread("a memo");
    ++count_;
    if (!keepsLines) {
        added.fire(line);
        return;
    }
    lines_.push_back(std::move(line));
    added.fire(lines_.back());
}

void Strings::Clear() {
    if (windowThreadOnly) requireWindowThread("a memo");
    lines_.clear();
    count_ = 0;
    cleared.fire();
}

std::string Strings::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> splitDisplayLines(const std::string& text) {
    // Starting with one empty line means "" gives one empty line and "a\r\nb\n" gives "a", "b",
    // ""; a CR LF pair is a single break.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

}  // namespace ui
