/*
 * Implements waitSocket with select() on Windows and poll() elsewhere, and both give the caller
 * poll-style event bits.
 */
#ifdef _WIN32
#include <winsock2.h>
#endif

#include "platform/db/socket_wait.h"

#include <cerrno>
#include <cstring>

namespace db::detail {

#ifdef _WIN32

// select() rather than WSAPoll: WSAPoll does not report a refused
// connection on some Windows releases, and the wait would run to its limit.
int waitSocket(int socket, short events, int ms, std::string& error) {
    const SOCKET s = static_cast<SOCKET>(socket);
    fd_set readable, writable, failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    if (events & POLLIN) FD_SET(s, &readable);
    if (events & POLLOUT) FD_SET(s, &writable);
    // The failed set is always watched, whatever events are asked; a refused connect shows up
    // there.
    FD_SET(s, &failed);
    // Example: 1250 ms becomes 1 s and 250000 µs.
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    // Winsock ignores the first argument.
    const int ready = ::select(0, &readable, &writable, &failed, &limit);
    if (ready == SOCKET_ERROR) {
        error = "select failed with Winsock error " + std::to_string(::WSAGetLastError());
        return -1;
    }
    if (ready == 0) return 0;
    if (FD_ISSET(s, &failed)) return events;
    return (FD_ISSET(s, &readable) ? POLLIN : 0) | (FD_ISSET(s, &writable) ? POLLOUT : 0);
}

#else

int waitSocket(int socket, short events, int ms, std::string& error) {
    pollfd entry{socket, events, 0};
    const int ready = ::poll(&entry, 1, ms);
    if (ready < 0) {
        // A signal reads as no events, like a timeout, so the caller simply waits again.
        if (errno == EINTR) return 0;
        error = std::strerror(errno);
        return -1;
    }
    // revents may also hold POLLERR, POLLHUP or POLLNVAL beside the asked events.
    return ready > 0 ? entry.revents : 0;
}

#endif

}  // namespace db::detail
