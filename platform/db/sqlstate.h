#pragma once

#include <string_view>

// The SQLSTATEs the program tells apart, by name.
namespace db::sqlstate {

inline constexpr const char* kUniqueViolation = "23505";
inline constexpr const char* kDuplicatePreparedStatement = "42P05";
inline constexpr const char* kInFailedTransaction = "25P02";
inline constexpr const char* kActiveTransaction = "25001";

}  // namespace db::sqlstate
