#pragma once

#include <functional>
#include <string>
#include <vector>

class TForm1;

// The update run over several companies at once: the run of
// TForm1::actualizeazaVersiunea, with the same lines in the same memos in
// the same order, but up to `jobs` companies passed at the same time.
namespace app {

// A company being passed, for the progress line.
struct CompanyInProgress {
    int number;  // its place in the list, from 1
    std::string entry;
    int done, total;      // rows
    std::string waiting;  // what its pass waits for (another session's locks), "" when nothing
};
using FleetProgress = std::function<void(const std::vector<CompanyInProgress>& active, int companies)>;

// Runs on the main thread: the legacy step first, alone; then the list's
// companies (only those named in `only`, when not empty), each passed on a
// thread and a connection of its own ("baza#<place>") into buffers of its
// own, whose lines reach the window's memos (report, status, rows that did
// not take effect) once every earlier company's have. `progress` is called
// a few times a second. An error of a pass is raised after the lines before
// it, as the serial run raises it; form.oprireCeruta stops every pass under
// way and names the first company not done as interrupted, as the serial run
// does. In both cases the companies already under way are finished (or
// stopped) first, and their lines are dropped.
void actualizeazaFirmele(TForm1& form, const std::vector<std::string>& only, int jobs, const FleetProgress& progress);

}  // namespace app
