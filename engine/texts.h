#pragma once

#include <string>
#include <vector>

#include "engine/lock_holders.h"

// What the engine writes into the run report.
namespace engine::texts {

// Followed by the company entry: this release's pass over the database has
// already been made.
inline constexpr const char* kAlreadyDone = "UPDATE a fost deja efectuat pentru ";
// Put before the server's message when a statement of the pass on its own
// log tables (logupdate, frazeupgrade, logverificare) fails.
inline constexpr const char* kLogTablesRefused =
    "tabelele de jurnal ale update-ului (logupdate, frazeupgrade) nu au forma asteptata: ";

// A server session's state as pg_stat_activity names it.
inline std::string sessionState(const std::string& state) {
    if (state == "active") return "activ";
    if (state == "idle") return "inactiv";
    if (state == "idle in transaction") return "inactiv in tranzactie";
    if (state == "idle in transaction (aborted)") return "inactiv in tranzactie esuata";
    return state;
}

// Other sessions as the report names them: "velantrix-update, utilizator
// demo, 127.0.0.1, din 2026-12-12 15:40:02, activ"; what the server did not
// show is left out.
inline std::string describeSessions(const std::vector<Session>& sessions) {
    std::string text;
    for (const Session& session : sessions) {
        std::string one;
        auto add = [&](const std::string& part) {
            if (part.empty()) return;
            if (!one.empty()) one += ", ";
            one += part;
        };
        add(session.applicationName.empty() ? "proces " + std::to_string(session.pid) : session.applicationName);
        if (!session.user.empty()) add("utilizator " + session.user);
        add(session.clientAddress);
        if (!session.since.empty()) add("din " + session.since);
        add(sessionState(session.state));
        if (!text.empty()) text += "; ";
        text += one;
    }
    return text;
}

// The pass waits for locks held by other sessions.
inline std::string waitingOnLock(const std::vector<Session>& blockers) {
    return "Se asteapta eliberarea datelor blocate de alta sesiune (" + describeSessions(blockers) + ")";
}

// The pass ended because its connection no longer carries anything; the
// reason follows.
inline std::string connectionLost(const std::string& why) {
    return "Conexiunea cu serverul bazei de date s-a pierdut in timpul update-ului: " + why;
}
inline constexpr const char* kNothingGetsThrough = "serverul nu mai primeste si nu mai trimite nimic pe conexiune";
inline constexpr const char* kSessionEnded = "sesiunea update-ului s-a incheiat pe server";
inline constexpr const char* kServerDoesNotAnswer = "serverul nu raspunde";
// The administrator may not update the database; no pass was started.
inline std::string cannotCreate(const std::string& user) {
    return "utilizatorul " + user + " nu are dreptul CREATE in schema public; update-ul nu a inceput";
}
inline std::string cannotAlter(const std::string& user, const std::string& relation) {
    return "utilizatorul " + user + " nu poate modifica " + relation +
           ": nu este superutilizator si nici membru al rolului proprietar; update-ul nu a inceput";
}
// The watch could not look at the pass's session; the reason follows. The
// pass goes on.
inline std::string lookFailed(const std::string& why) {
    return "Sesiunea update-ului nu poate fi verificata, update-ul continua: " + why;
}

}  // namespace engine::texts
