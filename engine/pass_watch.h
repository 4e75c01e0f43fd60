#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/lock_holders.h"
#include "engine/statement_loop.h"
#include "platform/db/database.h"

namespace engine {

// The pass was asked to stop (Pass::stop). The rows that completed keep
// their records; the pass stays open and the next run makes it again.
class Interrupted : public std::runtime_error {
public:
    Interrupted() : std::runtime_error("the pass was stopped") {}
};

// When the watch looks at a pass, and for how long.
struct WatchTimes {
    // Nothing arrived for this long: the watch looks (and again as often).
    std::chrono::milliseconds quietBeforeLooking{3000};
    // A look (its own connection and two queries) takes at most this long.
    std::chrono::milliseconds lookTimeout{5000};
};

// Watches a pass while it waits on the server. Never waits blind: while
// nothing arrives for quietBeforeLooking it looks at the pass's session
// through a short-lived connection of its own, and
//  - reports a wait for locks of other sessions (`waiting`, with the names
//    of all seen holding them during the wait; "" when the wait is over);
//  - ends the pass with db::ConnectionLost (SQLSTATE 08006) when the server
//    no longer lists the session, or the session waits for us while we wait
//    for it (the connection carries nothing);
//  - reports a look the server refused (too many connections, a login
//    refused), and a look that found no server, and lets the pass go on:
//    it ends only when nothing has arrived for longer than the connection's
//    TCP user timeout (db::Timeouts::tcpUserTimeout);
//  - leaves a session that runs its statement alone, however long.
// Also stops the pass when `stop` is set, and keeps the caller's progress
// shown (the window painted) during the waits.
class PassWatch {
public:
    // `connection` is open; `total` is the number of rows of the pass.
    PassWatch(db::Database& connection, std::function<void(const std::string&)> waiting, const std::atomic<bool>* stop,
              Progress progress, int total, WatchTimes times = {});
    // Ends a wait still shown.
    ~PassWatch();
    PassWatch(const PassWatch&) = delete;
    PassWatch& operator=(const PassWatch&) = delete;

    // Throws Interrupted when the pass was asked to stop.
    void checkStop() const;
    // The pass has waited `silence` since anything last arrived from the
    // server; called every few tens of milliseconds during a wait.
    void waited(std::chrono::milliseconds silence);
    // Something arrived from the server.
    void arrived();
    // The progress to give the caller: passes it on and keeps it for the
    // repeats during waits.
    const Progress& progress() const { return progress_; }

private:
    enum class Seen { Working, WaitingOnLock, WaitsForClient, Gone, Refused, NoServer };
    Seen look(std::vector<Session>& blockers, std::string& why);
    void keepAlive();
    void show(const std::string& what);
    void waitEnded();
    [[noreturn]] void lost(const std::string& why);

    db::Database& connection_;
    WatchTimes times_;
    std::optional<db::Database::Target> target_;
    std::function<void(const std::string&)> waiting_;
    const std::atomic<bool>* stop_;
    Progress callerProgress_;
    Progress progress_;
    int done_ = 0, total_ = 0;
    std::chrono::steady_clock::time_point lastKeepAlive_{}, lastLook_{};
    std::chrono::milliseconds lastSilence_{0};
    bool waitShown_ = false;
    bool sawWaitForClient_ = false;
    // Every session seen holding what the pass waits for during this wait,
    // in the order first seen: one that let go while another took over is
    // still named when the wait is told, and so in the line after it.
    std::vector<Session> holdersSeen_;
};

}  // namespace engine
