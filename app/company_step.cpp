// One company of an update run, and its report.
#include "app/company_step.h"

#include <stdexcept>
#include <thread>

#include "app/form1.h"
#include "app/texts.h"
#include "app/windows.h"
#include "backup/dump.h"
#include "backup/texts.h"
#include "companies/naming.h"
#include "engine/pass_watch.h"
#include "engine/texts.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/side_session.h"
#include "platform/db/timeouts.h"
#include "platform/system/system.h"

#include <libpq-fe.h>

namespace app {

namespace {

// The rows of an updated company that need attention: one line in the
// report, each row in the details area. Those of this pass, or those an
// earlier pass of the release kept that are still unrecorded.
void reportAttention(TForm1& form, const CompanyOutcome& c) {
    const bool kept = c.rows.counts.needsAttention == 0;
    const engine::RowTally& rows = kept ? c.kept : c.rows;
    const std::string line = kept ? texts::rowsStillNeedAttention(rows.counts.needsAttention, c.entry)
                                  : texts::rowsNeedAttention(rows.counts.needsAttention, c.entry);
    statusUpdateFM->statusUpdateMM.Lines.Add(line);
    form.executateMM.Lines.Add(line);
    if (kept) form.jurnal.noted(line);
    for (const engine::AttentionRow& row : rows.attention) {
        const std::string what = texts::withSqlState(row.message, row.sqlState);
        form.detaliiMM.Lines.Add(texts::attentionRow(c.entry, row.number, what, row.text));
        if (kept) form.jurnal.noted(texts::rowNeedingAttention(row.number, what, row.text));
    }
    const long long unlisted = rows.counts.needsAttention - static_cast<long long>(rows.attention.size());
    if (unlisted > 0) form.detaliiMM.Lines.Add(texts::moreAttentionRows(c.entry, unlisted));
    form.randuriDeVerificat = true;
    form.firmeDeVerificat.emplace_back(c.entry, rows.counts.needsAttention);
}

// The end of a company's report: the serial run's lines after its pass.
void reportEnd(TForm1& form, const CompanyOutcome& c, std::size_t /*rows*/) {
    ui::Memo& status = statusUpdateFM->statusUpdateMM;
    form.jurnal.rowsCounted(c.rows);
    if (!c.connection.opened && !c.interrupted) {
        form.raporteazaConectareEsuata(c.entry, c.connection);
    } else if (c.error) {
        // Whatever it was, it ends this company alone, with its cause: the
        // next company's pass owes it nothing.
        form.jurnal.passFailed(c.error, c.ended);
        form.executateMM.Lines.Add(texts::passEndedByError(c.entry));
    } else if (!c.backupFailure.empty()) {
        form.jurnal.backupFailed(c.backupFailure);
        form.executateMM.Lines.Add(texts::backupBeforeFailed(c.entry));
    } else if (c.lost) {
        form.jurnal.connectionLost(c.lost);
        form.executateMM.Lines.Add(texts::connectionLost(c.entry));
    } else if (c.fault) {
        // Its cause names the row; the company failed, the run goes on.
        form.jurnal.passFailed(c.fault, c.ended);
        bool refused = false;
        try {
            std::rethrow_exception(c.fault);
        } catch (const db::PrivilegeError&) {
            refused = true;
        } catch (...) {
        }
        // A right missing is no fault of the server's: said as what it is.
        form.executateMM.Lines.Add(refused ? texts::passEndedByMissingRight(c.entry) : texts::passEndedByFault(c.entry));
    } else if (c.connection.opened || c.interrupted) {
        form.jurnal.passEnded(c.interrupted ? engine::PassOutcome::Interrupted : c.pass);
    }
    if (c.interrupted) {
        // Its pass stays open for the next run. Written now: with several
        // companies at once, those finished after it are logged next.
        form.jurnal.companyEnded(false, c.ended);
        reportInterrupted(form, c.entry);
        return;
    }
    if (c.connection.opened && !c.lost && !c.fault && c.pass == engine::PassOutcome::LockedElsewhere) {
        const std::string holders = engine::texts::describeSessions(c.holders);
        form.executateMM.Lines.Add(texts::passInProgressElsewhere(c.entry, holders));
        form.jurnal.lockedElsewhere(holders);
    }
    const bool updated = c.updated();
    if (updated) {
        status.Lines.Add(texts::companyUpdated(c.entry));
        form.executateMM.Lines.Add(texts::companyUpdated(c.entry));
        if (c.needsAttention()) reportAttention(form, c);
    } else {
        status.Lines.Add(texts::companyNotUpdated(c.entry));
        form.executateMM.Lines.Add(texts::companyNotUpdated(c.entry));
        form.succesToateFirmele = false;
        form.firmeEsuate += "\r\n" + c.entry;
    }
    form.jurnal.companyEnded(updated, c.ended);
    if (form.OnFirmaRaportata) form.OnFirmaRaportata();
}

// Ends the session of a stopped pass for sure: the engine cancelled its
// statement and closed the connection, but a server session waiting on a
// lock notices a closed client only when its wait ends, and would then
// carry out what it was doing.
void endSession(const db::Database& connection, int pid) {
    if (pid == 0) return;
    db::Database::Target target;
    try {
        target = connection.ResolveTarget();
    } catch (const std::exception&) {
        return;  // opened without a data source record: nothing to reach the server with
    }
    awaitSessionEnd(target, pid, std::chrono::seconds(5));
}

// A backup before the pass that could not be made.
class BackupFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Dumps the company over the server its connection opened on, in the
// custom format, into the folder asked for; the report names the file.
void backupBefore(const db::Database& connection, const RunInputs& inputs, const std::string& entry,
                  const Emit& emit) {
    backup::DumpRequest request;
    request.tool = inputs.backupBefore.tool;
    request.server = connection.ResolveTarget();
    request.database = request.server->dbname;
    request.folder = inputs.backupBefore.folder;
    request.custom = true;
    request.stop = inputs.stop;
    const backup::DumpResult dump = backup::dumpDatabase(request);
    for (const std::filesystem::path& removed : dump.removedPartials)
        emit([line = backup::texts::abandonedPartialRemoved(removed.string())](TForm1& f) {
            f.executateMM.Lines.Add(line);
            f.jurnal.noted(line);
        });
    switch (dump.outcome) {
        case backup::DumpResult::Outcome::Saved:
            emit([line = texts::backupBeforeSaved(entry, dump.file().string())](TForm1& f) {
                f.executateMM.Lines.Add(line);
                f.jurnal.noted(line);
            });
            return;
        case backup::DumpResult::Outcome::Cancelled:
            throw engine::Interrupted();
        default:
            throw BackupFailed(dump.why());
    }
}

}  // namespace

CompanyOutcome passCompany(TForm1& form, db::Database& connection, const RunInputs& inputs, const std::string& entry,
                           CompanyProgress& progress, const Emit& emit, const std::function<void(bool urgent)>& changed) {
    CompanyOutcome c;
    c.entry = entry;
    const companies::Identity company = companies::identityOf(entry);
    c.database = company.database;
    c.started = Clock::now();
    emit([entry, database = c.database, started = c.started](TForm1& f) {
        f.jurnal.companyStarted(entry, database, started);
    });
    auto stopped = [&] { return inputs.stop && inputs.stop->load(); };

    // A stop ends a connection attempt at once. An attempt that waits a
    // second for a silent server is shown, with its server and its time.
    c.connection = engine::openCompany(
        connection, company, inputs.credentials,
        [&](const db::Wait& wait) {
            if (stopped()) throw engine::Interrupted();
            if (wait.kind != db::WaitKind::Connecting || !wait.conn || wait.elapsed < std::chrono::seconds(1)) return;
            const std::string what =
                texts::connecting(connection.Params.Values("ODBC DSN"), PQhost(wait.conn), PQport(wait.conn));
            {
                const std::lock_guard lock(progress.mutex);
                if (progress.connecting != what) {
                    progress.connecting = what;
                    progress.connectingSince = Clock::now() - wait.elapsed;
                }
            }
            changed(false);
        },
        [&form, &entry](db::Database& opening, const engine::Credentials& typed) {
            return form.deschideFirma(opening, entry, typed);
        });
    {
        const std::lock_guard lock(progress.mutex);
        progress.connecting.clear();
    }
    if (!c.connection.opened) {
        c.interrupted = stopped();
        c.ended = Clock::now();
        emit([c](TForm1& f) { reportEnd(f, c, 0); });
        return c;
    }
    // From here a stop is carried out by the pass: its statement and its
    // session end before the program does.
    const sys::OrderlyStop orderly;
    c.dataSource = c.connection.dataSource;
    const int pid = connection.BackendPid();
    emit([entry, dataSource = c.dataSource](TForm1& f) {
        f.jurnal.connected(dataSource);
        statusUpdateFM->statusUpdateMM.Lines.Add(texts::statusStarting(entry));
        f.executateMM.Lines.Add(texts::companyStarting(entry));
    });

    // A wait for another session's locks began, at the latest, when the last
    // row before it was done; a long one is reported once it is over.
    Clock::time_point lastAdvance = Clock::now();
    int lastDone = -1;
    const auto waitReportedAfter = form.asteptareRaportata;
    // The rows without effect reach the window a few times a second in one
    // task each time: a task per row (thousands for an empty database) kept
    // a window busy long after the pass had ended.
    constexpr auto kBatchEvery = std::chrono::milliseconds(250);
    std::vector<std::string> withoutEffect;
    Clock::time_point withoutEffectSent = Clock::now();
    auto sendWithoutEffect = [&] {
        if (!withoutEffect.empty())
            emit([rows = std::move(withoutEffect)](TForm1& f) {
                for (const std::string& row : rows) f.mesajeMM.Lines.Add(row);
            });
        withoutEffect.clear();
        withoutEffectSent = Clock::now();
    };
    engine::Pass pass{
        .connection = connection,
        .versionLabel = inputs.label,
        .statements = inputs.statements,
        .report = [&](const std::string& line) { emit([line](TForm1& f) { f.executateMM.Lines.Add(line); }); },
        .notApplied =
            [&](const engine::RowFailure& row) {
                // A row an earlier pass ran is no row without effect.
                if (row.rowClass == engine::RowClass::RecordedEarlier) return;
                withoutEffect.emplace_back(row.text);
                if (Clock::now() - withoutEffectSent >= kBatchEvery) sendWithoutEffect();
            },
        .progress =
            [&](int done, int total) {
                if (done != lastDone) lastDone = done, lastAdvance = Clock::now();
                progress.total = total;
                progress.done = done;
                changed(false);
            },
        .loop = inputs.loop,
        .lockedElsewhere = [&](const std::vector<engine::Session>& holders) { c.holders = holders; },
        .waiting =
            [&](const std::string& what) {
                std::string ended;
                Clock::time_point since;
                {
                    const std::lock_guard lock(progress.mutex);
                    if (progress.waiting.empty()) progress.waitingSince = lastAdvance;
                    if (what.empty()) ended = progress.waiting;
                    since = progress.waitingSince;
                    progress.waiting = what;
                }
                if (!ended.empty() && Clock::now() - since >= waitReportedAfter) {
                    const long long seconds =
                        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - since).count();
                    emit([line = texts::waitedFor(entry, seconds, ended)](TForm1& f) {
                        f.executateMM.Lines.Add(line);
                        f.jurnal.noted(line);
                    });
                }
                changed(true);
            },
        .stop = inputs.stop,
        .rowNumber = [&list = inputs.statements](std::size_t i) { return scriptRowNumber(i, list[i]); },
        .tally = &c.rows,
        .rerun = inputs.rerun,
        .kept = &c.kept,
        .failedInRun = inputs.failedInRun,
    };
    if (!inputs.backupBefore.folder.empty())
        pass.beforeWriting = [&] { backupBefore(connection, inputs, entry, emit); };
    try {
        c.pass = form.actualizeazaBaza(pass, entry);
    } catch (const BackupFailed& failed) {
        // Nothing of the release was written; the company waits for a run
        // whose backup succeeds.
        c.backupFailure = failed.what();
    } catch (const db::ConnectionLost&) {
        // A lost connection ends this company's pass, not the run: the pass
        // stays open (the next run closes it and passes again), its lock
        // went with the session.
        connection.Close();
        c.lost = std::current_exception();
    } catch (const db::EnvironmentError&) {
        // So does any other fault of the environment (a full disk, a
        // privilege, a timeout).
        connection.Close();
        c.fault = std::current_exception();
    } catch (...) {
        c.error = std::current_exception();
    }
    sendWithoutEffect();
    if (c.pass == engine::PassOutcome::Interrupted) {
        c.interrupted = true;
        endSession(connection, pid);
    }
    c.ended = Clock::now();
    emit([c, rows = inputs.statements.size()](TForm1& f) { reportEnd(f, c, rows); });
    return c;
}

void reportInterrupted(TForm1& form, const std::string& entry) {
    form.jurnal.runStopped();
    statusUpdateFM->statusUpdateMM.Lines.Add(texts::companyInterrupted(entry));
    form.executateMM.Lines.Add(texts::companyInterrupted(entry));
    form.succesToateFirmele = false;
    form.Panel1.SetVisible(true);
    form.updateFinalizat = true;
    if (form.OnFirmaRaportata) form.OnFirmaRaportata();
}

void journalOnly(TForm1& form, const CompanyOutcome& c, std::size_t /*rows*/) {
    RunJournal& journal = form.jurnal;
    journal.companyStarted(c.entry, c.database, c.started);
    if (!c.connection.opened) {
        if (!c.interrupted) journal.connectFailed(c.connection);
        journal.companyEnded(false, c.ended);
        return;
    }
    journal.connected(c.dataSource);
    if (!c.backupFailure.empty()) {
        journal.backupFailed(c.backupFailure);
        journal.companyEnded(false, c.ended);
        return;
    }
    journal.rowsCounted(c.rows);
    if (c.error || c.fault) return journal.passFailed(c.error ? c.error : c.fault, c.ended);
    if (c.lost) {
        journal.connectionLost(c.lost);
        journal.companyEnded(false, c.ended);
        return;
    }
    journal.passEnded(c.pass);
    journal.companyEnded(c.updated(), c.ended);
}

bool awaitSessionEnd(const db::Database::Target& target, int pid, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    auto handler = [&](const db::Wait&) {
        if (Clock::now() > deadline) throw db::Canceled("the server did not answer in time", "57014");
    };
    try {
        db::Timeouts timeouts;
        timeouts.connect = limit;
        db::SideSession server(target, timeouts, handler);
        const std::vector<std::string> session{std::to_string(pid)};
        const auto askToEndAfter = Clock::now() + std::chrono::seconds(1);
        bool askedToEnd = false;
        while (Clock::now() < deadline) {
            const db::pg::ResultPtr left = server.query("SELECT count(*) FROM pg_stat_activity WHERE pid = $1::int", session);
            if (std::string(PQgetvalue(left.get(), 0, 0)) == "0") return true;
            if (!askedToEnd && Clock::now() > askToEndAfter) {
                askedToEnd = true;
                try {
                    server.query("SELECT pg_terminate_backend($1::int)", session);
                } catch (const db::StatementError&) {
                    // Not ours to end (another role's): it is waited for all the same.
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } catch (const std::exception&) {
        // The server cannot be asked: nothing more can be done from here.
    }
    return false;
}

}  // namespace app
