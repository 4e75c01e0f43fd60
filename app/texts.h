#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/text/counted.h"

// What the main window and its update run tell the user.
namespace app::texts {

// The run report.
inline constexpr const char* kRunIntro =
    "Update-ul poate dura de la cateva secunde la cateva minute, nu inchideti aceasta fereastra pana la "
    "finalizarea operatiunii pentru toate firmele din lista.\r\n\r\n";
inline std::string companyStarting(const std::string& entry) { return "\r\nFac update la firma " + entry + "..."; }
inline std::string companyUpdated(const std::string& entry) { return "UPDATE finalizat cu SUCCES pentru " + entry; }
inline std::string companyNotUpdated(const std::string& entry) { return "NU S-A FACUT UPDATE pentru " + entry; }
// Updated, but rows of the pass that did not take effect need a look: the
// database's own data or structure kept them from it.
inline std::string rowsNeedAttention(long long rows, const std::string& entry) {
    return "Atentie: " + ro::counted(rows, "rand fara efect cere", "randuri fara efect cer") + " verificare pentru " +
           entry;
}
// The release was done already, but rows its pass kept as needing
// attention are still unrecorded: what to do about them.
inline std::string rowsStillNeedAttention(long long rows, const std::string& entry) {
    return "Atentie: " +
           ro::counted(rows, "rand fara efect al acestei versiuni cere",
                       "randuri fara efect ale acestei versiuni cer") +
           " inca verificare pentru " + entry + "; dupa corectarea datelor rulati: velantrix-update --rerun --only " +
           entry;
}
inline constexpr const char* kRowsNeedAttention =
    "\r\nAtentie: unele randuri fara efect cer verificare (vezi detaliile); fereastra nu se inchide automat.";
inline constexpr const char* kAllUpdated = "\r\nUpdate-ul s-a efectuat cu SUCCES pentru toate firmele";
// The same three on the console, where no window is to be kept open or to
// close by itself.
inline constexpr const char* kConsoleRunIntro =
    "Update-ul poate dura de la cateva secunde la cateva minute, nu opriti programul pana la finalizarea "
    "operatiunii pentru toate firmele din lista.\r\n\r\n";
inline constexpr const char* kConsoleRowsNeedAttention =
    "\r\nAtentie: unele randuri fara efect cer verificare (vezi mai sus liniile \"Verificare pentru\").";
inline constexpr const char* kConsoleRunEnd = "\r\nPuteti utiliza aplicatia Velantrix.";
inline std::string closingIn(int seconds) {
    return "\r\nIn " + ro::counted(seconds, "secunda", "secunde") +
           " se va inchide automat aeasta fereastra! Puteti utiliza aplicatia Velantrix.";
}
// Another session holds the company's pass lock; `holders` names it.
inline std::string passInProgressElsewhere(const std::string& entry, const std::string& holders) {
    return "Update-ul firmei " + entry + " este in curs din alta sesiune" +
           (holders.empty() ? "" : " (" + holders + ")");
}
// The connection to the company's server was lost during its pass: the pass
// stays open and is made again at the next run.
inline std::string connectionLost(const std::string& entry) {
    return "Conexiunea cu baza de date a firmei " + entry +
           " s-a pierdut; update-ul nu s-a finalizat si se va relua la urmatoarea rulare.";
}
// Another fault of the server or its surroundings ended the pass: it stays
// open and is made again at the next run.
inline std::string passEndedByFault(const std::string& entry) {
    return "Update-ul firmei " + entry +
           " s-a oprit din cauza unei erori a serverului; update-ul nu s-a finalizat si se va relua la urmatoarea "
           "rulare.";
}
// The server refused the administrator a right the pass needs (to create
// the log tables, to alter a table another role owns); the cause names it.
inline std::string passEndedByMissingRight(const std::string& entry) {
    return "Update-ul firmei " + entry +
           " s-a oprit: utilizatorul nu are drepturile necesare (vezi cauza); update-ul nu s-a finalizat si se va "
           "relua dupa acordarea lor.";
}
// An error of another kind ended the company's step (its log tables not
// as the update writes them, say): the cause says what to mend.
inline std::string passEndedByError(const std::string& entry) {
    return "Update-ul firmei " + entry + " s-a oprit din cauza unei erori (vezi cauza); update-ul nu s-a finalizat.";
}
// The run was stopped (the close box, Ctrl-C) during this company's update.
inline std::string companyInterrupted(const std::string& entry) {
    return "Update-ul firmei " + entry + " a fost intrerupt.";
}
// A connection attempt that waits for the server.
inline std::string connecting(const std::string& dataSource, const std::string& host, const std::string& port) {
    return "Se conecteaza la " + dataSource + " (" + host + ":" + port + ")";
}
// A wait in progress with its length so far.
inline std::string lasting(const std::string& what, long long seconds) {
    return what + "... " + std::to_string(seconds) + " s";
}
// A long wait of a company's pass, once it is over; `what` names the holders.
inline std::string waitedFor(const std::string& entry, long long seconds, std::string what) {
    if (!what.empty() && what[0] >= 'A' && what[0] <= 'Z') what[0] = static_cast<char>(what[0] - 'A' + 'a');
    return "Update-ul firmei " + entry + " a asteptat " + std::to_string(seconds) + " s: " + what;
}
// Asked when the window is closed during a run.
inline constexpr const char* kStopQuestion = "Update-ul este in curs. Opriti update-ul?";
inline constexpr const char* kStopCaption = "Confirmare";
// The console's last line when companies were updated with rows that need
// attention, whatever else the run did: each with its number of rows.
inline std::string companiesToVerify(const std::vector<std::pair<std::string, long long>>& companies) {
    std::string text = "Randuri fara efect care cer verificare:";
    for (std::size_t i = 0; i < companies.size(); ++i)
        text += (i ? ", " : " ") + companies[i].first + " (" + std::to_string(companies[i].second) + ")";
    return text;
}
// A run stopped on request (Ctrl-C, SIGTERM, the close box): the companies
// of the run by what became of them. The console's line after the report,
// and the run log's.
inline std::string runStopped(long long companies, long long updated, long long notUpdated, long long notStarted) {
    return "Update-ul a fost oprit la cerere; din " + ro::counted(companies, "firma", "firme") + ": actualizate " +
           std::to_string(updated) + ", neactualizate " + std::to_string(notUpdated) + ", neincepute " +
           std::to_string(notStarted);
}
inline constexpr const char* kUpdateError = "Update ERROR !";
inline constexpr const char* kFailedHeading = "Update-ul NU s-a efectuat pentru firmele urmatoare :";

// The status window.
inline std::string statusStarting(const std::string& entry) {
    return "Fac update la firma " + entry +
           "...\r\nAceasta operatiune poate dura de la cateva secunde la cateva minute, va rog nu inchideti aceasta "
           "fereastra pana la finalizarea operatiunii.";
}

// The legacy step.
inline constexpr const char* kLegacyRenameFailed =
    "A aparut o eroare la redenumirea bazei de date Velantrix!\r\nActualizarea NU S-A EFECTUAT! ";
inline constexpr const char* kLegacyRenameFailedCaption = "Eroare";
// The report's line for the same failure.
inline constexpr const char* kLegacyRenameNotDone =
    "Redenumirea bazei de date velantrix a esuat (vezi cauza); nicio firma nu a fost actualizata.";
// The legacy rename was made, but what follows it failed (its box names it).
inline std::string legacyStepIncomplete(std::string notice) {
    for (char& c : notice)
        if (c == '\r' || c == '\n') c = ' ';
    std::string line;
    for (char c : notice)
        if (!(c == ' ' && !line.empty() && line.back() == ' ')) line += c;
    return "Redenumirea bazei de date velantrix nu s-a incheiat: " + line;
}

// The company connection and the credential controls.
inline std::string connectionFailed(const std::string& name) {
    return "Utilizator sau parola incorecte!\r\nConectarea la baza de date a firmei " + name +
           " esuata!\r\n\r\nReincercati introducand userul si parola administratorului aplicatiei.";
}
// A company that could not be opened for another cause than a refused
// login: the same shape, with what went wrong and what helps.
inline std::string connectionFailed(const std::string& name, const std::string& headline,
                                    const std::string& advice) {
    return headline + "\r\nConectarea la baza de date a firmei " + name + " esuata!\r\n\r\n" + advice;
}
inline constexpr const char* kServerUnreachable = "Serverul bazei de date nu poate fi contactat!";
inline constexpr const char* kServerSilent = "Serverul bazei de date nu a raspuns in timp!";
inline constexpr const char* kCheckServer =
    "Verificati ca serverul PostgreSQL este pornit si ca adresa si portul din sursa de date sunt corecte, apoi "
    "reincercati.";
inline constexpr const char* kServerFull = "Serverul bazei de date nu mai primeste conexiuni (prea multe conexiuni)!";
inline constexpr const char* kRetryLater = "Reincercati peste cateva minute, dupa ce se inchid alte conexiuni la server.";
inline constexpr const char* kDatabaseMissing = "Baza de date a firmei nu exista pe server!";
inline std::string checkDatabaseOn(const std::string& dataSource) {
    return "Verificati ca baza de date a firmei exista pe serverul din sursa de date " + dataSource + ".";
}
inline constexpr const char* kNoDataSource = "Sursa de date (ODBC DSN) a firmei nu exista!";
inline std::string createDataSource(const std::string& dataSource) {
    return "Configurati sursa de date " + dataSource + " pentru firma, apoi reincercati.";
}
inline constexpr const char* kStoreUnreadable = "Registrul de configurare nu a putut fi citit!";
inline constexpr const char* kCheckStore =
    "Verificati drepturile asupra registrului de configurare (vezi detaliile), apoi reincercati.";
inline constexpr const char* kNameTooLong = "Numele bazei de date a firmei este prea lung pentru PostgreSQL!";
inline constexpr const char* kShortenName = "PostgreSQL pastreaza cel mult 63 de octeti din numele unei baze de date.";
inline constexpr const char* kNoConnectRight = "Utilizatorul nu are drept de conectare la baza de date a firmei!";
inline constexpr const char* kTypeAdministrator =
    "Reincercati introducand userul si parola administratorului aplicatiei.";
inline constexpr const char* kServerRefused = "Serverul bazei de date a refuzat conectarea!";
inline constexpr const char* kSeeDetails = "Cauza este in detalii; reincercati dupa ce ati remediat-o.";
inline constexpr const char* kNoUser = "Nu ati preluat utilizatorul";
// The password prompt on a terminal for --user without a password.
inline std::string passwordPrompt(const std::string& user) { return "Parola pentru " + user + ": "; }
inline constexpr const char* kNoUserCaption = "Atentionare";

// The details area and the run log: why a company was not updated, said
// alongside the report's own lines.
inline constexpr const char* kDetailsLabel = "Detalii despre erori";
inline std::string causeFor(const std::string& entry, const std::string& what) {
    return "Cauza pentru " + entry + ": " + what;
}
// One row that needs attention: its number, the server's message and the start of its text.
inline std::string attentionRow(const std::string& entry, long long number, const std::string& what,
                                const std::string& text) {
    return "Verificare pentru " + entry + ", randul " + std::to_string(number) + ": " + what + "; textul: " + text;
}
// Rows that need attention beyond those listed.
inline std::string moreAttentionRows(const std::string& entry, long long rows) {
    return "Verificare pentru " + entry + ": inca " + ro::counted(rows, "rand nelistat", "randuri nelistate") +
           " aici (velantrix-update --pending " + entry + " le arata pe toate cele neinregistrate)";
}
inline std::string attemptThrough(int number, const std::string& dataSource) {
    return "incercarea " + std::to_string(number) + " prin sursa de date " + dataSource;
}
inline std::string attemptTarget(const std::string& host, const std::string& port, const std::string& database,
                                 const std::string& user) {
    return " (server " + host + ", port " + port + ", baza " + database + ", utilizator " + user + ")";
}
inline std::string withSqlState(const std::string& message, const std::string& sqlState) {
    return sqlState.empty() ? message : message + " [SQLSTATE " + sqlState + "]";
}
inline std::string noDataSourceRecord(const std::string& dataSource) {
    return "nu exista inregistrarea sursei de date " + dataSource;
}
inline std::string storeUnreadable(const std::string& error) {
    return "registrul de configurare nu a putut fi citit: " + error;
}
inline std::string timedOut(int seconds) {
    return "serverul nu a raspuns, timpul de asteptare a expirat dupa " + std::to_string(seconds) + " s";
}
inline std::string passStopped(const std::string& error) { return "actualizarea s-a oprit cu eroarea: " + error; }
inline std::string connectionLostCause(const std::string& error) { return "conexiunea s-a pierdut: " + error; }
inline constexpr const char* kStoppedOnRequest = "actualizarea a fost oprita la cerere";

// The backup made before a company's pass (--backup-before).
inline std::string backupBeforeSaved(const std::string& entry, const std::string& file) {
    return "Copia de siguranta a firmei " + entry + " s-a salvat in fisierul '" + file + "'.";
}
inline std::string backupBeforeFailed(const std::string& entry) {
    return "Copia de siguranta a firmei " + entry + " nu s-a putut face; firma nu a fost actualizata.";
}
inline std::string backupBeforeCause(const std::string& why) {
    return "copia de siguranta de dinaintea actualizarii nu s-a putut face: " + why;
}
inline std::string lockedElsewhere(const std::string& holders) {
    return "trecerea versiunii este tinuta de alta sesiune" + (holders.empty() ? std::string() : " (" + holders + ")");
}
inline std::string legacyRenameStopped(const std::string& error) {
    return "redenumirea bazei de date velantrix a esuat: " + error;
}
// Whether the place of the register (the store folder, or on Windows its key
// in the registry) was there.
inline std::string registerPlaceExisted(bool isKey, bool existed) {
    return std::string(isKey ? "cheia " : "folderul ") + (existed ? "exista" : "nu exista") + " inainte de rulare";
}
inline std::string emptyRegister(const std::string& place, bool isKey, bool existed) {
    return "Atentie: registrul de firme din " + place + " nu contine nicio firma (" +
           registerPlaceExisted(isKey, existed) + "); nu s-a actualizat nicio baza de date.";
}
// PGCONNECT_TIMEOUT set to what cannot be a connect timeout.
inline std::string connectTimeoutIgnored(const std::string& value, long long defaultSeconds) {
    return "Atentie: PGCONNECT_TIMEOUT='" + value + "' nu este un numar intreg de secunde intre 1 si 3600; se foloseste " +
           ro::counted(defaultSeconds, "secunda", "secunde") + ".";
}
inline std::string runLogAt(const std::string& path) { return "Jurnalul rularii: " + path; }
inline std::string runLogUnwritable(const std::string& path, const std::string& error) {
    return "Jurnalul rularii nu a putut fi scris in " + path + ": " + error;
}

// The command line's errors: one line each, the whole usage one --help away.
inline std::string usageError(const std::string& what) { return "velantrix-update: " + what + "; incercati --help"; }
inline std::string unknownArgument(const std::string& argument) {
    return (argument.rfind("-", 0) == 0 ? "optiune necunoscuta: '" : "argument neasteptat: '") + argument + "'";
}
inline std::string optionNeedsValue(const std::string& option) { return option + " cere o valoare"; }
inline std::string optionNeedsNumber(const std::string& option, int from, int to) {
    return option + " cere un numar de la " + std::to_string(from) + " la " + std::to_string(to);
}
inline constexpr const char* kFormatValues = "--format cere plain sau custom";
inline std::string needs(const std::string& option, const std::string& other) { return option + " cere " + other; }
inline std::string onlyWith(const std::string& option, const std::string& others) {
    return option + " merge doar cu " + others;
}
inline std::string notWith(const std::string& option, const std::string& others) {
    return option + " nu merge cu " + others;
}
inline std::string notTogether(const std::string& one, const std::string& other) {
    return one + " si " + other + " nu merg impreuna";
}
inline std::string onlyOneOf(const std::string& options) { return "se da doar una dintre " + options; }
inline constexpr const char* kDumpOptionsWithBackup = "--pg-dump, --format si --output merg doar cu --backup";
// What an option goes with, said in onlyWith().
inline constexpr const char* kTheRun = "rularea update-ului";
inline constexpr const char* kTheRunOrDryRun = "rularea update-ului sau --dry-run";
inline constexpr const char* kTheRunOrReaders = "rularea update-ului, --status, --dry-run sau --schema-check";

// The main window's controls.
inline constexpr const char* kCaption = "Update Velantrix";
inline constexpr const char* kHiddenMemoLabel = "Modificari deja existene";
inline constexpr const char* kReportLabel = "Modificari executate";
inline constexpr const char* kUserLabel = "Utilizator administrator";
inline constexpr const char* kPasswordLabel = "Parola administrator";
inline constexpr const char* kCompanyListLabel = "Lista Firme";
inline constexpr const char* kBackupButton = "Backup baza de date firma (recomandat)";
inline constexpr const char* kExitButton = "&IESIRE";
inline constexpr const char* kUpdateButton = "Efectueaza update la baza de date";
inline constexpr const char* kUpdateButtonHint =
    "Click aici pentru actualizare la ultima versiune in cazul in care nu s-a finalizat automat.";
inline constexpr const char* kNotAllUpdated =
    "ATENTIE! - update-ul la baza de date nu s-a facut pentru toate firmele din lista";

// The status window.
inline constexpr const char* kStatusCaption = "Status update baze de date";

// The state of the company databases (--status, --pending).
inline constexpr const char* kStatusHeadings[] = {"Firma",     "Baza",     "Sursa date",    "Conexiune",
                                                  "Versiunea", "De facut", "Ultima trecere"};
// What an administrator can do about a company, by the key --json gives.
inline std::string statusAction(const std::string& key) {
    if (key == "none") return "nimic";
    if (key == "update") return "actualizare (--dry-run arata ce ar face)";
    if (key == "resume") return "actualizare (reia trecerea intrerupta)";
    if (key == "wait") return "asteptati sfarsitul trecerii din cealalta sesiune";
    if (key == "retry") return "reincercati dupa eliberarea tabelelor";
    if (key == "verify") return "corectati datele, apoi velantrix-update --rerun";
    return "verificati conexiunea (sursa de date, serverul, utilizatorul)";
}
// The release is done, but rows its pass kept as needing attention are
// still unrecorded; put before the action.
inline std::string statusToVerify(long long rows) {
    return "cer verificare: " + ro::counted(rows, "rand", "randuri") + "; ";
}
inline constexpr const char* kStatusDone = "efectuat ";
inline constexpr const char* kStatusInProgress = "in curs";
inline constexpr const char* kStatusInterrupted = "intrerupt";
inline constexpr const char* kStatusNever = "neefectuat";
inline constexpr const char* kStatusNoLogupdate = "neefectuat (lipseste logupdate)";
inline constexpr const char* kStatusNoFrazeupgrade = " (lipseste frazeupgrade)";
inline constexpr const char* kStatusNotConnected = "conectare esuata: ";
inline constexpr const char* kStatusReadFailed = "citire esuata: ";
// The state could not be read in time; the cause follows.
inline constexpr const char* kStatusUnknown = "necunoscuta: ";
inline std::string statusLogTablesLocked(const std::string& holders) {
    return "tabelele logupdate si frazeupgrade sunt blocate de alta sesiune (" + holders + ")";
}
inline std::string statusNoAnswerInTime(const std::string& error) {
    return "serverul nu a raspuns in timp util: " + error;
}
inline std::string statusHolder(const std::string& application, const std::string& user, const std::string& address,
                                const std::string& since) {
    return "blocat de " + (application.empty() ? std::string("?") : application) + " " +
           (user.empty() ? std::string("?") : user) + (address.empty() ? "" : "@" + address) +
           (since.empty() ? "" : " din " + since);
}
inline std::string statusOutcome(const std::string& outcome) {
    return outcome == "done" ? "finalizata" : outcome == "open" ? "deschisa" : "inchisa nefinalizata";
}
// The start of an open pass.
inline std::string statusSince(const std::string& start) { return start.empty() ? "" : ", pornit la " + start; }
inline std::string statusLabel(const std::string& label) { return "Versiunea: " + label; }
// The last line of the table: the companies counted by what can be done
// about them ("none"; "update" or "resume"; "wait"; "verify"; the state not
// known: "retry" or "check_connection").
struct StatusTotals {
    long long companies = 0, upToDate = 0, toUpdate = 0, inProgress = 0, toVerify = 0, unknown = 0;
};
inline std::string statusTotals(const StatusTotals& n) {
    return "Total: " + ro::counted(n.companies, "firma", "firme") + "; la zi " + std::to_string(n.upToDate) +
           ", de actualizat " + std::to_string(n.toUpdate) +
           (n.inProgress > 0 ? ", in curs in alta sesiune " + std::to_string(n.inProgress) : std::string()) +
           ", de verificat " + std::to_string(n.toVerify) + ", necunoscute " + std::to_string(n.unknown);
}

// The dry run (--dry-run).
inline std::string dryRunHeading(const std::string& label) {
    return "Simulare, fara nicio schimbare in bazele de date: " + label;
}
inline std::string dryRunCompany(const std::string& entry) { return entry + ": "; }
inline constexpr const char* kDryRunAlreadyDone = "versiunea este deja trecuta; o actualizare nu ar executa nimic";
inline std::string dryRunLockedElsewhere(const std::string& holders) {
    return "trecerea versiunii este tinuta de alta sesiune (" + holders + "); o actualizare ar fi refuzata";
}
inline std::string dryRunStopped(const std::string& error) { return "simularea s-a oprit cu eroarea: " + error; }
inline constexpr const char* kDryRunInterrupted = "simularea a fost oprita la cerere";
inline std::string dryRunNotConnected(const std::string& cause) { return "conectare esuata: " + cause; }
inline std::string dryRunCounts(long long wouldTakeEffect, long long recordedEarlier, long long alreadyInPlace,
                                long long scriptFault, long long needsAttention) {
    return "ar avea efect " + std::to_string(wouldTakeEffect) + "; inregistrate anterior " +
           std::to_string(recordedEarlier) + "; deja aplicate " + std::to_string(alreadyInPlace) +
           "; erori ale scriptului " + std::to_string(scriptFault) + "; cer verificare " +
           std::to_string(needsAttention);
}
// A row that needs attention in the run log and the dry run's report.
inline std::string rowNeedingAttention(long long number, const std::string& messageWithState,
                                       const std::string& textStart) {
    return "  rand " + std::to_string(number) + " cere verificare: " + messageWithState + ": " + textStart;
}
inline std::string moreRowsNeedingAttention(long long rows) {
    return "  inca " +
           ro::counted(rows, "rand care cere verificare, nelistat", "randuri care cer verificare, nelistate");
}
inline constexpr const char* kDryRunEnd = "Simularea s-a incheiat; nicio baza de date nu a fost schimbata.";

// The schema check (--schema-check): the companies at this release grouped
// by the structure of their schema, those apart from the largest group
// named with what they lack and what they have beyond it.
inline std::string schemaHeading(const std::string& label) {
    return "Schema bazelor de date, fara nicio schimbare: " + label;
}
inline std::string schemaGroup(const std::string& entry, int group, const std::string& fingerprint) {
    return entry + ": grupul " + std::to_string(group) + (group == 1 ? " (referinta)" : "") + ", amprenta " +
           fingerprint;
}
inline std::string schemaDiffers(long long missing, long long extra) {
    return "; difera de referinta: " + std::to_string(missing) + " lipsa, " + std::to_string(extra) + " in plus";
}
inline std::string schemaMissing(const std::string& line) { return "  lipseste: " + line; }
inline std::string schemaExtra(const std::string& line) { return "  in plus: " + line; }
inline std::string moreSchemaDifferences(long long more) {
    return "  inca " + ro::counted(more, "diferenta nelistata", "diferente nelistate");
}
inline std::string schemaNotCompared(const std::string& entry, const std::string& why) {
    return entry + ": necomparata, " + why;
}
// Why a company that was read is not compared: its release is not done.
inline std::string schemaReleaseNotDone(const std::string& state) { return "versiunea: " + state; }
inline constexpr const char* kSchemaStateUnknown = "starea versiunii necunoscuta: ";
inline std::string schemaCompared(long long companies, long long groups) {
    return "Firme comparate: " + std::to_string(companies) + "; grupuri: " + std::to_string(groups);
}
inline constexpr const char* kSchemaAllAlike = "Toate firmele comparate au aceeasi schema.";
inline std::string schemaDiffering(long long referenceSize, const std::string& entries) {
    return "Difera de referinta (grupul 1, " + ro::counted(referenceSize, "firma", "firme") + "): " + entries;
}
inline std::string schemaNotComparedList(const std::string& entries) { return "Necomparate: " + entries; }

}  // namespace app::texts
