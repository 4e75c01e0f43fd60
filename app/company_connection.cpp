// The main window's company connection and credential controls.
#include <mutex>

#include "app/form1.h"
#include "app/texts.h"
#include "app/windows.h"
#include "companies/naming.h"
#include "platform/ui/application.h"

engine::Credentials TForm1::credentialeTastate() const {
    return {companies::trim(utilizatorEB.Text()), companies::trim(parolaNouaEB.Text())};
}

engine::ConnectResult TForm1::deschideFirma(db::Database& connection, const std::string&,
                                            const engine::Credentials& typed) {
    // The connection reads its data source from the registry store: one
    // thread at a time does so (several companies at once).
    static std::mutex readingTheStore;
    const std::lock_guard lock(readingTheStore);
    return engine::deschideConexiunea(connection, typed);
}

bool TForm1::conecteazaFirma(const std::string& name) {
    const engine::ConnectResult result = deschideFirma(bazaDB, name, credentialeTastate());
    if (result.opened) return true;
    // The legacy database's failures are silent: most workstations have none.
    if (bazaDB.Params[0].find("velantrix") == std::string::npos) raporteazaConectareEsuata(name, result);
    return false;
}

void TForm1::raporteazaConectareEsuata(const std::string& name, const engine::ConnectResult& result) {
    executateMM.Lines.Add(app::texts::connectionFailed(name));
    jurnal.connectFailed(result);
    arataDateAdministrator();
}

void TForm1::arataDateAdministrator() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2, &utilizatorEB, &Label3, &parolaNouaEB, &backupBB,
                                                              &bazaCB, &Label5})
        c->SetEnabled(true);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&Label2, &utilizatorEB, &Label3, &parolaNouaEB, &Panel2, &bazaCB, &Label5})
        c->SetVisible(true);
}

void TForm1::backupBBClick() {
    if (!companies::trim(utilizatorEB.Text()).empty()) {
        backupDatabaseFM->ShowModal();
        return;
    }
    ui::application().MessageBox(app::texts::kNoUser, app::texts::kNoUserCaption, ui::MB_ICONWARNING);
    utilizatorEB.SetFocus();
}

void TForm1::utilizatorEBKeyUp(int key, int) {
    if (key == 13) parolaNouaEB.SetFocus();
}

void TForm1::parolaNouaEBKeyUp(int key, int) {
    if (key == 13) backupBB.SetFocus();
}
