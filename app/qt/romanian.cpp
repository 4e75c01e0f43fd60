/*
 * Supplies Romanian wording for the texts that Qt's own dialogs and context menus ask their
 * translator for. RomanianTexts::translate is the only entry point: each lookup walks the constant
 * table below and returns the Romanian text of the first entry whose context and source text both
 * match exactly. When nothing matches it returns a null string, so Qt keeps its own text. The
 * table holds no state and never changes, so lookups can come at any time once the translator is
 * installed.
 */
#include "app/qt/romanian.h"

#include <cstring>

namespace qtfront {

namespace {

// One translation: the Qt context the text belongs to, the source text exactly as Qt passes it,
// and its replacement. All three are UTF-8 C strings with static storage, so translate compares
// and converts them without copying the table.
struct Entry {
    // The class name Qt passes as the context, such as "QLineEdit" for the menu of a one-line
    // field or "QWidgetTextControl" for a memo's.
    const char* context;
    // Matched byte for byte, including accelerator ampersands, trailing blanks ("Show ") and
    // placeholders such as %1; the replacements keep each placeholder so Qt can still fill it in.
    const char* source;
    const char* romanian;
};

// Looked up by context and source text; a text missing here stays as Qt has it.
constexpr Entry kEntries[] = {
    // The buttons of message boxes and dialogs.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Renunta"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "&No", "&Nu"},
    {"QPlatformTheme", "Yes to &All", "Da la &toate"},
    {"QPlatformTheme", "N&o to All", "N&u la toate"},
    {"QPlatformTheme", "Open", "Deschide"},
    {"QPlatformTheme", "Save", "Salveaza"},
    {"QPlatformTheme", "Save All", "Salveaza tot"},
    {"QPlatformTheme", "Close", "Inchide"},
    {"QPlatformTheme", "Close without Saving", "Inchide fara salvare"},
    {"QPlatformTheme", "Don't Save", "Nu salva"},
    {"QPlatformTheme", "Discard", "Renunta la modificari"},
    {"QPlatformTheme", "Apply", "Aplica"},
    {"QPlatformTheme", "Reset", "Reseteaza"},
    {"QPlatformTheme", "Restore Defaults", "Valorile initiale"},
    {"QPlatformTheme", "Help", "Ajutor"},
    {"QPlatformTheme", "Abort", "Abandoneaza"},
    {"QPlatformTheme", "Retry", "Reincearca"},
    {"QPlatformTheme", "Ignore", "Ignora"},
    // The file dialog.
    {"QFileDialog", "Open", "Deschide"},
    {"QFileDialog", "&Open", "&Deschide"},
    {"QFileDialog", "Save As", "Salveaza ca"},
    {"QFileDialog", "&Save", "&Salveaza"},
    {"QFileDialog", "&Choose", "&Alege"},
    {"QFileDialog", "Find Directory", "Alegeti dosarul"},
    {"QFileDialog", "Look in:", "Cauta in:"},
    {"QFileDialog", "File &name:", "&Nume fisier:"},
    {"QFileDialog", "Files of type:", "Fisiere de tipul:"},
    {"QFileDialog", "Directory:", "Dosar:"},
    {"QFileDialog", "Files", "Fisiere"},
    {"QFileDialog", "Directories", "Dosare"},
    {"QFileDialog", "All Files (*)", "Toate fisierele (*)"},
    {"QFileDialog", "Back", "Inapoi"},
    {"QFileDialog", "Go back", "Mergi inapoi"},
    {"QFileDialog", "Forward", "Inainte"},
    {"QFileDialog", "Go forward", "Mergi inainte"},
    {"QFileDialog", "Parent Directory", "Dosarul parinte"},
    {"QFileDialog", "Go to the parent directory", "Mergi la dosarul parinte"},
    {"QFileDialog", "Create New Folder", "Dosar nou"},
    {"QFileDialog", "Create a New Folder", "Creeaza un dosar nou"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Change to list view mode", "Afiseaza ca lista"},
    {"QFileDialog", "Detail View", "Detalii"},
    {"QFileDialog", "Change to detail view mode", "Afiseaza cu detalii"},
    {"QFileDialog", "Sidebar", "Locuri"},
    {"QFileDialog", "List of places and bookmarks", "Locuri si semne de carte"},
    {"QFileDialog", "Recent Places", "Locuri recente"},
    {"QFileDialog", "My Computer", "Computerul meu"},
    {"QFileDialog", "Show ", "Afiseaza "},
    {"QFileDialog", "&Rename", "&Redenumeste"},
    {"QFileDialog", "&Delete", "&Sterge"},
    {"QFileDialog", "Show &hidden files", "Afiseaza fisierele &ascunse"},
    {"QFileDialog", "&New Folder", "Dosar &nou"},
    {"QFileDialog", "New Folder", "Dosar nou"},
    {"QFileDialog", "Delete", "Sterge"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Sigur doriti sa stergeti '%1'?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' este protejat la scriere.\nDoriti totusi sa il stergeti?"},
    {"QFileDialog", "Could not delete directory.", "Dosarul nu a putut fi sters."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 exista deja.\nDoriti sa il inlocuiti?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFisierul nu a fost gasit.\nVerificati numele fisierului."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nDosarul nu a fost gasit.\nVerificati numele dosarului."},
    {"QFileSystemModel", "Name", "Nume"},
    {"QFileSystemModel", "Size", "Marime"},
    {"QFileSystemModel", "Type", "Tip"},
    {"QFileSystemModel", "Kind", "Tip"},
    {"QFileSystemModel", "Date Modified", "Data modificarii"},
    {"QFileSystemModel", "Computer", "Computer"},
    {"QFileSystemModel", "My Computer", "Computerul meu"},
    {"QFileSystemModel", "%1 bytes", "%1 octeti"},
    {"QFileSystemModel", "Invalid filename", "Nume de fisier nepermis"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or no punctuation "
     "marks.",
     "<b>Numele \"%1\" nu poate fi folosit.</b><p>Incercati alt nume, mai scurt sau fara semne de punctuatie."},
    {"QAbstractFileIconProvider", "Drive", "Unitate"},
    {"QAbstractFileIconProvider", "Folder", "Dosar"},
    {"QAbstractFileIconProvider", "File Folder", "Dosar"},
    {"QAbstractFileIconProvider", "%1 File", "Fisier %1"},
    {"QAbstractFileIconProvider", "File", "Fisier"},
    {"QAbstractFileIconProvider", "Shortcut", "Scurtatura"},
    {"QAbstractFileIconProvider", "Alias", "Scurtatura"},
    {"QAbstractFileIconProvider", "Unknown", "Necunoscut"},
    // The context menus of the fields and memos.
    {"QLineEdit", "&Undo", "&Anuleaza"},
    {"QLineEdit", "&Redo", "&Refa"},
    {"QLineEdit", "Cu&t", "&Taie"},
    {"QLineEdit", "&Copy", "&Copiaza"},
    {"QLineEdit", "&Paste", "&Lipeste"},
    {"QLineEdit", "Delete", "Sterge"},
    {"QLineEdit", "Select All", "Selecteaza tot"},
    {"QWidgetTextControl", "&Undo", "&Anuleaza"},
    {"QWidgetTextControl", "&Redo", "&Refa"},
    {"QWidgetTextControl", "Cu&t", "&Taie"},
    {"QWidgetTextControl", "&Copy", "&Copiaza"},
    {"QWidgetTextControl", "Copy &Link Location", "Copiaza &adresa legaturii"},
    {"QWidgetTextControl", "&Paste", "&Lipeste"},
    {"QWidgetTextControl", "Delete", "Sterge"},
    {"QWidgetTextControl", "Select All", "Selecteaza tot"},
};

}  // namespace

// The disambiguation and the count are ignored, so plural forms and disambiguated texts get the
// entry of their plain source. Because the context is compared too, one English text can read
// differently per class. For ("QFileDialog", "&Save") the QPlatformTheme "Save" entry is skipped
// and "&Salveaza" is returned, while ("QFileDialog", "Save") finds no entry and Qt shows "Save".
QString RomanianTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    // A null context or source text cannot be passed to strcmp, so such a request returns at once
    // with no translation.
    if (!context || !sourceText) return {};
    // Linear search over the whole table; if two entries had the same context and source, the
    // first one would win.
    for (const Entry& entry : kEntries)
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.source, sourceText) == 0)
            return QString::fromUtf8(entry.romanian);
    // A null QString means no translation here, so Qt falls back to another installed translator
    // or to the untranslated source text.
    return {};
}

}  // namespace qtfront
