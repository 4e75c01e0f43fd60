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
#include <exception>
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
#include "engine/texts.h"
#include "app/run_log.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

namespace app {

namespace {
// What every company's pass shares; read-only while the workers run.
struct RunInputs {
    db::ParamList params;  // the main connection's parameter lines
    engine::Credentials credentials;
    std::string label;
    const std::vector<std::string_view>& statements;
    engine::LoopMode loop;
    const std::atomic<bool>* stop;  // the run's stop: every pass under way ends at it
    // The connection reads its data source from the registry store: one
    // worker at a time does so.
    std::mutex connecting;
};

// One company: filled by its worker, read by the main thread once `finished`.
struct CompanyJob {
    std::string entry;
    int number = 0;  // its place in the list, from 1
    engine::ConnectResult connection;
    std::string dataSource;                      // the one that opened
    std::vector<std::string> report;             // the engine's lines
    std::vector<engine::RowFailure> notApplied;  // the rows that did not take effect
    engine::PassOutcome outcome = engine::PassOutcome::Completed;
    std::vector<engine::Session> holders;  // when the pass lock was held elsewhere
    std::exception_ptr exception;          // what left the pass, as it left it
    std::atomic<int> done{0}, total{0};
    // What the pass waits for (another session's locks), "" when it does not.
    mutable std::mutex waitingMutex;
    std::string waiting;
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
    job.dataSource = connection.Params.Values("ODBC DSN");
    engine::Pass pass{connection,
                      inputs.label,
                      inputs.statements,
                      [&job](const std::string& line) { job.report.push_back(line); },
                      [&job](const engine::RowFailure& row) { job.notApplied.push_back(row); },
                      [&job](int done, int total) {
                          job.total = total;
                          job.done = done;
                      },
                      inputs.loop,
                      [&job](const std::vector<engine::Session>& holders) { job.holders = holders; },
                      [&job](const std::string& what) {
                          const std::lock_guard lock(job.waitingMutex);
                          job.waiting = what;
                      },
                      inputs.stop,
                      [&list = inputs.statements](std::size_t i) { return scriptRowNumber(i, list[i]); },
                      {}};
    job.outcome = engine::actualizeazaBaza(pass, job.entry);
    connection.Close();
}

// An error of the pass (the log statements' errors end it) goes to the main
// thread, which reports it where the serial run would have: nothing may
// leave a worker.
void passCompany(CompanyJob& job, RunInputs& inputs) {
    try {
        passOn(job, inputs);
    } catch (...) {
        job.exception = std::current_exception();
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

// A stopped run names the company it stopped at and reports nothing more,
// as actualizeazaVersiunea does.
void interrupted(TForm1& form, const std::string& entry) {
    statusUpdateFM->statusUpdateMM.Lines.Add(texts::companyInterrupted(entry));
    form.executateMM.Lines.Add(texts::companyInterrupted(entry));
    form.succesToateFirmele = false;
    form.Panel1.SetVisible(true);
    form.updateFinalizat = true;
}

// What a company under way did, for the run log alone.
void journalOnly(RunJournal& journal, const CompanyJob& job, std::size_t rows) {
    journal.companyStarted(job.entry, companies::identityOf(job.entry).database);
    if (!job.connection.opened) {
        if (!job.exception) journal.connectFailed(job.connection);
        journal.companyEnded(false);
        return;
    }
    journal.connected(job.dataSource);
    for (const engine::RowFailure& row : job.notApplied) journal.rowNotApplied(row);
    if (job.exception) {
        try {
            std::rethrow_exception(job.exception);
        } catch (const std::exception& failure) {
            journal.passFailed(failure);
            return;
        } catch (...) {
        }
        journal.companyEnded(false);
        return;
    }
    journal.passEnded(job.outcome, rows);
    journal.companyEnded(job.outcome == engine::PassOutcome::Completed ||
                         job.outcome == engine::PassOutcome::AlreadyDone);
}

}  // namespace

void actualizeazaFirmele(TForm1& form, const std::vector<std::string>& only, int jobs, const FleetProgress& progress) {
    const JournaledRun journaled(form.jurnal, form.versiuneUpdateLL.Caption());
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
                     &form.oprireCeruta,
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
    // The serial run ends at a pass's error, and at a stop; what the
    // companies under way then did is not reported, as the serial run would
    // not have started them.
    std::exception_ptr error;
    bool ended = false;
    auto lastProgress = std::chrono::steady_clock::time_point{};
    {
        Workers workers;
        while (!ended && reported < companies.size()) {
            {
                std::unique_lock lock(mutex);
                while (!error && !form.oprireCeruta && running < jobs && next < companies.size()) {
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
                for (const auto& job : companies) {
                    if (!job->started || job->finished) continue;
                    const std::lock_guard waitingLock(job->waitingMutex);
                    active.push_back({job->number, job->entry, job->done, job->total, job->waiting});
                }
                progress(active, static_cast<int>(companies.size()));
            }
            // Every finished company whose predecessors are all reported; a
            // stop names the first company not finished as the serial run
            // names the one it stopped at.
            while (!error && !ended && reported < companies.size()) {
                CompanyJob& job = *companies[reported];
                if (!job.finished) {
                    if (form.oprireCeruta && !job.started) {
                        interrupted(form, job.entry);
                        ended = true;
                    }
                    break;
                }
                ++reported;
                // The serial run's steps for this company, in its order.
                form.jurnal.companyStarted(job.entry, companies::identityOf(job.entry).database);
                form.ultimaConectare = job.connection;
                bool updated = false;
                if (job.connection.opened) {
                    form.jurnal.connected(job.dataSource);
                    status.Lines.Add(texts::statusStarting(job.entry));
                    form.executateMM.Lines.Add(texts::companyStarting(job.entry));
                    for (const std::string& line : job.report) form.executateMM.Lines.Add(line);
                    for (const engine::RowFailure& row : job.notApplied) {
                        form.mesajeMM.Lines.Add(std::string(row.text));
                        form.jurnal.rowNotApplied(row);
                    }
                    form.ultimaTrecere = job.outcome;
                    form.sesiuniBlocare = job.holders;
                    bool connectionLost = false;
                    if (job.exception) {
                        try {
                            std::rethrow_exception(job.exception);
                        } catch (const db::ConnectionLost& lost) {
                            // A lost connection fails this company, not the run.
                            form.jurnal.connectionLost(lost);
                            form.executateMM.Lines.Add(texts::connectionLost(job.entry));
                            connectionLost = true;
                        } catch (const db::EnvironmentError& fault) {
                            // So does any other fault of the environment.
                            form.jurnal.passFailed(fault);
                            form.executateMM.Lines.Add(texts::passEndedByFault(job.entry));
                            connectionLost = true;
                        } catch (const std::exception& other) {
                            form.jurnal.passFailed(other);
                            error = job.exception;
                        } catch (...) {
                            error = job.exception;
                        }
                        if (error) break;
                    } else {
                        form.jurnal.passEnded(job.outcome, inputs.statements.size());
                    }
                    if (job.outcome == engine::PassOutcome::Interrupted) {
                        interrupted(form, job.entry);
                        ended = true;
                        break;
                    }
                    updated = !connectionLost && job.outcome != engine::PassOutcome::LockedElsewhere;
                    if (!updated && !connectionLost) {
                        const std::string holders = engine::texts::describeSessions(job.holders);
                        form.executateMM.Lines.Add(texts::passInProgressElsewhere(job.entry, holders));
                        form.jurnal.lockedElsewhere(holders);
                    }
                } else if (job.exception) {
                    error = job.exception;
                    break;
                } else {
                    form.executateMM.Lines.Add(texts::connectionFailed(job.entry));
                    form.jurnal.connectFailed(job.connection);
                    form.arataDateAdministrator();
                }
                if (updated) {
                    status.Lines.Add(texts::companyUpdated(job.entry));
                    form.executateMM.Lines.Add(texts::companyUpdated(job.entry));
                } else {
                    status.Lines.Add(texts::companyNotUpdated(job.entry));
                    form.executateMM.Lines.Add(texts::companyNotUpdated(job.entry));
                    form.succesToateFirmele = false;
                    firmeEsuate += "\r\n" + job.entry;
                }
                form.jurnal.companyEnded(updated);
            }
        }
    }
    if (error) {
        // The report ends at the error, as the serial run's does; companies
        // later in the list that were already under way ran on meanwhile,
        // and the run log says what they did.
        for (std::size_t k = reported; k < companies.size(); ++k) {
            const CompanyJob& job = *companies[k];
            if (job.started && job.finished) journalOnly(form.jurnal, job, inputs.statements.size());
        }
        std::rethrow_exception(error);
    }
    if (ended) return;
    if (form.bazaCB.Count() == 0) form.jurnal.registerEmpty();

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
