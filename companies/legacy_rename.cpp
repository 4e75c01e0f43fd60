// The one-time rename of the legacy single database to the first company's
// database, with the register and data source changes that go with it.
#include "companies/legacy_rename.h"

#include <memory>
#include <stdexcept>

#include <libpq-fe.h>

#include "companies/company_register.h"
#include "companies/odbc_dsn.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/registry/registry.h"

namespace companies {

Notices stergeFirmaZero() {
    reg::Registry registry(reg::RootKey::ClassesRoot);
    if (!registry.OpenKey(kRegisterKey, true)) return {registerCannotOpen()};
    try {
        registry.DeleteValue(kZeroEntry);
        registry.CloseKey();
    } catch (const std::exception&) {
        return {registerCannotRead()};
    }
    return {};
}

Notices redenumesteBazaVeche(db::Database& connection) {
    // A database cannot be renamed while a session is connected to it: the
    // rename runs from the maintenance database, over the legacy data source
    // (never its "_IP" variant).
    connection.Close();
    connection.Params.Delete(0);
    connection.Params.Insert(0, "DATABASE NAME=postgres");
    connection.Params.Set(1, std::string("ODBC DSN=") + kLegacyDataSource);

    db::Query query(connection);

    // The company digits come from the register, which anyone can write: the
    // new name goes to the server as a quoted identifier, never as SQL text.
    Notices notices;
    const std::string newName = numeBazaRedenumita(cifreFirma(primaFirma(notices)));
    connection.Open();
    std::unique_ptr<char, decltype(&PQfreemem)> quoted(
        PQescapeIdentifier(connection.handle(), newName.data(), newName.size()), &PQfreemem);
    if (!quoted) throw db::DbError(PQerrorMessage(connection.handle()));
    query.SetSQL(std::string("ALTER DATABASE ") + kLegacyDatabase + " RENAME TO " + quoted.get());
    // Outside a transaction the statement commits by itself.
    query.ExecSQL();

    for (Notice& notice : stergeFirmaZero()) notices.push_back(std::move(notice));
    // Reads the register again: after the zero entry went, another company
    // may come first.
    for (Notice& notice : creeazaOdbcDsn()) notices.push_back(std::move(notice));
    return notices;
}

}  // namespace companies
