/*
 * Fills a company combo box from the register and selects its first entry, then shows every notice
 * the read recorded as a message box, with the error icon for errors.
 */
#include "app/company_list.h"

#include "platform/ui/application.h"
#include "platform/ui/components.h"

namespace app {

void arataMesajele(const companies::Notices& notices) {
    for (const companies::Notice& notice : notices)
        ui::application().MessageBox(notice.text, notice.caption, notice.error ? ui::MB_ICONERROR : ui::MB_OK);
}

void incarcaListaFirme(ui::ComboBox& list) {
    companies::Notices notices;
    const std::optional<std::vector<std::string>> entries = companies::citesteListaFirme(notices);
    if (entries) {
        list.SetItems(*entries);
        list.SetItemIndex(0);
    }
    // Runs whether or not the register opened, so a failed read still reports its cause.
    arataMesajele(notices);
}

}  // namespace app
