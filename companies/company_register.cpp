/*
 * Reads the company register under HKEY_CLASSES_ROOT and turns each value name into a company
 * entry through inverseaza. Open and read failures are added to the given Notices for the caller
 * to show: a key that cannot be opened adds E1, and a failed read adds E2.
 */
#include "companies/company_register.h"

#include <vector>

#include "companies/texts.h"
#include "platform/registry/registry.h"

namespace companies {

Notice registerCannotOpen() { return {texts::kRegisterOpenFailed, texts::kRegisterOpenFailedCaption, true}; }

Notice registerCannotRead() { return {texts::kRegisterReadFailed, texts::kRegisterReadFailedCaption, true}; }

std::optional<std::vector<std::string>> citesteListaFirme(Notices& notices) {
    reg::Registry registry(reg::RootKey::ClassesRoot);
    if (!registry.OpenKey(kRegisterKey, true)) {
        notices.push_back(registerCannotOpen());
        return std::nullopt;
    }
    std::vector<std::string> entries;
    try {
        for (const std::string& name : registry.GetValueNames()) {
            std::string entry = inverseaza(name);
            // The trimmed copy only decides whether the entry is skipped; the entry that is kept
            // stays untrimmed.
            if (!trim(entry).empty()) entries.push_back(entry);
        }
        registry.CloseKey();
    } catch (const std::exception&) {
        notices.push_back(registerCannotRead());
        // Returns an empty list, not nullopt, so the caller can tell a failed read from a key that
        // could not be opened.
        return std::vector<std::string>{};
    }
    return ordineaListei(std::move(entries));
}

std::string primaFirma(Notices& notices) {
    reg::Registry registry(reg::RootKey::ClassesRoot);
    if (!registry.OpenKey(kRegisterKey, true)) {
        notices.push_back(registerCannotOpen());
        return "0";
    }
    try {
        std::vector<std::string> names = registry.GetValueNames();
        // An empty register takes the failed-read path, adding E2 and returning "0".
        if (names.empty()) throw reg::RegistryError("the company register is empty");
        // Uses the first name in the order GetValueNames gives it, not the list order from
        // ordineaListei.
        std::string entry = inverseaza(names.front());
        registry.CloseKey();
        return entry;
    } catch (const std::exception&) {
        notices.push_back(registerCannotRead());
        return "0";
    }
}

}  // namespace companies
