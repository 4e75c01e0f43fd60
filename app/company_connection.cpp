// The main window's company connection and credential controls.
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
    // Companies passed at once connect at once: the store read that each
    // attempt makes has its own lock, and one company's silent server keeps
    // no other waiting.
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
    credentialeRulareBune_ = false;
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

std::string TForm1::utilizatorBackup() const {
    if (!companies::trim(utilizatorEB.Text()).empty() || !credentialeRulareBune_) return utilizatorEB.Text();
    return bazaDB.Params.Values("USER NAME");
}

std::string TForm1::parolaBackup() const {
    if (!companies::trim(utilizatorEB.Text()).empty() || !credentialeRulareBune_) return parolaNouaEB.Text();
    return bazaDB.Params.Values("PASSWORD");
}

void TForm1::backupBBClick() {
    // A run whose connections all opened (its companies failed for another
    // reason: a pass held elsewhere, a stop) lends the backup its
    // credentials; the user types others only when a connection failed.
    if (!companies::trim(utilizatorBackup()).empty()) {
        backupDatabaseFM->ShowModal();
        return;
    }
    ui::application().MessageBox(app::texts::kNoUser, app::texts::kNoUserCaption, ui::MB_ICONWARNING);
    // The focus never goes into a hidden field: the box asks for a name, so
    // the fields to type it in are shown.
    if (!utilizatorEB.Visible()) arataDateAdministrator();
    utilizatorEB.SetFocus();
}

void TForm1::utilizatorEBKeyUp(int key, int) {
    if (key == 13) parolaNouaEB.SetFocus();
}

void TForm1::parolaNouaEBKeyUp(int key, int) {
    if (key == 13) backupBB.SetFocus();
}
