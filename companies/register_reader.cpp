#include "companies/company_register.h"

#include "platform/registry/registry.h"
#include "platform/ui/components.h"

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
    // The company list's own order.
    ui::ComboBox list("intrari", nullptr);
    list.SetItems(entries);
    return list.Items();
}

}  // namespace companies
