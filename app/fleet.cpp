// The update run over several companies at once. Each company is passed on a
// thread of its own, over a connection of its own, into buffers of its own;
// the main thread alone touches the windows, and adds a company's lines to
// them once every earlier company's lines are there, so that the memos read
// as the serial run's.
#include "app/fleet.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/texts.h"
#include "app/windows.h"
#include "companies/naming.h"
#include "engine/company_connection.h"
#include "engine/statement_log.h"
#include "platform/db/database.h"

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

}  // namespace

void actualizeazaFirmele(TForm1& form, const std::vector<std::string>& only, int jobs, const FleetProgress& progress) {
    if (!form.pasulBazeiVechi()) return;
    form.bazaDB.Close();
    std::vector<std::string> entries;
    for (const std::string& entry : form.bazaCB.Items())
        if (only.empty() || std::find(only.begin(), only.end(), entry) != only.end()) entries.push_back(entry);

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
    std::vector<std::unique_ptr<CompanyJob>> companies;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        companies.push_back(std::make_unique<CompanyJob>());
        companies.back()->entry = entries[i];
        companies.back()->number = static_cast<int>(i + 1);
    }

    std::mutex mutex;
    std::condition_variable finishedOne;
    std::size_t next = 0, reported = 0;
    int running = 0;
    std::optional<std::string> error;  // a pass raised it: the serial run would end there
    auto lastProgress = std::chrono::steady_clock::time_point{};
    {
        Workers workers;
        while (reported < companies.size()) {
            {
                std::unique_lock lock(mutex);
                while (!error && running < jobs && next < companies.size()) {
                    CompanyJob& job = *companies[next++];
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
                if (error && running == 0) break;
                finishedOne.wait_for(lock, std::chrono::milliseconds(100),
                                     [&] { return reported < companies.size() && companies[reported]->finished; });
            }
            const auto now = std::chrono::steady_clock::now();
            if (progress && now - lastProgress >= std::chrono::milliseconds(200)) {
                lastProgress = now;
                std::vector<CompanyInProgress> active;
                for (const auto& job : companies)
                    if (job->started && !job->finished)
                        active.push_back({job->number, job->entry, job->done, job->total});
                progress(active, static_cast<int>(companies.size()));
            }
            // Every finished company whose predecessors are all reported.
            while (!error && reported < companies.size() && companies[reported]->finished) {
                const CompanyJob& job = *companies[reported++];
                if (job.connection.opened) {
                    status.Lines.Add(texts::statusStarting(job.entry));
                    form.executateMM.Lines.Add(texts::companyStarting(job.entry));
                    for (const std::string& line : job.report) form.executateMM.Lines.Add(line);
                    for (const std::string& text : job.notApplied) form.mesajeMM.Lines.Add(text);
                    if (job.exception) {
                        error = job.exception;
                        break;
                    }
                    status.Lines.Add(texts::companyUpdated(job.entry));
                    form.executateMM.Lines.Add(texts::companyUpdated(job.entry));
                } else if (job.exception) {
                    error = job.exception;
                    break;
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
    if (error) throw std::runtime_error(*error);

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
}

}  // namespace app
