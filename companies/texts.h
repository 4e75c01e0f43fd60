#pragma once

// What the company register, the data source record and the legacy rename
// tell the user.
namespace companies::texts {

// The register key could not be opened or created (E1), or reading it
// failed once open (E2).
inline constexpr const char* kRegisterOpenFailed = "A aparut o eroare la citirea bazei de date! ";
inline constexpr const char* kRegisterOpenFailedCaption = "Eroare 1";
inline constexpr const char* kRegisterReadFailed = "A aparut o eroare la citirea bazei de date.";
inline constexpr const char* kRegisterReadFailedCaption = "Eroare 2";

inline constexpr const char* kDataSourceWriteFailed =
    "A aparut o eroare la scrierea in CREAREA ODBC DSN corespunzator.";
inline constexpr const char* kDataSourceWriteFailedCaption = "Mesaj eroare";

}  // namespace companies::texts
