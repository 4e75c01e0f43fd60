#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companies/naming.h"

// The company register: the companies set up on the workstation, kept by the
// accounting application as value names (reversed) of one registry key.
namespace companies {

// The register key under HKEY_CLASSES_ROOT.
inline constexpr const char* kRegisterKey = "VelantrixFirme\\CLSID";

// A message box that a failure of the register or of the data source
// record calls for. Nothing here shows it: the caller does, on the window's
// thread; the work went on as it would after the box's OK.
struct Notice {
    std::string text, caption;
    bool error = false;  // with the error icon
    bool operator==(const Notice&) const = default;
};
using Notices = std::vector<Notice>;

// The register's two failure messages: the key could not be opened (E1),
// or reading it failed once open (E2).
Notice registerCannotOpen();
Notice registerCannotRead();

// The register's entries in the company list's order, blank names left out. Nothing when the key could not be opened (E1 added: the
// list stays as it was); none after a failed read (E2 added).
std::optional<std::vector<std::string>> citesteListaFirme(Notices& notices);

// The entry of the register's first value, or "0" (E1 or E2 added) when the
// register cannot be read or is empty.
std::string primaFirma(Notices& notices);

// The register's entries in the company list's order, read without
// creating the key and without message boxes: nullopt when the key does not
// exist; reg::RegistryError when the store cannot be read.
std::optional<std::vector<std::string>> intrarileRegistrului();

// The entries in the company list's order, the order of every run.
std::vector<std::string> ordineaListei(std::vector<std::string> entries);

}  // namespace companies
