#include "engine/company_connection.h"

#include "companies/naming.h"
#include "platform/db/database.h"

namespace engine {

ConnectResult deschideConexiunea(db::Database& connection, const Credentials& typed) {
    ConnectResult result;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            if (typed.present()) {
                connection.Close();
                connection.Params.Delete(connection.Params.IndexOfName(kUserLine));
                connection.Params.Delete(connection.Params.IndexOfName(kPasswordLine));
                connection.Params.Add(std::string(kUserLine) + "=" + typed.user);
                connection.Params.Add(std::string(kPasswordLine) + "=" + typed.password);
            }
            connection.Open();
            result.opened = true;
            return result;
        } catch (const std::exception& error) {
            const auto* dbError = dynamic_cast<const db::DbError*>(&error);
            result.failures.push_back(
                {connection.Params.Values("ODBC DSN"), error.what(), dbError ? dbError->sqlState() : std::string()});
            if (attempt == 1) connection.Params.Set(1, connection.Params[1] + std::string(companies::kAlternateSuffix));
        }
    }
    return result;
}

}  // namespace engine
