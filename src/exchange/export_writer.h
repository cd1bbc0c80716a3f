#pragma once

#include "exchange/export_formats.h"
#include "exchange/export_text.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <initializer_list>

#include <memory>

class TMyBookmarkItem;

// What a writer needs to know beyond the records: the date form ("the user's format",
// the locale's short date and time) and the time of the run.
struct TExportContext {
    QLocale Locale = QLocale::system();
    QDateTime Now = QDateTime::currentDateTime();
    // The folder format's output folder (ends with "/").
    QString OutputFolder;
};

inline constexpr QLatin1StringView kCrLf("\r\n");

// One output format over the category walk. The walk calls Prologue, then per category
// Header, each direct bookmark, the sub-categories, SubCategoriesEnd and Footer, then
// Epilogue. `counter` is the run's counter (item IDs, folder numbers); `level` is 0 for
// the categories written first.
class TExportWriter {
public:
    virtual ~TExportWriter() = default;

    // The counter the run starts with once the prologue is written.
    virtual int Prologue(TExportText& out) = 0;
    virtual void Header(TExportText& out, const TMyBookmarkItem& category, int level, int counter) = 0;
    virtual void Bookmark(TExportText& out, const TMyBookmarkItem& bookmark, int level, int counter) = 0;
    virtual void SubCategoriesEnd(TExportText& out) { out += kCrLf; }
    virtual void Footer(TExportText& out, const TMyBookmarkItem& category, int level) = 0;
    virtual void Epilogue(TExportText& out) = 0;
};

std::unique_ptr<TExportWriter> MakeExportWriter(TExportFormat format, const TExportContext& context);

// Each text as one line.
void AppendLines(TExportText& out, std::initializer_list<const char*> lines);
// The indent of a level: level + 1 blanks, `times` over.
void AppendIndent(TExportText& out, int level, int times = 1);
// An element of a bookmark in the XML formats: three indents, the tag, the value escaped,
// the closing tag, a blank line.
void AppendXmlElement(TExportText& out, int level, const char* tag, const QString& value);
