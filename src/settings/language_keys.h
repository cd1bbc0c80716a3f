/*
 * Turns a section and an English key into a position in one fixed table, and that position
 * identifies the text from then on. Code that names a key in a literal gets its position during
 * compilation: TextKey passes the literal to FindEntry, which scans the table and breaks the build
 * when nothing matches. The language loader walks the same table by index, asks the INI file for
 * the section name and key found there, and stores the result under that index. The table order is
 * therefore the numbering both sides share, and an index kept from a differently ordered table
 * would point at another text.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The catalogue of translatable texts: every entry of TMyStrings with its section, its key
// (the English text that language files use as the key) and its English default. The table
// is constexpr so that a text named in code is checked while compiling: a misspelt key or
// a key in the wrong section does not build (see TextKey below).

enum class TextSection { Common, Action, State, Options, Strings };

// Section names as they appear in language files.
constexpr std::string_view SectionName(TextSection section)
{
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point here when a section is added. The returned names are looked up in the language file as
    // they stand; TIniFile ignores case, so a file headed "[Common]" still matches "common", but
    // any other change of spelling would make the texts of that section fall back to their
    // defaults.
    switch (section) {
    case TextSection::Common: return "common";
    case TextSection::Action: return "action";
    case TextSection::State: return "state";
    case TextSection::Options: return "options";
    case TextSection::Strings: return "strings";
    }
    // Reached only with a value that is none of the enumerators, for instance one cast from an
    // integer. The empty view keeps the function defined for such input, since running off the end
    // of a function that returns a value is undefined behaviour.
    return {};
}

// One row of the table. It stays an aggregate without constructors so that rows can be written as
// brace lists and trailing fields left out: {Common, "Total"} leaves english and suffix empty. The
// views own nothing and point at string literals, which live as long as the program; a row built
// from a temporary string would dangle.
struct TextEntryInfo {
    // Part of the identity of a row, because the same key may occur in two sections. "Advanced"
    // stands in both [action] and [options], and a language file can translate the two
    // differently.
    TextSection section;
    // Compared byte for byte in the lookups here, so case and spelling must agree exactly.
    // Misspelt keys such as "Show Categoties" have to stay as they are: correcting one would stop
    // it matching the translations stored under the old spelling. To change what English users
    // read, set english instead.
    std::string_view key;      // UTF-8
    // Emptiness is the signal that the key doubles as the English text, so a default that is
    // deliberately blank cannot be expressed. The row {Action, "Selectall", "Select all"} looks up
    // "Selectall" in the file and shows "Select all" when no translation is found.
    std::string_view english{}; // set only where the English default is not the key itself
    // Not part of the key and not looked up in the file, so translators neither see nor translate
    // it. For "Directories" with the suffix " (Languages)", a file value "Ordner" becomes "Ordner
    // (Languages)", and the untranslated default becomes "Directories (Languages)".
    std::string_view suffix{};  // appended to whatever is read for the key

    // Leaves the suffix out on purpose: the caller appends it after choosing between the file's
    // value and this default. Including it here would add it twice. For "Open Outlook" the result
    // is "Open mail"; for "Total", which has no separate English text, it is "Total".
    constexpr std::string_view defaultValue() const { return english.empty() ? key : english; }
};

// In file order. Two keys ([common] "Icon", [options] "General") fill two entries each;
// both entries always hold the same text. [common] "Create baсkup file when save" carries
// a Cyrillic es (U+0441) as its sixth letter, as existing language files do: a key typed
// with a Latin c does not match it.
inline constexpr auto kLanguageEntries = [] {
    using enum TextSection;
    // The size is written out and has to follow the number of rows. One row too many does not
    // compile, but one too few does: the array then ends in a value-initialized row, which counts
    // as section Common with an empty key. The surrounding lambda limits "using enum" to the
    // table, so short names like Action and State do not leak into code that includes the header.
    // Positions start at 0, making "Default" entry 0 and "Total" entry 1.
    return std::array<TextEntryInfo, 379>{{
    // [common]
    {Common, "Default"},
    {Common, "Total"},
    {Common, "Color"},
    {Common, "Scale"},
    {Common, "Address"},
    {Common, "Clipboard"},
    {Common, "Source"},
    {Common, "All bookmarks"},
    {Common, "Only selected category"},
    {Common, "Export format"},
    {Common, "File or folder to export"},
    {Common, "Path"},
    {Common, "Favorites"},
    {Common, "History"},
    {Common, "Actions"},
    {Common, "Created"},
    {Common, "Last Visit"},
    {Common, "Previous Visit"},
    {Common, "Modified"},
    {Common, "Title"},
    {Common, "URL"},
    {Common, "Note"},
    {Common, "Description"},
    {Common, "Keywords"},
    {Common, "Login"},
    {Common, "Password"},
    {Common, "Icon"},
    {Common, "Icon"}, // a second entry with the same key and text
    {Common, "Browser"},
    {Common, "Hot Key"},
    {Common, "Rating"},
    {Common, "Visits"},
    {Common, "Status"},
    {Common, "Style"},
    {Common, "Chars"},
    {Common, "Upper Case"},
    {Common, "Lower Case"},
    {Common, "Languages"},
    {Common, "Language"},
    {Common, "Templates"},
    {Common, "Template"},
    {Common, "Icons"},
    {Common, "Run at Windows start"},
    {Common, "Start program minimized"},
    {Common, "Auto-minimize on opening bookmark"},
    {Common, "Open bookmarks with one click on title"},
    {Common, "Remember cursor position on exit"},
    {Common, "Only one instance of program is active"},
    {Common, "Confirm program exit"},
    {Common, "Confirm delete actions"},
    {Common, "Offer web addresses copied to the clipboard"},
    {Common, "Show Categories List Header"},
    {Common, "Show Categories List Information"},
    {Common, "Show Bookmarks List Header"},
    {Common, "Show Bookmarks List Information"},
    {Common, "Show Categoties", "Show Categories"},
    {Common, "Display program Tray icon"},
    {Common, "Minimize to Tray icon"},
    {Common, "every"},
    {Common, "minutes"},
    {Common, "Enable auto save"},
    {Common, "Always save when program exit"},
    {Common, "Allow Modern menus", "Styled menus"},
    {Common, "Show grid lines"},
    {Common, "Proxy Enable"},
    {Common, "Proxy Server"},
    {Common, "Proxy Port"},
    {Common, "Proxy Authentication"},
    {Common, "Proxy User Name"},
    {Common, "Proxy Password"},
    {Common, "Basic Authentication"},
    {Common, "Create ba\u0441kup file when save"},
    {Common, "Show amount of bookmarks in each categories", "Show number of bookmarks in each category"},
    {Common, "Source file"},
    // The bookmark dialog's browser choice 1: a new window of the desktop's browser.
    {Common, "New browser window"},
    {Common, "Browsers"},
    // The link checker's limits on the options dialog's Connections page.
    {Common, "Link checker"},
    {Common, "Requests at once"},
    {Common, "Requests to one host"},
    {Common, "Seconds per request"},
    // [action]
    {Action, "Add"},
    {Action, "Add Category"},
    {Action, "Add Sub Category"},
    {Action, "Add Bookmark"},
    {Action, "Edit"},
    {Action, "Delete"},
    {Action, "Delete All"},
    {Action, "Open"},
    {Action, "Open all"},
    {Action, "Close"},
    {Action, "Refresh"},
    {Action, "Save"},
    {Action, "Save to File"},
    {Action, "Apply"},
    {Action, "Cancel"},
    {Action, "Copy"},
    {Action, "Copy URL"},
    {Action, "Paste"},
    {Action, "Append"},
    {Action, "Clear"},
    {Action, "Advanced"},
    {Action, "Select file"},
    {Action, "Import"},
    {Action, "Export"},
    {Action, "Print"},
    {Action, "Print Setup"},
    {Action, "Exit"},
    {Action, "Find"},
    {Action, "Find again"},
    {Action, "Select all bookmarks"},
    {Action, "Invert selection"},
    {Action, "Undo"},
    {Action, "Redo"},
    {Action, "Undo %s"},
    {Action, "Redo %s"},
    {Action, "File"},
    {Action, "View"},
    {Action, "Vertical split"},
    {Action, "Horizontal split"},
    {Action, "List"},
    {Action, "Details"},
    {Action, "Application"},
    {Action, "Service"},
    {Action, "Normal"},
    {Action, "Compact"},
    {Action, "Explorer typed", "Typed addresses"},
    {Action, "Help"},
    {Action, "Home page"},
    {Action, "Bug report"},
    {Action, "About"},
    {Action, "Sorting by"},
    {Action, "Bold"},
    {Action, "Underline"},
    {Action, "Italic"},
    {Action, "Reset marks"},
    {Action, "Back"},
    {Action, "Forward"},
    {Action, "Stop"},
    {Action, "Hide"},
    {Action, "Hide panel"},
    {Action, "Used domains"},
    {Action, "Grab from open windows"},
    {Action, "Close windows"},
    {Action, "Clear history"},
    {Action, "Clear cache"},
    {Action, "Clear typed addresses"},
    {Action, "Show Internet Explorer version", "Internal browser version"},
    {Action, "Show Internet Options", "System settings"},
    {Action, "Open News Client"},
    {Action, "Open Calendar"},
    {Action, "Open Net Meeting"},
    {Action, "Open Folders", "Open program folder"},
    {Action, "Open Registry", "Open terminal"},
    {Action, "Open Outlook", "Open mail"},
    {Action, "View page Information"},
    {Action, "View page source as HTML"},
    {Action, "View page source as text"},
    {Action, "View page source as HTML list"},
    {Action, "View page source as text list"},
    {Action, "View page links as a list"},
    {Action, "View page images as a list"},
    {Action, "View page fields as a list"},
    {Action, "View page properties as a list"},
    {Action, "Change page encoding"},
    {Action, "Change page text size"},
    {Action, "Scroll to the top"},
    {Action, "Scroll to the position"},
    {Action, "Scroll to the bottom"},
    {Action, "Block popup windows"},
    {Action, "Page source"},
    {Action, "Activate browser"},
    {Action, "Activate browser informations"},
    {Action, "Accesories"},
    {Action, "Go"},
    {Action, "Get From Web"},
    {Action, "Start"},
    {Action, "Check"},
    {Action, "Check the links"},
    {Action, "Select by alphabet"},
    {Action, "Clear database file"},
    {Action, "Create new database file"},
    {Action, "Currently used database file"},
    {Action, "Organize"},
    {Action, "Find Opera files"},
    {Action, "Do not open this bookmark"},
    {Action, "Do not use proxy settings for this bookmark"},
    {Action, "Click here for sorting"},
    {Action, "Selectall", "Select all"},
    {Action, "Unselectall", "Unselect all"},
    {Action, "Encrypt the database file"},
    {Action, "Set password"},
    {Action, "Remove password"},
    {Action, "Enter password"},
    {Action, "Repeat password"},
    {Action, "Save elsewhere..."},
    {Action, "Close without saving"},
    {Action, "Discard"},
    {Action, "Copy the browser button"},
    {Action, "No thanks"},
    {Action, "Quick search"},
    // The browser panel's own buttons, tabs and menu entries.
    {Action, "Events Log"},
    {Action, "Home"},
    {Action, "Mail"},
    {Action, "Snapshot"},
    {Action, "Font"},
    {Action, "Send The Page In Mail"},
    {Action, "Send The Url In Mail"},
    {Action, "Create New Mail"},
    {Action, "Open Yahoo Mail"},
    {Action, "Open Google Mail"},
    {Action, "Open Hotmail Mail"},
    {Action, "Create snapshot of page (BMP)"},
    {Action, "Create thumbnail of page"},
    {Action, "Largest"},
    {Action, "Large"},
    {Action, "Medium"},
    {Action, "Small"},
    {Action, "Smallest"},
    {Action, "Automatic"},
    {Action, "Save download"},
    // The tray's marked list.
    {Action, "All marked..."},
    // [state]
    {State, "Asynchronous"},
    {State, "Synchronous"},
    {State, "Completed"},
    {State, "Connecting"},
    {State, "Retrieve"},
    {State, "Information"},
    {State, "Error"},
    {State, "Warning"},
    {State, "Question"},
    {State, "Marked"},
    {State, "Case sensitive"},
    {State, "Whole words only"},
    {State, "Database file is encrypted by the password"},
    {State, "The password is removed"},
    {State, "The passwords are mismatch"},
    {State, "Changed"},
    {State, "The password is setted", "The password is set"},
    {State, "The password is wrong"},
    {State, "The database file %s was not found; a new empty one was made"},
    {State, "The database file %s cannot be used; the default one is open"},
    {State, "The database file %s cannot be made"},
    {State, "The database file %s could not be saved"},
    {State, "Save the bookmarks to another file, or close without saving?"},
    {State, "Bookmarks that could not be saved at the last close are kept in %s. Open them or discard them?"},
    {State, "The old content is kept in %s"},
    {State, "The recovery file %s does not read; it is left as it is"},
    {State, "The database file %s is open in another running program too; the last one to save wins"},
    {State, "No category is selected"},
    {State, "The template %s was not found"},
    {State, "The file %s could not be written"},
    {State, "%s could not be read and was skipped"},
    // The statuses a bookmark list shows, from the language file too.
    {State, "OK"},
    {State, "Not Found"},
    {State, "Unknown Response"},
    {State, "Timed out"},
    {State, "Connection refused"},
    {State, "Connection reset"},
    {State, "Host name not found"},
    {State, "Certificate not accepted"},
    {State, "Host not answering"},
    // [options]
    {Options, "Internal Browser"},
    {Options, "Preferences"},
    {Options, "Properties"},
    {Options, "Transformation"},
    {Options, "Categories"},
    {Options, "Bookmarks"},
    {Options, "Category"},
    {Options, "Bookmark"},
    {Options, "General"},
    {Options, "General"}, // a second entry with the same key and text
    {Options, "Options"},
    {Options, "Include"},
    {Options, "Text to find"},
    {Options, "What to find"},
    {Options, "Interface"},
    {Options, "System Tray"},
    {Options, "Advanced"},
    {Options, "Connections"},
    {Options, "Directories", {}, " (Languages)"},
    {Options, "All lowercase"},
    {Options, "All UPPERCASE"},
    {Options, "First letter uppercase"},
    {Options, "First letter of each word uppercase"},
    // [strings]
    {Strings, "%s not found"},
    {Strings, "Please enter here text that you want to find"},
    {Strings, "Empty page in browser"},
    {Strings, "Bookmark %s is prohibited to open"},
    {Strings, "Internal browser in this mode is not accessible"},
    {Strings, "The checking is completed"},
    {Strings, "The checking is not completed"},
    {Strings, "The checking is still running"},
    {Strings, "The page is added once the password is entered"},
    {Strings, "%s is not opened: only web and file addresses are handed on"},
    // Why a page did not open in the browser.
    {Strings, "%s was not opened. %s"},
    {Strings, "The browser program %s was not found."},
    {Strings, "No program the BROWSER variable names (%s) was found."},
    {Strings, "No web browser was found. Set the BROWSER environment variable or a default browser of the desktop."},
    {Strings, "%s could not be started: %s."},
    {Strings, "%s ended at once with exit status %s."},
    {Strings, "%s ended at once by signal %s."},
    {Strings, "The browser button is on the clipboard: paste it as the address of a new bookmark in your browser's toolbar"},
    {Strings, "No category exists yet. Make the category %s and add the page to it?"},
    {Strings, "Your collection is empty. Bring in your bookmarks from:"},
    {Strings, "No browser profiles found"},
    {Strings, "Bring in more bookmarks from:"},
    {Strings, "There is nothing to import: %s holds no bookmarks"},
    {Strings, "The file %s is empty"},
    {Strings, "No file is chosen"},
    {Strings, "%s (could not be read)"},
    // The printed list's export choices and their notice.
    {Strings, "PDF document"},
    {Strings, "Web page"},
    {Strings, "Plain text"},
    {Strings, "OpenDocument text"},
    {Strings, "Spreadsheet"},
    {Strings, "XML file"},
    {Strings, "PNG images"},
    {Strings, "JPEG images"},
    {Strings, "TIFF images"},
    {Strings, "BMP images"},
    {Strings, "The report is saved in %s"},
    // The browser panel's messages.
    {Strings, "The page keeps its own character set: %s"},
    {Strings, "The mail program could not be started"},
    {Strings, "The download failed: %s"},
    {Strings, "No picture of the page could be taken"},
    // Texts of the status bar, the dialogs, the welcome page and the questions before changes.
    {Strings, "Folders : %s"},
    {Strings, "Bookmarks : %s"},
    {Strings, "Marked Bookmarks : %s"},
    {Strings, "Size"},
    {Strings, "Previous size"},
    {Strings, "%s found"},
    {Strings, "Delete the bookmark %s?"},
    {Strings, "Delete %s bookmarks from the category %s?"},
    {Strings, "Delete %s bookmarks?"},
    {Strings, "Delete the category %s?"},
    {Strings, "Titles to change: %s. Change them?"},
    {Strings, "No title needs to change"},
    {Strings, "Welcome to %s"},
    {Strings, "TW Linkhoard is a highly sophisticated tool for storing all your bookmarks. It allows you to store, organize, comment and check your Internet pages. A flexible sorting system, combined with an incremental search facility provides you with quick access to the bookmarks you currently desire. Each bookmark placed in TW Linkhoard has many description fields about bookmark that can easily be retrieved directly from Internet page."},
    {Strings, "Default Browser"},
    {Strings, "No Default Webbrowser!"},
    {Strings, "Start page of the web panel"},
    {Strings, "Cookies Path"},
    {Strings, "Favorites Path"},
    {Strings, "History Path"},
    {Strings, "Cookie"},
    {Strings, "Last Visited Page"},
    {Strings, "Internet"},
    {Strings, "Local intranet"},
    {Strings, "My Computer"},
    {Strings, "Your computer"},
    {Strings, "This zone contains all Web sites that are on your organization's intranet."},
    {Strings, "This zone contains all Web sites you haven't placed in other zones"},
    {Strings, "Web Site Name : %s"},
    {Strings, "Current home page"},
    {Strings, "New home page"},
    {Strings, "Image Viewer"},
    {Strings, "Bitmap files (*.bmp)"},
    {Strings, "PNG files (*.png)"},
    {Strings, "%s already exists. Replace it?"},
    {Strings, "Find what:"},
    {Strings, "Files found: %s"},
    {Strings, "%s: is empty, it holds no hotlist"},
    {Strings, "%s: is a folder, not a file"},
    // Names of changes in Edit > Undo and Redo.
    {Strings, "Add bookmark"},
    {Strings, "Add category"},
    {Strings, "Edit bookmark"},
    {Strings, "Edit category"},
    {Strings, "Rename"},
    {Strings, "Delete bookmark"},
    {Strings, "Delete %s bookmarks"},
    {Strings, "Delete category"},
    {Strings, "Move"},
    {Strings, "Marks"},
    {Strings, "Title transformation"},
    {Strings, "Import"},
    {Strings, "Add dropped links"},
    {Strings, "Add collected links"},
    {Strings, "Link check"},
    }};
}();

// Taken from the array itself, so it follows the table and counts repeated keys once for each row
// they fill.
inline constexpr std::size_t kLanguageEntryCount = kLanguageEntries.size();
// Distinct pairs of section and key: the 379 rows less the second "Icon" and the second "General".
// It is a literal, not computed from the table, so adding or removing a key means changing it
// together with the array size. The same key in two sections counts twice.
inline constexpr std::size_t kLanguageKeyCount = 377;

namespace language_keys_detail {

// Not constexpr on purpose: reaching it while compiling reports the unknown key.
inline void UnknownLanguageKey() {}

// Being consteval, it runs only inside the compiler, so the scan costs nothing when the program
// runs. TMyStrings::FindEntry does the same search for keys that are known only at run time, and
// reports a missing key by an empty optional instead of a failed build.
consteval int FindEntry(TextSection section, std::string_view key)
{
    // Goes from the front and stops at the first match, which settles repeated keys: "Icon" in
    // [common] fills entries 26 and 27, and a lookup gives 26. The later row can be reached only
    // by its index, which does no harm as both hold the same text.
    for (std::size_t i = 0; i < kLanguageEntries.size(); ++i) {
        // Both parts must match. Without the section test, "Import" asked for in [strings] would
        // resolve to the earlier [action] row, and a key placed in the wrong section would go
        // unnoticed.
        if (kLanguageEntries[i].section == section && kLanguageEntries[i].key == key)
            return static_cast<int>(i);
    }
    // Calling a function that is not constexpr ends constant evaluation, and a consteval call has
    // to be a constant expression, so the compiler rejects the place that used the key. Marking
    // UnknownLanguageKey constexpr would remove that check and let -1 through as an index.
    UnknownLanguageKey();
    // Completes the function formally; no compiled program holds this value, because the call
    // above has already stopped the evaluation.
    return -1;
}

} // namespace language_keys_detail

// A key of one section, checked at compile time. Built implicitly from a string literal:
//   ActionText("Add")        compiles
//   ActionText("Addd")       fails to compile (call to non-constexpr UnknownLanguageKey)
template <TextSection S>
class TextKey {
public:
    // Left without explicit so that a function taking a TextKey can be handed a plain literal. The
    // argument must be a constant, null-terminated string; a pointer known only at run time does
    // not compile, and such keys go through TMyStrings::FindEntry. The section comes from the
    // template argument, so keys of two sections are different types and one cannot be passed
    // where the other is expected.
    consteval TextKey(const char* key) : FEntry(language_keys_detail::FindEntry(S, key)) {}

    // Constexpr rather than consteval, so the index can also be read from a key passed along at
    // run time. It fits TMyStrings::text and menuText directly.
    constexpr int entry() const { return FEntry; }

private:
    // A valid index into kLanguageEntries, from 0 to 378, since the only constructor taking a key
    // fails to compile otherwise. Only the number is stored; the key's characters are not needed
    // once it is found.
    int FEntry;
};
