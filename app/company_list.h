#pragma once

#include "companies/company_register.h"

namespace ui {
class ComboBox;
}

namespace app {

// Shows, on the calling thread (the window's), the message boxes that the
// register and the data source record called for, in their order.
void arataMesajele(const companies::Notices& notices);

// Fills a company list from the register and selects its first entry; a
// register that cannot be opened leaves the list as it was. Shows the
// register's failure with its box.
void incarcaListaFirme(ui::ComboBox& list);

}  // namespace app
