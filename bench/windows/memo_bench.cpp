// The report memo on the system's own controls: a company's rows needing
// attention added one posted task per line, and the same lines added by one
// task, side by side in one run. Prints both times and their ratio.
//
//   memo_bench.exe [LINES]     (default 1500; under Wine it needs a display)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/win32/win32_frontend.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

namespace {

// As narrow as the details area, so that long lines wrap.
class DetailsForm : public ui::Form {
public:
    DetailsForm() : ui::Form("bench", "Detalii", ui::Font{"MS Sans Serif", -11, false, ui::kNavy}) {
        clientWidth = 500;
        clientHeight = 200;
        details.align = ui::Align::Client;
        details.wordWrap = true;
        details.readOnly = true;
    }
    ui::Memo details{"details", this};
};

std::string line(int i) {
    return "Verificare pentru RO7101, randul " + std::to_string(i) +
           ": relation \"tipdoc\" does not exist [SQLSTATE 42P01]; textul: INSERT INTO tipdoc(tipdoc, descrtipdoc) "
           "VALUES ('C', 'Chitanta')";
}

// Milliseconds until every task posted by `post` has run.
template <typename Post>
long long timed(win32front::Win32Application& app, DetailsForm& form, Post post) {
    form.details.Lines.Clear();
    bool ended = false;
    const auto start = std::chrono::steady_clock::now();
    post();
    app.Post([&] { ended = true; });
    app.RunLocalLoop([&] { return ended; });
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1500;
    win32front::Win32Application app;
    DetailsForm form;
    app.showMain(form);
    const long long oneByOne = timed(app, form, [&] {
        for (int i = 0; i < lines; ++i) app.Post([&form, i] { form.details.Lines.Add(line(i)); });
    });
    const long long together = timed(app, form, [&] {
        app.Post([&form, lines] {
            for (int i = 0; i < lines; ++i) form.details.Lines.Add(line(i));
        });
    });
    std::printf("%d lines: a task per line %lld ms, one task %lld ms, ratio %.1f\n", lines, oneByOne, together,
                together > 0 ? static_cast<double>(oneByOne) / static_cast<double>(together) : 0.0);
    return 0;
}
