// The main window's company connection and credential controls.
#include <algorithm>

#include "app/form1.h"
#include "app/texts.h"
#include "app/windows.h"
#include "companies/naming.h"
#include "platform/db/sqlstate.h"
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

namespace {

// The report's headline for a company that could not be opened: the cause
// of the attempt that tells most, so that an accountant does not retype a
// password that cannot help. A refused login (or no attempt known) keeps
// the three lines that ask for the administrator's credentials.
std::string connectionHeadline(const std::string& name, const engine::ConnectResult& result) {
    namespace texts = app::texts;
    const std::vector<engine::ConnectAttempt>& attempts = result.failures;
    const bool loginRefused = std::any_of(attempts.begin(), attempts.end(), [](const engine::ConnectAttempt& a) {
        return a.sqlState == "28P01" || a.sqlState == "28000";
    });
    if (attempts.empty() || loginRefused) return texts::connectionFailed(name);
    // The company's own record first; its "_IP" variant when only that one exists.
    const engine::ConnectAttempt& a =
        attempts.front().failure == engine::ConnectFailure::NoDataSource && attempts.size() > 1 &&
                attempts[1].failure != engine::ConnectFailure::NoDataSource
            ? attempts[1]
            : attempts.front();
    switch (a.failure) {
        case engine::ConnectFailure::TimedOut:
            return texts::connectionFailed(name, texts::kServerSilent, texts::kCheckServer);
        case engine::ConnectFailure::NoDataSource:
            return texts::connectionFailed(name, texts::kNoDataSource, texts::createDataSource(a.dataSource));
        case engine::ConnectFailure::StoreUnreadable:
            return texts::connectionFailed(name, texts::kStoreUnreadable, texts::kCheckStore);
        case engine::ConnectFailure::Refused:
            break;
    }
    const std::string& state = a.sqlState;
    if (state.rfind("08", 0) == 0) return texts::connectionFailed(name, texts::kServerUnreachable, texts::kCheckServer);
    if (state == "53300") return texts::connectionFailed(name, texts::kServerFull, texts::kRetryLater);
    if (state == "3D000")
        return texts::connectionFailed(name, texts::kDatabaseMissing, texts::checkDatabaseOn(a.dataSource));
    if (state == db::sqlstate::kNameTooLong) return texts::connectionFailed(name, texts::kNameTooLong, texts::kShortenName);
    if (state == "42501") return texts::connectionFailed(name, texts::kNoConnectRight, texts::kTypeAdministrator);
    return texts::connectionFailed(name, texts::kServerRefused, texts::kSeeDetails);
}

}  // namespace

void TForm1::raporteazaConectareEsuata(const std::string& name, const engine::ConnectResult& result) {
    credentialeRulareBune_ = false;
    executateMM.Lines.Add(connectionHeadline(name, result));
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
    return credentialeRulare_.user;
}

std::string TForm1::parolaBackup() const {
    if (!credentialeRulareBune_) return parolaNouaEB.Text();
    const std::string user = companies::trim(utilizatorEB.Text());
    // The user the run connected as, typed without a password: the
    // password that worked.
    if (user.empty() || (user == credentialeRulare_.user && companies::trim(parolaNouaEB.Text()).empty()))
        return credentialeRulare_.password;
    return parolaNouaEB.Text();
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
