#pragma once

#include <string>
#include <vector>

#include "platform/ui/signal.h"

namespace ui {

// The line list of a memo. An entry may hold CR LF pairs; it then shows as
// several lines, and a front end splits it when it renders.
class Strings {
public:
    void Add(std::string line);
    void Clear();
    // The lines added since the last Clear, kept or not.
    int Count() const { return count_; }
    const std::string& operator[](int i) const { return lines_.at(static_cast<std::size_t>(i)); }
    const std::vector<std::string>& lines() const { return lines_; }
    // All entries joined with CR LF, as the platform's Text property gives them.
    std::string Text() const;

    Signal<const std::string&> added;
    Signal<> cleared;
    // Set for a memo's lines: they change on the window thread only.
    bool windowThreadOnly = false;
    // Cleared by a front end that shows each line as it is added and never
    // reads one back (the console): lines are counted and announced, not
    // kept, so that a run over a thousand companies does not hold every
    // line of its report and every text of its rows without effect.
    bool keepsLines = true;

private:
    std::vector<std::string> lines_;
    int count_ = 0;
};

// Splits a text at CR LF (and at a lone LF or CR) into display lines.
std::vector<std::string> splitDisplayLines(const std::string& text);

}  // namespace ui
