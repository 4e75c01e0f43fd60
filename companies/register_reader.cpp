#include "companies/company_register.h"

#include "platform/registry/registry.h"
#include <algorithm>
#include <cctype>

namespace companies {

std::optional<std::vector<std::string>> intrarileRegistrului() {
    reg::Registry registry(reg::RootKey::ClassesRoot);
    // Without create: a look at the register must not make one.
    if (!registry.OpenKey(kRegisterKey, false)) return std::nullopt;
    std::vector<std::string> entries;
    for (const std::string& name : registry.GetValueNames()) {
        std::string entry = inverseaza(name);
        if (!trim(entry).empty()) entries.push_back(entry);
    }
    return ordineaListei(std::move(entries));
}

std::vector<std::string> ordineaListei(std::vector<std::string> entries) {
    // Alphabetical without regard to (ASCII) case, equal entries in the
    // register's order: the order the company list shows and the run follows.
    std::stable_sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return entries;
}

}  // namespace companies
