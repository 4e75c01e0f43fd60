#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace db {

class Database;
class Query;

// Statements sent together and answered together: one round trip for all
// of them over a network (libpq's pipeline mode), where one after the other
// costs one each. Each runs as Query::ExecSQL or Query::Open would run it,
// in order, committing by itself, unless joined to the one before it
// (join()): joined statements share one implicit transaction, and when one
// of them fails none of the group takes effect (those after it do not run)
// and every statement of the group gives that failure.
// A statement's own failure is kept for check(); a fault of the connection
// (or an exception of the wait handler) comes out of run() itself, the
// connection then closed, as its state is unknown.
class Pipeline {
public:
    explicit Pipeline(Database& connection);
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // A statement with ":name" parameters, bound on the query given back,
    // which lives as long as the pipeline. Once run, a statement that gave
    // rows leaves its query open on its first row.
    Query& add(std::string sql);
    // A statement prepared under `name` (PQsendPrepare) for PQsendQueryPrepared
    // later, its parameters given then; its query has no rows.
    Query& prepare(std::string name, std::string sql);
    // The next statement added runs in one transaction with the last one.
    void join();
    // Sends the statements added since the last run and waits for all their
    // answers. DbError, before anything is sent, for a parameter not bound.
    void run();

    // After run: the statement's failure, thrown as Query would throw it;
    // nothing when it ran.
    void check(const Query& statement) const;
    bool failed(const Query& statement) const { return error(statement) != nullptr; }
    std::exception_ptr error(const Query& statement) const;

private:
    struct Entry {
        std::unique_ptr<Query> query;
        std::string preparedAs;  // prepared under this name, not run
        bool joinedToNext = false;
        std::exception_ptr error;
    };
    const Entry& entryOf(const Query& statement) const;

    Database& connection_;
    std::vector<Entry> entries_;
    std::size_t sent_ = 0;  // entries run already
};

}  // namespace db
