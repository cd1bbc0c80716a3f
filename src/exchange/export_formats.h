#pragma once

#include <QString>

#include <optional>

// The export formats, in the order of the export dialog's format list (the index is the
// format's number everywhere).
enum class TExportFormat {
    Netscape = 0,
    MsnFavorites = 1,
    Opera = 2,
    InternetExplorer = 3, // a folder tree of shortcut files
    PlainText = 4,
    Spreadsheet = 5,
    Xml = 6,
    WebPage = 7,
    DynamicWebPage = 8,
};

inline constexpr int kExportFormatCount = 9;

struct TExportFormatInfo {
    const char* ListText;         // the format list's entry
    const char* DefaultFileName;  // empty for the folder format
    const char* Filter;           // save dialog filter, Qt's form
    const char* DefaultExtension;
    const char* CliName;          // linkhoard-cli export FORMAT
    const char* TemplateFile;     // the web-page formats' template, else empty
    bool Utf8;                    // else the system code page
    bool OwnerOnly;               // carries the site passwords in clear
};

const TExportFormatInfo& ExportFormatInfo(TExportFormat format);
TExportFormat ExportFormatAt(int index); // 0..8
std::optional<TExportFormat> ExportFormatByCliName(const QString& name);
// "netscape msn opera ..." in list order.
QString ExportFormatCliNames();

// The default output place: the folder "TW Linkhoard" in the user's application-data
// folder (made when missing), followed by the format's default file name; the folder alone
// for the folder format.
QString DefaultExportPath(TExportFormat format, const QString& appDataFolder);
