/*
 * Batches Queries on one Database into pipeline mode. add and prepare create Query objects that
 * the pipeline owns. join ties the last added statement to the next one, so the group shares one
 * sync. run sends everything added since the previous run in a single ExecutePipeline call. The
 * results are then settled group by group, and error and check find a statement's outcome by the
 * Query's address.
 */
#include "platform/db/pipeline.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

namespace db {

Pipeline::Pipeline(Database& connection) : connection_(connection) {}

Pipeline::~Pipeline() = default;

Query& Pipeline::add(std::string sql) {
    auto query = std::make_unique<Query>(connection_);
    query->SetSQL(std::move(sql));
    entries_.push_back({std::move(query), {}, false, nullptr});
    return *entries_.back().query;
}

Query& Pipeline::prepare(std::string name, std::string sql) {
    Query& query = add(std::move(sql));
    entries_.back().preparedAs = std::move(name);
    return query;
}

void Pipeline::join() {
    // Does nothing when no entry is waiting to be sent; a join on the last entry before run still
    // ends its group there, since the last entry always syncs.
    if (entries_.size() > sent_) entries_.back().joinedToNext = true;
}

void Pipeline::run() {
    if (sent_ == entries_.size()) return;
    std::vector<Query::Bound> bound;
    std::size_t syncs = 0;
    for (std::size_t i = sent_; i < entries_.size(); ++i) {
        // A prepared entry is sent with PQsendPrepare, not with bound values, so it gets an empty
        // Bound to keep the indexes aligned.
        bound.push_back(entries_[i].preparedAs.empty() ? entries_[i].query->bound() : Query::Bound{});
        // Entries A (joined), B and C give two syncs: one after B, which ends the group A+B, and
        // one after C.
        if (!entries_[i].joinedToNext || i + 1 == entries_.size()) ++syncs;
    }
    const std::size_t first = sent_;
    // The wait handler is shown the first statement's SQL for the whole batch.
    std::vector<pg::ResultPtr> results = connection_.ExecutePipeline(
        WaitKind::Statement, entries_[first].query->SQL(),
        [&](PGconn* conn) {
            for (std::size_t i = first; i < entries_.size(); ++i) {
                const Entry& entry = entries_[i];
                const int sent = entry.preparedAs.empty()
                                     ? entry.query->send(conn, bound[i - first])
                                     : PQsendPrepare(conn, entry.preparedAs.c_str(), entry.query->positionalSql_.c_str(),
                                                     static_cast<int>(entry.query->Params().size()), nullptr);
                // A zero return reports to ExecutePipeline that sending failed.
                if (!sent) return 0;
                // The group ends here: what follows runs whatever became of it.
                if ((!entries_[i].joinedToNext || i + 1 == entries_.size()) && !PQpipelineSync(conn)) return 0;
            }
            return 1;
        },
        syncs);
    // Advanced only after ExecutePipeline returns: if it throws, the same entries are sent again
    // by the next run.
    sent_ = entries_.size();
    if (results.size() != sent_ - first)
        throw DbError("the server gave " + std::to_string(results.size()) + " answers to " +
                      std::to_string(sent_ - first) + " statements");
    // Group by group: a failure anywhere in a group is every statement's.
    for (std::size_t begin = first; begin < sent_;) {
        std::size_t end = begin;
        while (entries_[end].joinedToNext && end + 1 < sent_) ++end;
        ++end;
        std::exception_ptr groupFailure;
        for (std::size_t i = begin; i < end && !groupFailure; ++i)
            groupFailure = Query::failureOf(results[i - first].get(), connection_.handle());
        for (std::size_t i = begin; i < end; ++i) {
            entries_[i].error = groupFailure;
            // Results are kept only when the whole group succeeded; a failed group's results are
            // dropped.
            if (!groupFailure) entries_[i].query->keep(std::move(results[i - first]));
        }
        begin = end;
    }
}

const Pipeline::Entry& Pipeline::entryOf(const Query& statement) const {
    for (const Entry& entry : entries_)
        if (entry.query.get() == &statement) return entry;
    // A Query made outside this pipeline is an error, not an empty outcome.
    throw DbError("the statement is not one of this pipeline's");
}

std::exception_ptr Pipeline::error(const Query& statement) const { return entryOf(statement).error; }

void Pipeline::check(const Query& statement) const {
    if (const std::exception_ptr failure = error(statement)) std::rethrow_exception(failure);
}

}  // namespace db
