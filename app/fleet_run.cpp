// The update run on a terminal over several companies at once. Each company
// is passed on a thread of its own, over a connection of its own, into
// buffers of its own; the main thread alone touches the windows, and adds a
// company's lines to them once every earlier company's lines are there, so
// that the report reads as the serial run's.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "app/console/console_frontend.h"
#include "app/texts.h"
#include "app/windows.h"
#include "companies/naming.h"
#include "engine/company_connection.h"
#include "engine/statement_log.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"

namespace app {

namespace {

// What every company's pass shares; read-only while the workers run.
struct RunInputs {
    db::ParamList params;  // the main connection's parameter lines
    engine::Credentials credentials;
    std::string label;
    const std::vector<std::string_view>& statements;
    engine::LoopMode loop;
    // The connection reads its data source from the registry store: one
    // worker at a time does so.
    std::mutex connecting;
};

// One company: filled by its worker, read by the main thread once `finished`.
struct CompanyJob {
    std::string entry;
    int number = 0;  // its place in the list, from 1
    engine::ConnectResult connection;
    std::vector<std::string> report;      // the engine's lines
    std::vector<std::string> notApplied;  // the rows that did not take effect
    std::optional<std::string> exception;
    std::atomic<int> done{0}, total{0};
    std::atomic<bool> started{false}, finished{false};
};

void passOn(CompanyJob& job, RunInputs& inputs) {
    db::Database connection;
    connection.SetDatabaseName(std::string(TForm1::kConnectionName) + "#" + std::to_string(job.number));
    connection.Params = inputs.params;
    const companies::Identity company = companies::identityOf(job.entry);
    connection.Params.Delete(0);
    connection.Params.Insert(0, "DATABASE NAME=" + company.database);
    connection.Params.Set(1, "ODBC DSN=" + company.dataSource);
    {
        const std::lock_guard lock(inputs.connecting);
        job.connection = engine::deschideConexiunea(connection, inputs.credentials);
    }
    if (!job.connection.opened) return;
    engine::Pass pass{connection,
                      inputs.label,
                      inputs.statements,
                      [&job](const std::string& line) { job.report.push_back(line); },
                      [&job](const engine::RowFailure& row) { job.notApplied.emplace_back(row.text); },
                      [&job](int done, int total) {
                          job.total = total;
                          job.done = done;
                      },
                      inputs.loop};
    engine::actualizeazaBaza(pass, job.entry);
    connection.Close();
}

// An error of the pass (the log statements' errors end it) goes to the main
// thread, which reports it where the serial run would have: nothing may
// leave a worker.
void passCompany(CompanyJob& job, RunInputs& inputs) {
    try {
        passOn(job, inputs);
    } catch (const std::exception& error) {
        job.exception = error.what();
    }
}

// The workers, joined on every way out.
class Workers {
public:
    ~Workers() {
        for (std::thread& t : threads_) t.join();
    }
    void start(std::function<void()> work) { threads_.emplace_back(std::move(work)); }

private:
    std::vector<std::thread> threads_;
};

// One progress line on standard error for every company in progress.
class FleetProgress {
public:
    explicit FleetProgress(std::ostream& err) : err_(err), interactive_(isatty(STDERR_FILENO) == 1) {}
    ~FleetProgress() { clear(); }

    void show(const std::vector<std::unique_ptr<CompanyJob>>& jobs) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < (interactive_ ? std::chrono::milliseconds(200) : std::chrono::milliseconds(2000))) return;
        std::string text;
        for (const auto& job : jobs) {
            if (!job->started || job->finished) continue;
            const int done = job->done, total = job->total;
            if (!text.empty()) text += " | ";
            text += "Firma " + std::to_string(job->number) + " din " + std::to_string(jobs.size()) + ": " + job->entry +
                    "  " + std::to_string(done) + "/" + std::to_string(total) + " (" +
                    std::to_string(total > 0 ? 100LL * done / total : 0) + "%)";
        }
        if (text.empty()) return;
        last_ = now;
        if (interactive_) {
            err_ << '\r' << text << "\033[K";
            shown_ = true;
        } else {
            err_ << text << '\n';
        }
        err_.flush();
    }
    // Before a line of the report, on a terminal.
    void clear() {
        if (!shown_) return;
        err_ << "\r\033[K";
        err_.flush();
        shown_ = false;
    }

private:
    std::ostream& err_;
    bool interactive_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

int runFleet(const Options& options) {
    consolefront::ConsoleApplication app(std::cout, std::cerr);
    Windows<> windows;
    TForm1& form = windows.form1;
    app.echo(form.executateMM);
    ui::dispatch([&] { form.Shown(); });
    // The entries are checked before anything changes.
    if (!selectEntries(form.bazaCB.Items(), options.only)) return 2;

    bool legacyDone = false;
    ui::dispatch([&] { legacyDone = form.pasulBazeiVechi(); });
    form.bazaDB.Close();
    if (!legacyDone) {
        ui::dispatch([&] { form.Close(); });
        return 1;
    }
    std::vector<std::string> entries = form.bazaCB.Items();
    if (!options.only.empty()) {
        std::vector<std::string> chosen;
        for (const std::string& entry : entries)
            if (std::find(options.only.begin(), options.only.end(), entry) != options.only.end())
                chosen.push_back(entry);
        entries = std::move(chosen);
    }

    // The run's own beginning, as actualizeazaVersiunea writes it.
    form.updateFinalizat = false;
    form.succesToateFirmele = true;
    ui::Memo& status = statusUpdateFM->statusUpdateMM;
    status.Lines.Clear();
    form.executateMM.Lines.Clear();
    form.executateMM.Lines.Add(texts::kRunIntro);
    std::string firmeEsuate;

    utilityFM->construiesteFrazeUpgrade();
    RunInputs inputs{form.bazaDB.Params,
                     form.credentialeTastate(),
                     form.versiuneUpdateLL.Caption(),
                     utilityFM->listaFraze,
                     form.loopMode,
                     {}};
    std::vector<std::unique_ptr<CompanyJob>> jobs;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        jobs.push_back(std::make_unique<CompanyJob>());
        jobs.back()->entry = entries[i];
        jobs.back()->number = static_cast<int>(i + 1);
    }

    std::mutex mutex;
    std::condition_variable finishedOne;
    FleetProgress progress(std::cerr);
    std::size_t next = 0, reported = 0;
    int running = 0;
    bool stopped = false;  // a pass raised an error: the serial run would end there
    {
        Workers workers;
        while (reported < jobs.size()) {
            {
                std::unique_lock lock(mutex);
                while (!stopped && running < options.jobs && next < jobs.size()) {
                    CompanyJob& job = *jobs[next++];
                    ++running;
                    job.started = true;
                    workers.start([&job, &inputs, &mutex, &finishedOne, &running] {
                        passCompany(job, inputs);
                        const std::lock_guard done(mutex);
                        job.finished = true;
                        --running;
                        finishedOne.notify_all();
                    });
                }
                if (stopped && running == 0) break;
                finishedOne.wait_for(lock, std::chrono::milliseconds(100),
                                     [&] { return reported < jobs.size() && jobs[reported]->finished; });
            }
            progress.show(jobs);
            // Every finished company whose predecessors are all reported.
            while (!stopped && reported < jobs.size() && jobs[reported]->finished) {
                const CompanyJob& job = *jobs[reported++];
                progress.clear();
                if (job.exception && !job.connection.opened) {
                    ui::application().ShowException(std::runtime_error(*job.exception));
                    stopped = true;
                    break;
                }
                if (job.connection.opened) {
                    status.Lines.Add(texts::statusStarting(job.entry));
                    form.executateMM.Lines.Add(texts::companyStarting(job.entry));
                    for (const std::string& line : job.report) form.executateMM.Lines.Add(line);
                    for (const std::string& text : job.notApplied) form.mesajeMM.Lines.Add(text);
                    if (job.exception) {
                        // As the serial run's error ends it: shown, and nothing after it reported.
                        ui::application().ShowException(std::runtime_error(*job.exception));
                        stopped = true;
                        break;
                    }
                    status.Lines.Add(texts::companyUpdated(job.entry));
                    form.executateMM.Lines.Add(texts::companyUpdated(job.entry));
                } else {
                    form.ultimaConectare = job.connection;
                    form.executateMM.Lines.Add(texts::connectionFailed(job.entry));
                    form.arataDateAdministrator();
                    status.Lines.Add(texts::companyNotUpdated(job.entry));
                    form.executateMM.Lines.Add(texts::companyNotUpdated(job.entry));
                    form.succesToateFirmele = false;
                    firmeEsuate += "\r\n" + job.entry;
                }
            }
        }
    }
    progress.clear();
    if (stopped) {
        ui::dispatch([&] { form.Close(); });
        return 1;
    }

    // The run's own end, as actualizeazaVersiunea writes it.
    form.Panel1.SetVisible(!form.succesToateFirmele);
    if (form.succesToateFirmele) {
        form.Timer1.SetEnabled(true);
        form.executateMM.Lines.Add(texts::kAllUpdated);
        form.executateMM.Lines.Add(texts::closingIn(form.Timer1.interval / 1000));
    } else {
        form.executateMM.Lines.Add(texts::kUpdateError);
        form.executateMM.Lines.Add(texts::kFailedHeading);
        form.executateMM.Lines.Add(firmeEsuate);
    }
    form.updateFinalizat = true;
    const bool updated = form.succesToateFirmele;
    // No ten-second wait on a terminal: the window would close by itself.
    ui::dispatch([&] { form.Close(); });
    return updated ? 0 : 1;
}

}  // namespace app
