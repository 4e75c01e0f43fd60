#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Which company a run with several jobs starts next. Offices keep their
// companies on several servers, and a register in server order would put
// every job on the first server while the others idle: the choice spreads
// the passes over the servers, in list order within each.
namespace app {

// A company of the run, as the choice sees it.
struct JobCandidate {
    int server = kNoServer;  // its server's number in the run; kNoServer when unknown
    int database = 0;        // its database's number: entries of one database share it
    bool started = false, finished = false;

    static constexpr int kNoServer = -1;
};

// How many passes a server takes at once: `perServer` when given (above
// 0), else the jobs shared evenly among `serversWaiting` servers (those
// that still have a company to start), rounded up, so that one server takes
// them all and no job idles while a company could start.
int serverCap(int jobs, int perServer, int serversWaiting);

// The first company at or after `from` that may start now, in list order
// (every company before `from` has finished): not started, no earlier
// company of its database unfinished (the second entry of one database
// finds the first one's release done instead of its pass lock), and its
// server below its cap. A company whose server is not known starts under
// no cap: it fails to connect as it would alone. Nothing when `jobs`
// passes are running or no company may start.
std::optional<std::size_t> nextCompany(const std::vector<JobCandidate>& companies, std::size_t from, int jobs,
                                       int perServer);

// The server a company's connection goes to ("host:port", the host in
// lower case), from the data source record the connection uses first: the
// company's own, else its "_IP" record. Nothing when neither can be read.
std::optional<std::string> serverOf(const std::string& entry);

}  // namespace app
