/*
 * Watches a pass while it waits on the server. The connection's wait handler calls waited with the
 * silence so far. Each call checks for a stop request and repaints progress at most every 100 ms.
 * After quietBeforeLooking it opens a short side session to read the pass's row in
 * pg_stat_activity. What that look finds decides whether a lock wait is shown, the message is
 * cleared, the pass is left alone, or it ends with ConnectionLost. Within one wait, the calls
 * share holdersSeen_, waitShown_ and sawWaitForClient_; arrived resets them.
 */
#include "engine/pass_watch.h"

#include <algorithm>
#include <sstream>

#include <libpq-fe.h>

#include "engine/lock_holders.h"
#include "engine/texts.h"
#include "platform/db/database.h"
#include "platform/db/side_session.h"
#include "platform/db/sqlstate.h"
#include "platform/db/wait.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// The fourth column is the comma-separated pids blocking the session; no row at all means the
// server no longer lists it.
constexpr const char* kSessionState =
    "SELECT coalesce(state, ''), coalesce(wait_event_type, ''), coalesce(wait_event, ''), "
    "array_to_string(pg_blocking_pids(pid), ',') FROM pg_stat_activity WHERE pid = $1::int";

// Turns "12,34" into {12, 34}; empty pieces are skipped, so an empty string gives no pids.
std::vector<int> pidList(const std::string& text) {
    std::vector<int> pids;
    std::istringstream in(text);
    for (std::string pid; std::getline(in, pid, ',');)
        if (!pid.empty()) pids.push_back(std::stoi(pid));
    return pids;
}

}  // namespace

PassWatch::PassWatch(db::Database& connection, std::function<void(const std::string&)> waiting,
                     const std::atomic<bool>* stop, Progress progress, int total, WatchTimes times)
    : connection_(connection),
      times_(times),
      waiting_(std::move(waiting)),
      stop_(stop),
      callerProgress_(std::move(progress)),
      total_(total) {
    // Without a target, look always answers Working, so no side session is ever opened.
    try {
        target_ = connection.ResolveTarget();
    } catch (const db::DbError&) {
        // Opened without a data source record: the pass is not looked at.
    }
    // Wraps the caller's progress so that the last done/total are kept for keepAlive's repeats; a
    // real report also restarts the 100 ms repaint interval.
    progress_ = [this](int done, int total) {
        done_ = done;
        total_ = total;
        lastKeepAlive_ = Clock::now();
        if (callerProgress_) callerProgress_(done, total);
    };
}

PassWatch::~PassWatch() {
    if (!waitShown_ || !waiting_) return;
    try {
        waiting_("");
    } catch (...) {
    }
}

void PassWatch::checkStop() const {
    if (stop_ && stop_->load()) throw Interrupted();
}

void PassWatch::keepAlive() {
    const auto now = Clock::now();
    // Throttles repaints: calls less than 100 ms apart do nothing.
    if (now - lastKeepAlive_ < std::chrono::milliseconds(100)) return;
    lastKeepAlive_ = now;
    if (callerProgress_) callerProgress_(done_, total_);
}

void PassWatch::arrived() {
    sawWaitForClient_ = false;
    waitEnded();
}

void PassWatch::waitEnded() {
    holdersSeen_.clear();
    if (!waitShown_) return;
    waitShown_ = false;
    if (waiting_) waiting_("");
}

void PassWatch::waited(std::chrono::milliseconds silence) {
    checkStop();
    // Silence only grows within one wait, so a smaller value than last time (say 2900 ms, then 40
    // ms) means a reply came and a new wait began.
    if (silence < lastSilence_) arrived();  // a new wait: the one before got its answer
    lastSilence_ = silence;
    keepAlive();
    // Looks only once the wait and the time since the last look both reach quietBeforeLooking;
    // with the defaults, at most one look every 3 s.
    if (silence < times_.quietBeforeLooking || Clock::now() - lastLook_ < times_.quietBeforeLooking) return;

    std::vector<Session> blockers;
    std::string why;
    const Seen seen = look(blockers, why);
    lastLook_ = Clock::now();
    switch (seen) {
        // lost throws, so Gone never falls through into NoServer.
        case Seen::Gone:
            lost(why);
        case Seen::NoServer:
            // The look found no server, and the pass's connection has carried
            // nothing for longer than TCP would let unacknowledged data wait.
            if (silence >= connection_.timeouts.tcpUserTimeout) lost(texts::kServerDoesNotAnswer);
            show(texts::lookFailed(why));
            break;
        case Seen::Refused:
            // The server is there and said no to a second session: the pass
            // goes on under its keepalives and TCP user timeout.
            show(texts::lookFailed(why));
            break;
        case Seen::WaitsForClient:
            // Seen twice in a row, the pass's messages are not getting through.
            if (sawWaitForClient_) lost(texts::kNothingGetsThrough);
            sawWaitForClient_ = true;
            break;
        case Seen::WaitingOnLock:
            sawWaitForClient_ = false;
            for (const Session& blocker : blockers)
                if (std::none_of(holdersSeen_.begin(), holdersSeen_.end(),
                                 [&](const Session& seen) { return seen.pid == blocker.pid; }))
                    holdersSeen_.push_back(blocker);
            show(texts::waitingOnLock(holdersSeen_));
            break;
        case Seen::Working:
            sawWaitForClient_ = false;
            waitEnded();
            break;
    }
}

void PassWatch::show(const std::string& what) {
    waitShown_ = true;
    if (waiting_) waiting_(what);
}

PassWatch::Seen PassWatch::look(std::vector<Session>& blockers, std::string& why) {
    const int pid = connection_.BackendPid();
    // A pid of 0 means there is no backend session to look at.
    if (!target_ || pid == 0) return Seen::Working;
    const db::Database::Target& target = *target_;
    // Not longer than lookTimeout for the whole look, the window kept alive.
    const auto start = Clock::now();
    auto handler = [&](const db::Wait&) {
        checkStop();
        keepAlive();
        // The whole look, connecting included, gets lookTimeout; running past it throws
        // ConnectionLost, which the first catch below turns into NoServer.
        if (Clock::now() - start > times_.lookTimeout)
            throw db::ConnectionLost(texts::kServerDoesNotAnswer, db::sqlstate::kConnectionFailure);
    };
    db::Timeouts lookTimeouts = connection_.timeouts;
    lookTimeouts.connect = times_.lookTimeout;
    try {
        db::SideSession look(target, lookTimeouts, handler);
        const db::pg::ResultPtr state = look.query(kSessionState, {std::to_string(pid)});
        if (PQntuples(state.get()) == 0) {
            why = texts::kSessionEnded;
            return Seen::Gone;
        }
        const std::string status = PQgetvalue(state.get(), 0, 0);
        const std::string waitType = PQgetvalue(state.get(), 0, 1), waitEvent = PQgetvalue(state.get(), 0, 2);
        if (waitType == "Lock") {
            const std::vector<int> pids = pidList(PQgetvalue(state.get(), 0, 3));
            if (!pids.empty()) blockers = sessionsFrom(look.query(sessionsByPidSql(pids)).get());
            return Seen::WaitingOnLock;
        }
        // A state starting with "idle" (including "idle in transaction"), or a client read/write
        // wait event, means the server is waiting on us.
        if (status.rfind("idle", 0) == 0 || waitEvent == "ClientRead" || waitEvent == "ClientWrite")
            return Seen::WaitsForClient;
        return Seen::Working;
    } catch (const db::ConnectionLost& error) {
        why = error.what();
        return Seen::NoServer;
    } catch (const db::DbError& error) {
        // Any other server error of the side session, such as too many connections, is Refused,
        // with its SQLSTATE kept in the text.
        why = error.what() + std::string(" [SQLSTATE ") + error.sqlState() + "]";
        return Seen::Refused;
    }
}

void PassWatch::lost(const std::string& why) {
    waitEnded();
    // waitEnded runs first so that a wait still shown is cleared before the pass ends.
    throw db::ConnectionLost(texts::connectionLost(why), db::sqlstate::kConnectionFailure);
}

}  // namespace engine
