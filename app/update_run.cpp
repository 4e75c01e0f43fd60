// One update run: the legacy database first, then every company of the list
// in its sorted order. The run goes on a worker thread; the window thread
// shows what it reports, in the serial run's order whatever the number of
// companies passed at the same time.
#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <thread>

#include "app/company_list.h"
#include "app/company_step.h"
#include "app/form1.h"
#include "app/job_order.h"
#include "app/texts.h"
#include "app/windows.h"
#include "companies/company_register.h"
#include "companies/legacy_rename.h"
#include "companies/naming.h"
#include "engine/pass_watch.h"
#include "platform/ui/application.h"

namespace app {

namespace {

// A company of the run.
struct Slot {
    std::string entry, database;
    int number = 0;  // its place in the run, from 1
    JobCandidate job;  // its server and database for the choice of the next company
    bool started = false, finished = false;
    std::vector<ReportPiece> held;  // its report, while an earlier company's is not complete
    CompanyOutcome outcome;
    CompanyProgress progress;
    std::thread worker;  // its step's, with several jobs; joined once the step has finished
};

// The run on its worker thread: it starts the companies' steps (up to
// `jobs` at once, each on a thread and a connection of its own, at most
// `perServer` on one server (0: the jobs shared among the servers); with one
// job on this thread and the main connection) and hands their reports to
// the window thread in list order: a company's pieces go out as they come
// while every earlier company's report is complete, and wait otherwise.
class Run {
public:
    Run(TForm1& form, const RunInputs& inputs, int jobs, int perServer)
        : form_(form), inputs_(inputs), jobs_(std::max(jobs, 1)), perServer_(std::max(perServer, 0)) {}

    void run(const std::vector<std::string>& entries);

private:
    bool stopRequested() const { return inputs_.stop && inputs_.stop->load(); }
    void post(ReportPiece piece) {
        TForm1& form = form_;
        ui::application().Post([&form, piece = std::move(piece)] { piece(form); });
    }
    void emit(std::size_t k, ReportPiece piece);
    // Moves the head of the report past every complete company; under mutex_.
    void advance();
    // The next company to start, by the servers' caps and the rule of one
    // database; under mutex_.
    std::optional<std::size_t> nextToStart();
    void step(std::size_t k, db::Database& connection);
    void progressChanged(bool force);
    void showProgress();

    TForm1& form_;
    const RunInputs& inputs_;
    const int jobs_;
    const int perServer_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::mutex mutex_;
    std::condition_variable finishedOne_;
    std::size_t head_ = 0;  // the first company whose report is not complete
    int running_ = 0;
    bool ended_ = false;  // nothing more is reported: a stop ended the run
    std::atomic<bool> progressQueued_{false};
    std::atomic<Clock::rep> lastProgress_{0};
    std::string shownWaiting_;  // the window thread's
};

void Run::emit(std::size_t k, ReportPiece piece) {
    const std::lock_guard lock(mutex_);
    if (ended_) return;
    if (k == head_)
        post(std::move(piece));
    else
        slots_[k]->held.push_back(std::move(piece));
}

void Run::advance() {
    while (!ended_ && head_ < slots_.size()) {
        Slot& slot = *slots_[head_];
        if (!slot.finished) {
            // A stop names the first company not begun as the one it stopped at.
            if (!slot.started && stopRequested()) {
                post([entry = slot.entry](TForm1& form) { reportInterrupted(form, entry); });
                ended_ = true;
            }
            return;
        }
        if (slot.outcome.endsRun()) {
            ended_ = true;
            return;
        }
        // Its report is out: what it kept for it goes, so that a run's memory
        // does not grow with its companies.
        slot.outcome.rows.attention = {};
        slot.outcome.kept.attention = {};
        slot.outcome.holders = {};
        slot.outcome.connection.failures = {};
        if (++head_ == slots_.size()) return;
        for (ReportPiece& piece : slots_[head_]->held) post(std::move(piece));
        slots_[head_]->held = {};
    }
}

std::optional<std::size_t> Run::nextToStart() {
    std::vector<JobCandidate> candidates;
    candidates.reserve(slots_.size());
    for (const auto& slot : slots_) {
        JobCandidate c = slot->job;
        c.started = slot->started;
        c.finished = slot->finished;
        candidates.push_back(c);
    }
    return nextCompany(candidates, head_, jobs_, perServer_);
}

void Run::step(std::size_t k, db::Database& connection) {
    Slot& slot = *slots_[k];
    CompanyOutcome outcome = passCompany(
        form_, connection, inputs_, slot.entry, slot.progress, [this, k](ReportPiece piece) { emit(k, std::move(piece)); },
        [this](bool urgent) { progressChanged(urgent); });
    {
        const std::lock_guard lock(mutex_);
        slot.outcome = std::move(outcome);
        slot.finished = true;
        --running_;
        advance();
    }
    finishedOne_.notify_all();
    progressChanged(true);
}

void Run::progressChanged(bool force) {
    // The window is told a few times a second at most, and never has more
    // than one update waiting.
    const Clock::rep now = Clock::now().time_since_epoch().count();
    const auto every = std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(50)).count();
    if (!force && now - lastProgress_.load() < every) return;
    if (progressQueued_.exchange(true)) return;
    lastProgress_ = now;
    ui::application().Post([this] { showProgress(); });
}

void Run::showProgress() {
    progressQueued_ = false;
    std::vector<CompanyInProgress> active;
    const Clock::time_point now = Clock::now();
    {
        const std::lock_guard lock(mutex_);
        for (const auto& slot : slots_) {
            if (!slot->started || slot->finished) continue;
            const CompanyProgress& p = slot->progress;
            const std::lock_guard waitingLock(slot->progress.mutex);
            const Clock::time_point since = !p.waiting.empty() ? p.waitingSince : p.connectingSince;
            const long long seconds =
                p.waiting.empty() && p.connecting.empty()
                    ? 0
                    : std::chrono::duration_cast<std::chrono::seconds>(now - since).count();
            active.push_back({slot->number, slot->entry, p.done, p.total, p.waiting, p.connecting, seconds});
        }
    }
    const int companies = static_cast<int>(slots_.size());
    // The waits in full, with their time, above the progress line: a company
    // at a time names none, several name theirs.
    std::string waits;
    for (const CompanyInProgress& c : active) {
        const std::string& what = !c.waiting.empty() ? c.waiting : c.connecting;
        if (what.empty()) continue;
        if (!waits.empty()) waits += "\r\n";
        waits += (active.size() > 1 ? c.entry + ": " : std::string()) + texts::lasting(what, c.waitSeconds);
    }
    if (form_.asteptareLL.Caption() != waits) form_.asteptareLL.SetCaption(waits);
    form_.asteptareLL.SetVisible(!waits.empty() && form_.progresPanel.Visible());
    if (active.size() == 1) {
        const CompanyInProgress& c = active.front();
        const std::string caption =
            "Firma " + std::to_string(c.number) + " din " + std::to_string(companies) + ": " + c.entry;
        if (form_.progresLL.Caption() != caption) form_.progresLL.SetCaption(caption);
        if (form_.progresPB.Max() != c.total) form_.progresPB.SetRange(c.total);
        if (form_.progresPB.Position() != c.done) form_.progresPB.SetPosition(c.done);
        const std::string& what = !c.waiting.empty() ? c.waiting : c.connecting;
        if (jobs_ == 1 && what != shownWaiting_) {
            shownWaiting_ = what;
            if (form_.OnAsteptare) form_.OnAsteptare(what);
        }
    }
    if (active.empty() && !shownWaiting_.empty()) {
        // The wait ended with the pass, before the window was told.
        shownWaiting_.clear();
        if (form_.OnAsteptare) form_.OnAsteptare("");
    }
    if (form_.OnProgresFirme) form_.OnProgresFirme(active, companies);
}

void Run::run(const std::vector<std::string>& entries) {
    // The servers and databases by number; the serial run needs no server.
    std::map<std::string, int> servers, databases;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto slot = std::make_unique<Slot>();
        slot->entry = entries[i];
        slot->database = companies::identityOf(entries[i]).database;
        slot->number = static_cast<int>(i + 1);
        slot->job.database = databases.emplace(slot->database, static_cast<int>(databases.size())).first->second;
        if (jobs_ > 1)
            if (const std::optional<std::string> server = serverOf(entries[i]))
                slot->job.server = servers.emplace(*server, static_cast<int>(servers.size())).first->second;
        slots_.push_back(std::move(slot));
    }
    struct Join {
        std::vector<std::unique_ptr<Slot>>& slots;
        ~Join() {
            for (auto& slot : slots)
                if (slot->worker.joinable()) slot->worker.join();
        }
    } join{slots_};

    // Each step opens a connection of its own.
    if (jobs_ > 1) form_.bazaDB.Close();
    std::unique_lock lock(mutex_);
    while (true) {
        // A finished step's thread is joined at once: each one left until the
        // end kept its stack, 8 MB of address space and some of it resident,
        // so that a run over a thousand companies grew with every company.
        for (auto& slot : slots_)
            if (slot->finished && slot->worker.joinable()) {
                lock.unlock();
                slot->worker.join();
                lock.lock();
            }
        advance();
        if (ended_ || head_ == slots_.size()) {
            // The companies under way finish (or stop) before the run ends.
            if (running_ == 0) break;
            finishedOne_.wait(lock);
            continue;
        }
        while (!stopRequested()) {
            const std::optional<std::size_t> next = nextToStart();
            if (!next) break;
            const std::size_t k = *next;
            Slot& slot = *slots_[k];
            slot.started = true;
            ++running_;
            if (jobs_ == 1) {
                // The run with one job is the serial run: on this thread, over the main connection.
                lock.unlock();
                progressChanged(true);
                step(k, form_.bazaDB);
                lock.lock();
                break;
            }
            slot.worker = std::thread([this, k] {
                db::Database connection;
                connection.SetDatabaseName(std::string(TForm1::kConnectionName) + "#" + std::to_string(k + 1));
                connection.Params = form_.bazaDB.Params;
                step(k, connection);
            });
            progressChanged(true);
        }
        if (jobs_ == 1) continue;
        // A stop comes from a signal handler, which cannot notify: looked at
        // every 100 ms.
        finishedOne_.wait_for(lock, std::chrono::milliseconds(100));
    }
    lock.unlock();
    if (ended_) {
        // The report ends at the stop, as the serial run's does; companies
        // later in the list that were already under way ran on (or stopped)
        // meanwhile, and the run log says what they did.
        for (std::size_t k = head_ + 1; k < slots_.size(); ++k)
            if (slots_[k]->finished)
                post([outcome = slots_[k]->outcome, rows = inputs_.statements.size()](TForm1& form) {
                    journalOnly(form, outcome, rows);
                });
        return;
    }
    post([](TForm1& form) {
        if (form.bazaCB.Count() == 0) form.jurnal.registerEmpty();
        form.Panel1.SetVisible(!form.succesToateFirmele);
        if (form.succesToateFirmele) {
            form.executateMM.Lines.Add(texts::kAllUpdated);
            if (form.randuriDeVerificat) {
                // Rows to look at: the window waits for the administrator.
                form.executateMM.Lines.Add(form.consola ? texts::kConsoleRowsNeedAttention : texts::kRowsNeedAttention);
            } else {
                form.Timer1.SetEnabled(true);
                form.executateMM.Lines.Add(form.consola ? std::string(texts::kConsoleRunEnd)
                                                        : texts::closingIn(form.Timer1.interval / 1000));
            }
        } else {
            form.executateMM.Lines.Add(texts::kUpdateError);
            form.executateMM.Lines.Add(texts::kFailedHeading);
            form.executateMM.Lines.Add(form.firmeEsuate);
        }
        form.updateFinalizat = true;
    });
}

// The legacy single database of old installations, over the main
// connection; false after a failed rename, which ends the run. What failed
// after the rename (the register, the data source record) is in `failed`,
// for the report.
bool legacyStep(TForm1& form, const RunInputs& inputs, companies::Notices& failed) {
    // Its failures are silent: most workstations have none. A stop ends the
    // attempt at once; the company loop then names the first company.
    const companies::Identity legacy{{}, companies::kLegacyDatabase, companies::kLegacyDataSource, {}};
    const bool opened = engine::openCompany(
                            form.bazaDB, legacy, inputs.credentials,
                            [&](const db::Wait&) {
                                if (inputs.stop && inputs.stop->load()) throw engine::Interrupted();
                            },
                            [&form](db::Database& opening, const engine::Credentials& typed) {
                                return form.deschideFirma(opening, companies::kLegacyDatabase, typed);
                            })
                            .opened;
    if (!opened) return true;
    companies::Notices notices;
    try {
        notices = form.redenumesteBazaVeche();
    } catch (const std::exception&) {
        const std::exception_ptr error = std::current_exception();
        ui::application().Call([&] {
            form.jurnal.legacyRenameFailed(error);
            ui::application().MessageBox(texts::kLegacyRenameFailed, texts::kLegacyRenameFailedCaption,
                                         ui::MB_ICONERROR);
            // The report and the status say it too: no company was updated.
            form.executateMM.Lines.Clear();
            form.executateMM.Lines.Add(form.consola ? texts::kConsoleRunIntro : texts::kRunIntro);
            form.executateMM.Lines.Add(texts::kLegacyRenameNotDone);
            form.succesToateFirmele = false;
            form.Panel1.SetVisible(true);
            form.updateFinalizat = true;
        });
        return false;
    }
    // The boxes of the register and the record, on the window's thread; the
    // rename removed a register entry.
    ui::application().Call([&] {
        arataMesajele(notices);
        incarcaListaFirme(form.bazaCB);
    });
    failed = std::move(notices);
    return true;
}

// The whole run, on the worker thread.
void runCompanies(TForm1& form, const RunInputs& inputs, Run& run) {
    companies::Notices legacyFailures;
    if (!legacyStep(form, inputs, legacyFailures)) return;
    std::vector<std::string> entries;
    ui::application().Call([&] {
        for (const std::string& entry : form.bazaCB.Items())
            if (form.doarFirmele.empty() ||
                std::find(form.doarFirmele.begin(), form.doarFirmele.end(), entry) != form.doarFirmele.end())
                entries.push_back(entry);
        form.updateFinalizat = false;
        form.succesToateFirmele = true;
        form.randuriDeVerificat = false;
        form.firmeDeVerificat.clear();
        statusUpdateFM->statusUpdateMM.Lines.Clear();
        form.executateMM.Lines.Clear();
        form.executateMM.Lines.Add(form.consola ? texts::kConsoleRunIntro : texts::kRunIntro);
        form.firmeEsuate.clear();
        form.jurnal.companiesOfRun(static_cast<int>(entries.size()));
        // What the legacy rename could not finish (its boxes were shown):
        // in the report and the log, and the run is no success.
        for (const companies::Notice& notice : legacyFailures) {
            const std::string line = texts::legacyStepIncomplete(notice.text);
            form.executateMM.Lines.Add(line);
            form.jurnal.runNoted(line);
            form.succesToateFirmele = false;
        }
        if (!legacyFailures.empty()) form.firmeEsuate += "\r\n" + std::string(companies::kLegacyDatabase);
        form.progresPanel.SetVisible(true);
    });
    run.run(entries);
}

}  // namespace

}  // namespace app

void TForm1::actualizeazaVersiunea() {
    const app::JournaledRun journaled(jurnal, versiuneUpdateLL.Caption());
    utilityFM->construiesteFrazeUpgrade();
    engine::SharedFailures failedInRun;
    const app::RunInputs inputs{credentialeTastate(), versiuneUpdateLL.Caption(), utilityFM->listaFraze, loopMode,
                                &oprireCeruta, copieInainte, treceDinNou, &failedInRun};
    // Lives until the window thread has shown all it reported.
    app::Run run(*this, inputs, locuriParalele, locuriPeServer);
    ui::application().RunAside([&] { app::runCompanies(*this, inputs, run); });
}
