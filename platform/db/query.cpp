/*
 * Runs the named-parameter query. SetSQL turns ":name" text into positional text with one unbound
 * Param per name; bound() checks that each is set and gathers their texts and types; run() sends
 * them through the connection's Execute and rethrows any failure that failureOf finds in the
 * result. ExecSQL drops the result, while Open keeps a row set that Eof, Next and FieldByName walk
 * by row_. Close and each new text reset that position. Pipeline, a friend, reuses bound, send,
 * failureOf and keep to run several queries in one round trip.
 */
#include "platform/db/query.h"

#include <charconv>
#include <limits>

#include "platform/db/ascii.h"
#include "platform/db/database.h"
#include "platform/db/named_parameters.h"
#include "platform/db/pg_errors.h"
#include "platform/db/sqlstate.h"

namespace db {
namespace {

// Parameter types sent with integer values. A string's type stays 0, which leaves the type for the
// server to infer.
constexpr Oid kInt4 = 23;
constexpr Oid kInt8 = 20;

}  // namespace

void Param::SetAsString(std::string value) {
    value_ = std::move(value);
    type_ = 0;
}

void Param::SetAsInteger(long long value) {
    value_ = std::to_string(value);
    // Example: 3000000000 is above INT_MAX (2147483647), so it goes as int8, while -5 goes as
    // int4.
    const bool fitsInt4 = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    type_ = fitsInt4 ? kInt4 : kInt8;
}

long long Field::AsInteger() const {
    if (!value_) return 0;
    const std::string& text = *value_;
    long long number = 0;
    // from_chars takes a leading '-' but no '+' or spaces. "12a" stops before its end and fails,
    // and "99999999999999999999" gives result_out_of_range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw DbError("'" + text + "' is not a valid integer value (field " + name_ + ")");
    return number;
}

Query::~Query() = default;

// Closing first means no rows of the old text stay readable under the new one.
void Query::SetSQL(std::string text) {
    Close();
    PositionalSql positional = toPositional(text);
    params_.clear();
    // bound() sends values in params_ order, so params_ must follow the order of positional.names.
    for (auto& name : positional.names) params_.emplace_back(std::move(name));
    positionalSql_ = std::move(positional.text);
    sql_ = std::move(text);
}

Param& Query::ParamByName(std::string_view name) {
    // The first name that matches wins.
    for (Param& param : params_)
        if (ascii::iequals(param.Name(), name)) return param;
    throw DbError("Parameter '" + std::string(name) + "' not found");
}

Query::Bound Query::bound() const {
    Bound bound;
    for (const Param& param : params_) {
        if (!param.IsBound()) throw DbError("No value for parameter '" + param.Name() + "'");
        // These pointers point into params_, so a Bound is good only while no parameter is set
        // again.
        bound.values.push_back(param.value()->c_str());
        bound.types.push_back(param.type());
    }
    return bound;
}

// No lengths or formats are given, so every value goes as text, and the result comes back as text.
int Query::send(PGconn* conn, const Bound& bound) const {
    return PQsendQueryParams(conn, positionalSql_.c_str(), static_cast<int>(bound.values.size()), bound.types.data(),
                             bound.values.data(), nullptr, nullptr, 0);
}

std::exception_ptr Query::failureOf(const PGresult* result, const PGconn* conn) {
    switch (PQresultStatus(result)) {
        case PGRES_COMMAND_OK:
        case PGRES_TUPLES_OK:
        case PGRES_EMPTY_QUERY:
            return nullptr;
        case PGRES_COPY_IN:
        case PGRES_COPY_OUT:
        case PGRES_COPY_BOTH:
            // Already ended by Execute; the connection is ready for more.
            return std::make_exception_ptr(StatementError("COPY with the client is not supported by this access layer",
                                                          sqlstate::kFeatureNotSupported));
        default:
            return pg::errorFromResult(result, conn);
    }
}

void Query::keep(pg::ResultPtr result) {
    // Only a row set is kept. A command's result leaves result_ empty, so the query reads as not
    // Active.
    result_ = PQresultStatus(result.get()) == PGRES_TUPLES_OK ? std::move(result) : nullptr;
    row_ = 0;
}

pg::ResultPtr Query::run() {
    const Bound values = bound();
    // The lambda holds `values` by reference; Execute calls it while this frame still lives.
    pg::ResultPtr result = connection_.Execute(WaitKind::Statement, sql_, [&](PGconn* conn) { return send(conn, values); });
    if (const std::exception_ptr failure = failureOf(result.get(), connection_.handle())) std::rethrow_exception(failure);
    return result;
}

void Query::ExecSQL() {
    Close();
    run();
}

void Query::Open() {
    if (Active()) return;
    pg::ResultPtr result = run();
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) throw DbError("The statement returned no result set");
    result_ = std::move(result);
    row_ = 0;
}

void Query::Close() {
    result_.reset();
    row_ = 0;
}

bool Query::Eof() const { return !result_ || row_ >= PQntuples(result_.get()); }

void Query::Next() {
    if (!Eof()) ++row_;
}

Field Query::FieldByName(std::string_view name) const {
    if (!result_) throw DbError("Cannot read field " + std::string(name) + ": the query is not open");
    const int columns = PQnfields(result_.get());
    for (int column = 0; column < columns; ++column) {
        if (!ascii::iequals(PQfname(result_.get(), column), name)) continue;
        // The column must exist even past the last row: an unknown name throws at Eof too.
        if (Eof() || PQgetisnull(result_.get(), row_, column)) return Field(std::string(name), std::nullopt);
        return Field(std::string(name),
                     std::string(PQgetvalue(result_.get(), row_, column),
                                 static_cast<std::size_t>(PQgetlength(result_.get(), row_, column))));
    }
    throw DbError("Field '" + std::string(name) + "' not found");
}

}  // namespace db
