#pragma once

// What the engine writes into the run report.
namespace engine::texts {

// Followed by the company entry: this release's pass over the database has
// already been made.
inline constexpr const char* kAlreadyDone = "UPDATE a fost deja efectuat pentru ";

}  // namespace engine::texts
