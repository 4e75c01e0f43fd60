#pragma once

#include <string>

#include "platform/text/counted.h"

// What the backup dialog tells the user.
namespace backup::texts {

inline constexpr const char* kCaption = "Backup baza de date";
inline constexpr const char* kToolLabel = "Selectati calea spre fisierul pg_dump.exe";
inline constexpr const char* kCompanyListLabel = "Lista firme";
inline constexpr const char* kSelectedOnly =
    "ATENTIE! - backup-ul se face doar pentru firma selectata. Selectati fiecare firma in parte pentru a efectua "
    "backup la toate firmele.";
inline constexpr const char* kBackupButton = "Salveaza baza de date (backup)";
inline constexpr const char* kResultLabel = "Rezultatul operatiunii de salvare a bazei de date";
inline constexpr const char* kTerminalButton = "Deschide command prompt";
inline constexpr const char* kExitButton = "IESIRE";
// The password box, shown when the administrator's user name came without
// its password.
inline constexpr const char* kPasswordLabel = "Parola administrator";

inline constexpr const char* kToolMissing =
    "Atentie! Fisierul pg_dump.exe nu se gaseste la locatia specificata.\r\nSelectati calea corecta spre "
    "fisierul pg_dump.exe ";
inline constexpr const char* kToolMissingCaption = "ATENTIONARE";
// What to do when the dump tool is not where the field says, in the result box.
#ifdef _WIN32
inline constexpr const char* kInstallTool =
    "Fisierul pg_dump.exe vine cu PostgreSQL pentru Windows (componenta Command Line Tools, de pe "
    "www.postgresql.org); dupa instalare alegeti-l cu butonul ... de langa cale.";
#else
inline constexpr const char* kInstallTool =
    "Programul pg_dump vine cu clientul PostgreSQL (pachetul postgresql-client: sudo apt install "
    "postgresql-client); dupa instalare alegeti-l cu butonul ... de langa cale.";
#endif
// The file picker's one filter: the dump tool's own file name.
inline constexpr const char* kToolFilterDescription = "pg_dump";
#ifdef _WIN32
inline constexpr const char* kToolFilterPattern = "pg_dump.exe";
#else
inline constexpr const char* kToolFilterPattern = "pg_dump";
#endif
// The folder the copies go to, and the buttons that open the pickers.
inline constexpr const char* kFolderLabel = "Dosarul in care se salveaza copia bazei de date";
inline constexpr const char* kBrowseButton = "...";
inline constexpr const char* kChooseFolderCaption = "Alegeti dosarul in care se salveaza copia";
inline constexpr const char* kNotSaved = "Baza de date nu a fost salvata! ";
inline constexpr const char* kNotSavedCaption = "ATENTIONARE";

inline std::string saved(const std::string& database, const std::string& file, const std::string& folder) {
    return "Salvarea bazei de date " + database + " s-a efectuat cu SUCCES!\r\nS-a creat fisierul '" + file +
           "' in directorul '" + folder + "'";
}

// The troubleshooting lines after a failed dump, around the dump command.
inline std::string notSaved(const std::string& database) { return "Baza de date " + database + "  NU este salvata! "; }
inline constexpr const char* kTroubleshootingBeforeCommand[] = {
    "Verificati urmatoarele :",
    "Aveti grija ca parola introdusa sa fie corecta",
    "Este posibil ca parola introdusa sa nu fie corecta!",
    "Daca ati constatat una din erorile de mai sus Reincercati. Atentie - are importanta daca scrieti parola cu "
    "caractere mari sau mici. ",
    "",
    "Daca ati incercat de mai multe ori urmati instructiunile de mai jos :",
    "Deschideti command promptul din Windows sau apasati butonul de mai jos - Deschide command prompt",
    "Se va deschide o fereastra neagra in care trebuie sa scrieti urmatoarea comanda :",
    "",
};
inline constexpr const char* kTroubleshootingAfterCommand[] = {
    "", "Dupa ce ati executat comanda inchideti fereastra.",
    "", "Acum puteti efectua in siguranta upgradeul la noua versiune!",
    "", "Daca nu ati reusit nici acum contactati suportul tehnic pentru aplicatie.",
};

// The manual instructions of the terminal button, around the quoted command.
inline constexpr const char* kInstructionsBeforeCommand[] = {
    "Executati instructiunile urmatoare ",
    "------------------------------------",
    "1 - scrieti comanda dintre ghilimele ",
};
inline constexpr const char* kInstructionsAfterCommand[] = {
    "2 - apasati tasta ENTER ",
    "3 - introduceti parola cu care intrati in aplicatia Velantrix ",
    "3 - daca nu a aparut nici un mesaj pe ecran inseamna ca salvarea bazei de date s-a efectuat OK ",
    "    puteti sa inchideti aceasta fereastra ",
    "    daca au aparut mesaje pe ecran inseamna ca nu ati tastat corect calea se fisierul pg_dump.exe . Verificati "
    "acest lucru si reincercati. ",
};

// The dump in progress and its cancelling.
inline constexpr const char* kCancelButton = "Anuleaza";
// Megabytes as the system's file windows count them (1024 x 1024 bytes), to
// a tenth, with a decimal comma: "110,0 MB".
inline std::string megabytes(unsigned long long bytes) {
    const unsigned long long tenths = (bytes * 10 + 524288) / 1048576;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB";
}
// "Se salveaza: 110,0 MB scrisi in 4 secunde (27,5 MB/s)"; no rate in the first second.
inline std::string progress(unsigned long long bytes, long long seconds) {
    std::string text = "Se salveaza: " + megabytes(bytes) + " scrisi in " + ro::counted(seconds, "secunda", "secunde");
    if (seconds > 0) text += " (" + megabytes(bytes / static_cast<unsigned long long>(seconds)) + "/s)";
    return text;
}
// The dump waits for locks that other sessions hold; `holders` names them.
inline std::string waitingForLocks(const std::string& holders) {
    return "asteapta eliberarea datelor blocate de " + holders;
}
inline std::string cancelled(const std::string& database) {
    return "Salvarea bazei de date " + database + " a fost anulata; fisierul partial a fost sters.";
}

// After the troubleshooting lines of a failed dump: what the dump tool said
// and why the dump counts as failed.
inline constexpr const char* kToolMessages = "Mesajele programului pg_dump:";
inline std::string failureReason(const std::string& reason) { return "Motivul: " + reason; }
// The console's last line of a failed dump: the command to run by hand.
inline std::string manualCommand(const std::string& command) { return "Comanda pentru o salvare manuala: " + command; }

// Why a dump failed, after "Motivul: ".
inline std::string folderMissing(const std::string& folder) {
    return "dosarul '" + folder + "' nu exista sau nu este un dosar";
}
inline std::string folderNotWritable(const std::string& folder) {
    return "in dosarul '" + folder + "' nu aveti drept de scriere; alegeti alt dosar";
}
inline std::string partialNotCreated(const std::string& file, const std::string& why) {
    return "fisierul '" + file + "' nu a putut fi creat (" + why + ")";
}
inline std::string toolNotFound(const std::string& tool) { return "programul '" + tool + "' nu exista"; }
inline std::string toolNotPermitted(const std::string& tool) {
    return "programul '" + tool + "' nu poate fi pornit: nu aveti drept de executie";
}
inline std::string toolNotExecutable(const std::string& tool) {
    return "fisierul '" + tool + "' nu este un program care poate fi pornit";
}
inline std::string toolNotStarted(const std::string& tool, const std::string& why) {
    return "programul '" + tool + "' nu a putut fi pornit (" + why + ")";
}
inline std::string toolExitStatus(int status) { return "pg_dump s-a terminat cu codul " + std::to_string(status); }
inline std::string toolKilled(int signal) {
    return "pg_dump a fost oprit fortat (semnalul " + std::to_string(signal) + ")";
}
// What a failed dump tool's messages mean, before its own words.
inline constexpr const char* kPasswordRefused = "serverul nu a acceptat parola utilizatorului";
inline constexpr const char* kPasswordMissing = "serverul cere o parola, dar nu a fost data niciuna";
inline constexpr const char* kDatabaseMissing = "baza de date nu exista pe server";
inline constexpr const char* kUserMissing = "utilizatorul nu exista pe server";
inline constexpr const char* kServerUnreachable = "serverul bazei de date nu a putut fi contactat";
inline constexpr const char* kNoReadRight = "utilizatorul nu are drept de citire asupra tuturor datelor bazei";
inline constexpr const char* kToolTooOld = "programul pg_dump este mai vechi decat serverul bazei de date";
inline constexpr const char* kDiskFull = "discul este plin";
inline std::string toolSays(const std::string& cause, const std::string& message) {
    return cause + "; pg_dump spune: \"" + message + "\"";
}
inline constexpr const char* kDumpIncomplete = "fisierul de backup este incomplet";
inline std::string notRenamed(const std::string& why) {
    return "fisierul de backup nu a putut primi numele final (" + why + ")";
}

// The file that keeps a failed dump's command could not be written.
inline std::string errFileUnwritable(const std::string& file, const std::string& why) {
    return "Fisierul " + file + " nu a putut fi scris: " + why;
}

// A partial file of the same company that a killed dump left behind.
inline std::string abandonedPartialRemoved(const std::string& file) {
    return "S-a sters fisierul partial '" + file + "' ramas de la o salvare intrerupta.";
}

// The data source whose server the dump went to: the one that opened a
// connection to the company, as the update connects.
inline std::string dataSourceUsed(const std::string& dataSource, const std::string& host, const std::string& port) {
    return "Sursa de date folosita: " + dataSource + " (server " + host + ", port " + port + ")";
}

// A company the dump tool cannot be pointed at.
inline std::string noDataSource(const std::string& entry, const std::string& dataSource) {
    return "Firma " + entry + " nu are inregistrare de sursa de date (ODBC DSN) " + dataSource +
           "; backup-ul nu se poate face.";
}

// After a saved dump: how to put it back, into a new empty database. The
// new database is made from the company's own: after the release's first
// pass as a superuser, the server's other databases ("postgres", template1)
// no longer accept connections.
inline std::string restorePlain(const std::string& database, const std::string& file) {
    return "Restaurare (intr-o baza de date noua, goala): createdb --maintenance-db=" + database +
           " BAZA_NOUA && psql -d BAZA_NOUA -f " + file;
}
inline std::string restoreCustom(const std::string& database, const std::string& file) {
    return "Restaurare (intr-o baza de date noua, goala): createdb --maintenance-db=" + database +
           " BAZA_NOUA && pg_restore -d BAZA_NOUA " + file;
}

}  // namespace backup::texts
