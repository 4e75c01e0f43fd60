#pragma once

#include <atomic>
#include <chrono>
#include <vector>

#include <libpq-fe.h>

namespace db::pg {

// The cancel key of an open connection, taken when it opens, so that a
// cancel request can be sent from any thread, and from a signal handler,
// while another thread waits on the connection. Only atomics guard it: no
// lock that a signal handler could find taken. take() and reset() belong to
// the thread that opens and closes the connection.
class CancelKey {
public:
    CancelKey() = default;
    // Waits for a request being sent with a key of this object to finish.
    ~CancelKey();
    CancelKey(const CancelKey&) = delete;
    CancelKey& operator=(const CancelKey&) = delete;

    // Takes the key of `conn` (none when libpq cannot give one).
    void take(PGconn* conn);
    // Drops the key. Never waits: a key still in use by a request under way
    // (over a stalled network that can take long) is freed later.
    void reset();

    // Asks the server to cancel the command in progress on the connection:
    // connects to it anew, sends the key and waits for the server to take
    // the request (PQcancel, safe in a signal handler). False when there is
    // no key or the request could not be sent. A connection with nothing in
    // progress is not affected.
    bool send() noexcept;

private:
    void freeRetiredWhenIdle();

    std::atomic<PGcancel*> cancel_{nullptr};
    std::atomic<int> senders_{0};
    std::vector<PGcancel*> retired_;  // dropped while a sender was busy
    static_assert(std::atomic<PGcancel*>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
};

// How long a cancel sent on the way out of an abandoned wait may take before
// the connection is closed regardless.
inline constexpr std::chrono::milliseconds kCancelGrace{1000};

// Sends a cancel request for the command in progress on `conn` and waits at
// most `grace` for the server to take it. libpq's request (PQcancel) has no
// time limit of its own, and the network that made the wait hopeless may be
// the one it would have to cross: past `grace` it goes on in the background,
// on its own copy of the key, and ends whenever the network lets it.
void cancelWithin(PGconn* conn, std::chrono::milliseconds grace = kCancelGrace) noexcept;

}  // namespace db::pg
