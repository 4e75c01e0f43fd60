#pragma once

// Waiting for a connection's socket, the same on every platform: POLLIN,
// POLLOUT and POLLNVAL come from here.

#include <string>

#ifdef _WIN32
// Winsock's values, spelled as winsock2.h spells them (so that both may be
// seen), without bringing <windows.h> and its macros into every header.
#ifndef POLLIN
#define POLLRDNORM 0x0100
#define POLLRDBAND 0x0200
#define POLLIN (POLLRDNORM | POLLRDBAND)
#define POLLWRNORM 0x0010
#define POLLOUT (POLLWRNORM)
#define POLLNVAL 0x0004
#endif
#else
#include <poll.h>
#endif

namespace db::detail {

// Waits at most `ms` milliseconds until `socket` is ready for `events`
// (POLLIN, POLLOUT). Gives the events that are ready, 0 when none came in
// time or the wait was interrupted by a signal; -1 with `error` set when
// the wait itself failed. A socket error counts as ready for every event
// asked, so the caller's next libpq call finds the error.
int waitSocket(int socket, short events, int ms, std::string& error);

}  // namespace db::detail
