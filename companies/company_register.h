#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companies/naming.h"

namespace ui {
class ComboBox;
}

// The company register: the companies set up on the workstation, kept by the
// accounting application as value names (reversed) of one registry key.
namespace companies {

// The register key under HKEY_CLASSES_ROOT.
inline constexpr const char* kRegisterKey = "VelantrixFirme\\CLSID";

// Fills a company list from the register and selects its first entry.
// Reports a register failure with its own message box.
void incarcaListaFirme(ui::ComboBox& list);

// The register's two failure messages: the key could not be opened (E1),
// or reading it failed once open (E2).
void arataEroareE1();
void arataEroareE2();

// The entry of the register's first value, or "0" (after a message box)
// when the register cannot be read or is empty.
std::string primaFirma();

// The register's entries in the company list's order, read without
// creating the key and without message boxes: nullopt when the key does not
// exist; reg::RegistryError when the store cannot be read.
std::optional<std::vector<std::string>> intrarileRegistrului();

}  // namespace companies
