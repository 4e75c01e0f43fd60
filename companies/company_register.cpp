#include "companies/company_register.h"

#include <vector>

#include "companies/texts.h"
#include "platform/registry/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/components.h"

namespace companies {

void arataEroareE1() {
    ui::application().MessageBox(texts::kRegisterOpenFailed, texts::kRegisterOpenFailedCaption, ui::MB_ICONERROR);
}

void arataEroareE2() {
    ui::application().MessageBox(texts::kRegisterReadFailed, texts::kRegisterReadFailedCaption, ui::MB_ICONERROR);
}

void incarcaListaFirme(ui::ComboBox& list) {
    reg::Registry registry(reg::RootKey::ClassesRoot);
    if (!registry.OpenKey(kRegisterKey, true)) {
        arataEroareE1();
        return;
    }
    try {
        list.Clear();
        std::vector<std::string> entries;
        for (const std::string& name : registry.GetValueNames()) {
            std::string entry = inverseaza(name);
            if (!trim(entry).empty()) entries.push_back(entry);
        }
        list.SetItems(entries);
        registry.CloseKey();
    } catch (const std::exception&) {
        arataEroareE2();
    }
    list.SetItemIndex(0);
}

std::string primaFirma() {
    reg::Registry registry(reg::RootKey::ClassesRoot);
    if (!registry.OpenKey(kRegisterKey, true)) {
        arataEroareE1();
        return "0";
    }
    try {
        std::vector<std::string> names = registry.GetValueNames();
        if (names.empty()) throw reg::RegistryError("the company register is empty");
        std::string entry = inverseaza(names.front());
        registry.CloseKey();
        return entry;
    } catch (const std::exception&) {
        arataEroareE2();
        return "0";
    }
}

}  // namespace companies
