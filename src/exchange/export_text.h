#pragma once

#include "exchange/html_escape.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// The text of an export, built as UTF-8 straight into one buffer sized from the collection
// up front: a Netscape file of 100,000 bookmarks is mostly this, so no temporary string is
// made per field and no second pass converts the whole text. A lone surrogate is written as
// "?", as QString::toUtf8 writes it, so the bytes stay those of the earlier conversion.
class TExportText {
public:
    explicit TExportText(qsizetype expected = 0);

    TExportText& operator+=(QLatin1StringView text);
    TExportText& operator+=(QStringView text);
    TExportText& operator+=(const QString& text) { return *this += QStringView(text); }
    TExportText& operator+=(char c);
    void Number(qint64 value);
    // The text with its markup characters as character references (see HtmlEscape).
    void Escaped(QStringView text, TEscapeSet set = TEscapeSet::Html);
    // `count` blanks.
    void Blanks(qsizetype count);

    QByteArray Take();

private:
    void room(qsizetype length)
    {
        if (m_end - m_at < length)
            grow(length);
    }
    void grow(qsizetype length);
    void utf8(const char16_t* in, const char16_t* end);

    QByteArray m_out;
    char* m_at = nullptr;
    char* m_end = nullptr;
};
