/*
 * Turns a SQLSTATE into one of the DbError subclasses. kindOf picks a Kind, first by the exact
 * code from a table and then by the code's two-character class. errorFromCode then builds the
 * matching exception and wraps it in an exception_ptr, so callers can store it or rethrow it.
 * DbError keeps its own copy of the message for what(), which is why prefix can change the text
 * after construction.
 */
#include "platform/db/db_error.h"

#include <string_view>
#include <utility>

namespace db {

// The message is given to runtime_error and also kept in message_; what() reads message_, so a
// later prefix shows.
DbError::DbError(std::string message, std::string sqlState)
    : std::runtime_error(message), message_(std::move(message)), sqlState_(std::move(sqlState)) {}

namespace {

enum class Kind {
    ConnectionLost,
    Privilege,
    Resource,
    ReadOnly,
    Canceled,
    Conflict,
    AlreadyExists,
    Undefined,
    Data,
    Syntax,
    Statement
};

// By the whole code first, then by its class.
Kind kindOf(std::string_view state) {
    struct Code {
        std::string_view code;
        Kind kind;
    };
    // Exact codes are checked before the classes, so 40P01 is a Conflict though class 40 alone
    // would fall to Statement, and 42501 is a Privilege though class 42 alone gives Syntax.
    static constexpr Code kCodes[] = {
        {"42501", Kind::Privilege},     {"25006", Kind::ReadOnly},      {"57014", Kind::Canceled},
        {"40P01", Kind::Conflict},      {"40001", Kind::Conflict},      {"55P03", Kind::Conflict},
        {"42P07", Kind::AlreadyExists}, {"42710", Kind::AlreadyExists}, {"42701", Kind::AlreadyExists},
        {"42P06", Kind::AlreadyExists}, {"42P04", Kind::AlreadyExists}, {"42723", Kind::AlreadyExists},
        {"42712", Kind::AlreadyExists}, {"42P03", Kind::AlreadyExists}, {"42P05", Kind::AlreadyExists},
        {"42P01", Kind::Undefined},     {"42703", Kind::Undefined},     {"42704", Kind::Undefined},
        {"42883", Kind::Undefined},     {"42P02", Kind::Undefined},     {"3F000", Kind::Undefined},
        {"3D000", Kind::Undefined},     {"26000", Kind::Undefined},     {"34000", Kind::Undefined},
    };
    for (const Code& c : kCodes)
        if (c.code == state) return c.kind;
    // Only a five-character code has a class; any other length gives an empty class, which matches
    // none of the classes below.
    const std::string_view cls = state.size() == 5 ? state.substr(0, 2) : std::string_view();
    // Tested before class 57, so the shutdowns 57P01 to 57P05 are ConnectionLost rather than
    // Canceled.
    if (cls == "08" || state.substr(0, 4) == "57P0") return Kind::ConnectionLost;
    if (cls == "28") return Kind::Privilege;
    // A limit (class 54: an index row, a stack, a column count) is the
    // statement's own: its text or this database's data exceed it on every run.
    if (cls == "53" || cls == "58" || cls == "XX") return Kind::Resource;
    if (cls == "57") return Kind::Canceled;  // the operator intervened
    // Class 23 (for example a unique violation, 23505) is reported as DataError, together with
    // class 22.
    if (cls == "22" || cls == "23") return Kind::Data;
    if (cls == "42") return Kind::Syntax;
    return Kind::Statement;
}

}  // namespace

std::exception_ptr errorFromCode(std::string message, const std::string& sqlState, bool connectionLost) {
    // An empty code means the server sent none; the flag alone chooses between ConnectionLost and
    // a plain EnvironmentError.
    if (sqlState.empty()) {
        if (connectionLost) return std::make_exception_ptr(ConnectionLost(std::move(message)));
        return std::make_exception_ptr(EnvironmentError(std::move(message)));
    }
    switch (kindOf(sqlState)) {
        case Kind::ConnectionLost:
            return std::make_exception_ptr(ConnectionLost(std::move(message), sqlState));
        case Kind::Privilege:
            return std::make_exception_ptr(PrivilegeError(std::move(message), sqlState));
        case Kind::Resource:
            return std::make_exception_ptr(ResourceError(std::move(message), sqlState));
        case Kind::ReadOnly:
            return std::make_exception_ptr(ReadOnlyError(std::move(message), sqlState));
        case Kind::Canceled:
            return std::make_exception_ptr(Canceled(std::move(message), sqlState));
        case Kind::Conflict:
            return std::make_exception_ptr(Conflict(std::move(message), sqlState));
        case Kind::AlreadyExists:
            return std::make_exception_ptr(AlreadyExists(std::move(message), sqlState));
        case Kind::Undefined:
            return std::make_exception_ptr(Undefined(std::move(message), sqlState));
        case Kind::Data:
            return std::make_exception_ptr(DataError(std::move(message), sqlState));
        case Kind::Syntax:
            return std::make_exception_ptr(SyntaxError(std::move(message), sqlState));
        // Statement breaks out to the StatementError after the switch, as does any code that no
        // rule above matched.
        case Kind::Statement:
            break;
    }
    return std::make_exception_ptr(StatementError(std::move(message), sqlState));
}

}  // namespace db
