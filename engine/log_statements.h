#pragma once

// The statements of the engine's own protocol, exactly as every updater of
// this application writes them into the company databases.
namespace engine::sql {

inline constexpr const char* kProbeLogupdate =
    "select length(cast(a as varchar(200))) existaTabela from (SELECT (to_regclass('logupdate')) a) d";
inline constexpr const char* kProbeFrazeupgrade =
    "select length(cast(a as varchar(200))) existaTabela from (SELECT (to_regclass('frazeupgrade')) a) d";

inline constexpr const char* kCreateLogupdate =
    "CREATE TABLE logupdate ( \t\tidlogupdate SERIAL NOT NULL,\t\tversiuneUpdate VARCHAR(254) NOT NULL,\t\t"
    "momentstart TIMESTAMP NOT NULL DEFAULT current_timestamp,\t\tmomentend TIMESTAMP, \t\tmodul VARCHAR(100) NOT "
    "NULL,\t\tdescriere TEXT NOT NULL,\t\texecutat VARCHAR(1), \t\tPRIMARY KEY (idlogupdate) \t)";
inline constexpr const char* kGrantsLogupdate[] = {
    "GRANT ALL PRIVILEGES                 ON TABLE logupdate TO GROUP grupadmin WITH GRANT OPTION",
    "GRANT SELECT, INSERT, DELETE, UPDATE ON TABLE logupdate TO GROUP gruppreluare",
    "GRANT SELECT                         ON TABLE logupdate TO GROUP grupvizualizare",
};

// The statement log's own definition and grants, as the script's first rows
// write them, for a database that does not have it yet.
inline constexpr const char* kCreateFrazeupgrade =
    "CREATE TABLE  frazeupgrade(   fraza text,\tmoment TIMESTAMP NOT NULL DEFAULT current_timestamp,\tUNIQUE (fraza))";
inline constexpr const char* kGrantsFrazeupgrade[] = {
    "GRANT ALL PRIVILEGES                 ON TABLE frazeupgrade TO GROUP grupadmin WITH GRANT OPTION",
    "GRANT SELECT, INSERT, DELETE, UPDATE ON TABLE frazeupgrade TO GROUP gruppreluare",
    "GRANT SELECT                         ON TABLE frazeupgrade TO GROUP grupvizualizare",
};

inline constexpr const char* kCountPasses =
    "SELECT count(*) nr FROM logupdate WHERE versiuneUpdate = :pversiuneUpdate AND (executat = 'Y' OR executat IS "
    "NULL)";
inline constexpr const char* kRefuse =
    "UPDATE logupdate SET momentend = now(), executat = 'N' WHERE versiuneUpdate = :pversiuneUpdate AND momentend "
    "IS NULL ";
inline constexpr const char* kDeleteRerunDeletes =
    "DELETE FROM frazeupgrade WHERE fraza like '%DELETE FROM frazeupgrade WHERE fraza%' ";
inline constexpr const char* kDeleteRerunSetting193 =
    "DELETE FROM frazeupgrade WHERE fraza like '%UPDATE setaridiverse SET valoarecurenta = 1 WHERE idsetaridiverse = "
    "193%' ";
inline constexpr const char* kInsertPass =
    "INSERT INTO logupdate (versiuneUpdate, modul, descriere) VALUES (:pversiuneUpdate, 'Velantrix', 'update')";
inline constexpr const char* kRecord = "INSERT INTO frazeupgrade (fraza) VALUES (:pfraza)";
inline constexpr const char* kEndPass =
    "UPDATE logupdate SET momentend = now(), executat = 'Y' WHERE versiuneUpdate = :pversiuneUpdate AND "
    "idlogupdate = :pidlogupdate";

// Our additions around the protocol. One updater at a time per database: the
// lock lives as long as the session, so a killed updater releases it.
inline constexpr const char* kTryLock = "SELECT pg_try_advisory_lock(7381942051) obtinut";
inline constexpr const char* kUnlock = "SELECT pg_advisory_unlock(7381942051)";
// A pass of this release left open while nobody holds the lock was
// interrupted: it is closed, and the release passes again.
inline constexpr const char* kCloseDeadPasses =
    "UPDATE logupdate SET momentend = now(), executat = 'N' WHERE versiuneUpdate = :pversiuneUpdate AND executat "
    "IS NULL";
// Appended to kInsertPass: the pass's own row id, from the insert itself.
inline constexpr const char* kReturningPassId = " RETURNING idlogupdate";
// What the administrator may do, checked before a pass: a superuser may do
// everything; anyone else needs CREATE in schema public and, for every
// relation there that the script may alter, the rights of its owner
// (membership with inheritance). Gives the user, whether superuser, whether
// CREATE is had, and the first relation whose owner's rights are not had.
inline constexpr const char* kPrivileges =
    "SELECT current_user::text utilizator, r.rolsuper superutilizator, "
    "coalesce((SELECT has_schema_privilege(n.oid, 'CREATE') FROM pg_namespace n WHERE n.nspname = 'public'), false) "
    "creare, coalesce((SELECT c.relname || ' (proprietar ' || pg_get_userbyid(c.relowner) || ')' FROM pg_class c "
    "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p', 'v', "
    "'m', 'S', 'f') AND NOT pg_has_role(c.relowner, 'USAGE') ORDER BY c.relname LIMIT 1), '') strain "
    "FROM pg_roles r WHERE r.rolname = current_user";
inline constexpr const char* kAsynchronousCommit = "SET synchronous_commit = off";
// The script writes its date literals day first (dd.mm.yyyy), as the
// application's servers read them.
inline constexpr const char* kDayFirstDates = "SET DateStyle = 'ISO, DMY'";
inline constexpr const char* kSynchronousCommit = "RESET synchronous_commit";
// The pass waits as long as the update needs, whatever the database's or
// the role's defaults say; each is given back (RESET) when the pass ends.
inline constexpr const char* kNoStatementTimeout = "SET statement_timeout = 0";
inline constexpr const char* kResetStatementTimeout = "RESET statement_timeout";
inline constexpr const char* kNoLockTimeout = "SET lock_timeout = 0";
inline constexpr const char* kResetLockTimeout = "RESET lock_timeout";
inline constexpr const char* kNoIdleTimeout = "SET idle_in_transaction_session_timeout = 0";
inline constexpr const char* kResetIdleTimeout = "RESET idle_in_transaction_session_timeout";
// The server checks every few seconds whether the updater is still there,
// and ends the work of one that vanished (PostgreSQL 14 and later).
inline constexpr const char* kCheckClient = "SET client_connection_check_interval = '2s'";
inline constexpr const char* kResetCheckClient = "RESET client_connection_check_interval";
inline constexpr const char* kResetDateStyle = "RESET DateStyle";

// The rows of the last completed pass that need attention, kept in the
// company database (beside the protocol's tables, which stay as they are)
// until a pass runs them: the release, the row's number and text, the
// server's code and message, and when.
inline constexpr const char* kCreateAttentionLog =
    "CREATE TABLE logverificare (versiuneupdate VARCHAR(254) NOT NULL, nrrand INTEGER NOT NULL, "
    "sqlstate VARCHAR(5), mesaj TEXT NOT NULL, fraza TEXT NOT NULL, "
    "moment TIMESTAMP NOT NULL DEFAULT current_timestamp)";
inline constexpr const char* kGrantsAttentionLog[] = {
    "GRANT ALL PRIVILEGES                 ON TABLE logverificare TO GROUP grupadmin WITH GRANT OPTION",
    "GRANT SELECT, INSERT, DELETE, UPDATE ON TABLE logverificare TO GROUP gruppreluare",
    "GRANT SELECT                         ON TABLE logverificare TO GROUP grupvizualizare",
};
inline constexpr const char* kProbeAttentionLog =
    "select length(cast(a as varchar(200))) existaTabela from (SELECT (to_regclass('logverificare')) a) d";
// Each pass attempts every unrecorded row, so what it found replaces all
// that was kept, of any release; one statement whether or not the table is there.
inline constexpr const char* kForgetAttention =
    "DO $$BEGIN IF to_regclass('logverificare') IS NOT NULL THEN DELETE FROM logverificare; END IF; END$$";
// The kept rows of a release whose text no pass has recorded since.
inline constexpr const char* kReadAttention =
    "SELECT l.nrrand, coalesce(l.sqlstate, '') sqlstate, l.mesaj, l.fraza FROM logverificare l "
    "WHERE l.versiuneupdate = :pversiuneUpdate AND NOT EXISTS (SELECT 1 FROM frazeupgrade f WHERE f.fraza = l.fraza) "
    "ORDER BY l.nrrand";

// The rows that did not take effect as their own failure, each with the
// server's code, message and where it found the fault: those of the pass of
// a release that is still open are not run again when the pass goes on (a
// clean pass would not have run them twice); those of the last pass that
// completed (incheiat) tell the next pass which rows are likely to fail.
inline constexpr const char* kCreateWithoutEffect =
    "CREATE TABLE logfaraefect (versiuneupdate VARCHAR(254) NOT NULL, nrrand INTEGER NOT NULL, "
    "sqlstate VARCHAR(5), mesaj TEXT NOT NULL, fraza TEXT NOT NULL, larecord BOOLEAN NOT NULL DEFAULT false, "
    "pozitie INTEGER NOT NULL DEFAULT 0, incheiat BOOLEAN NOT NULL DEFAULT false, "
    "moment TIMESTAMP NOT NULL DEFAULT current_timestamp)";
inline constexpr const char* kGrantsWithoutEffect[] = {
    "GRANT ALL PRIVILEGES                 ON TABLE logfaraefect TO GROUP grupadmin WITH GRANT OPTION",
    "GRANT SELECT, INSERT, DELETE, UPDATE ON TABLE logfaraefect TO GROUP gruppreluare",
    "GRANT SELECT                         ON TABLE logfaraefect TO GROUP grupvizualizare",
};
inline constexpr const char* kProbeWithoutEffect =
    "select length(cast(a as varchar(200))) existaTabela from (SELECT (to_regclass('logfaraefect')) a) d";
inline constexpr const char* kReadWithoutEffect =
    "SELECT versiuneupdate, nrrand, coalesce(sqlstate, '') sqlstate, mesaj, fraza, larecord, pozitie, incheiat "
    "FROM logfaraefect";
inline constexpr const char* kRememberWithoutEffect =
    "INSERT INTO logfaraefect (versiuneupdate, nrrand, sqlstate, mesaj, fraza, larecord, pozitie) "
    "VALUES (:pversiuneUpdate, :pnrrand, :psqlstate, :pmesaj, :pfraza, :plarecord, :ppozitie)";
// A release passed again runs every unrecorded row once more.
inline constexpr const char* kForgetWithoutEffectOf =
    "DELETE FROM logfaraefect WHERE versiuneupdate = :pversiuneUpdate";
// Once a pass completes, its rows replace those of earlier passes.
inline constexpr const char* kForgetWithoutEffectBefore =
    "DELETE FROM logfaraefect WHERE versiuneupdate <> :pversiuneUpdate OR incheiat";
inline constexpr const char* kCloseWithoutEffect =
    "UPDATE logfaraefect SET incheiat = true WHERE versiuneupdate = :pversiuneUpdate";

}  // namespace engine::sql
