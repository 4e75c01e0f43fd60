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

CancelKey::~CancelKey() {
    reset();
    while (senders_.load() > 0) std::this_thread::yield();
    freeRetiredWhenIdle();
}

void CancelKey::take(PGconn* conn) {
    reset();
    cancel_.store(PQgetCancel(conn));
}

void CancelKey::reset() {
    // Once the key is out of reach no new sender can get it; when no sender
    // is busy after that, none holds it.
    if (PGcancel* cancel = cancel_.exchange(nullptr)) retired_.push_back(cancel);
    freeRetiredWhenIdle();
}

void CancelKey::freeRetiredWhenIdle() {
    if (senders_.load() > 0) return;
    for (PGcancel* cancel : retired_) PQfreeCancel(cancel);
    retired_.clear();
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
