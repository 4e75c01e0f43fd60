#include "platform/db/cancel.h"

#include <future>
#include <memory>
#include <thread>

namespace db::pg {
namespace {

struct CancelDeleter {
    void operator()(PGcancel* cancel) const { PQfreeCancel(cancel); }
};
using CancelPtr = std::unique_ptr<PGcancel, CancelDeleter>;

}  // namespace

void CancelKey::take(PGconn* conn) {
    reset();
    cancel_.store(PQgetCancel(conn));
}

void CancelKey::reset() {
    // Once the key is out of reach no new sender can start; a sender that
    // started before still holds it, so the key lives until it is done.
    PGcancel* cancel = cancel_.exchange(nullptr);
    while (senders_.load() > 0) std::this_thread::yield();
    PQfreeCancel(cancel);
}

bool CancelKey::send() noexcept {
    senders_.fetch_add(1);
    bool sent = false;
    if (PGcancel* cancel = cancel_.load()) {
        char error[256];
        sent = PQcancel(cancel, error, sizeof error) == 1;
    }
    senders_.fetch_sub(1);
    return sent;
}

void cancelWithin(PGconn* conn, std::chrono::milliseconds grace) noexcept {
    CancelPtr cancel(PQgetCancel(conn));
    if (!cancel) return;
    try {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        std::thread([cancel = std::move(cancel), done] {
            char error[256];
            PQcancel(cancel.get(), error, sizeof error);
            done->set_value();
        }).detach();
        finished.wait_for(grace);
    } catch (...) {
        // No thread to send it with: the connection is closed without it.
    }
}

}  // namespace db::pg
