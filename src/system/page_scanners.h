#pragma once

#include <QString>

// Scanners that pull a page's title, meta values and icon link out of its HTML text. They
// keep no state and touch nothing shared, so the link checker's workers may call them on
// their own threads. They never throw: anything unexpected gives empty text.

// The text between the first <TITLE ...> and the first </TITLE>, with line breaks and tabs
// as blanks, runs of blanks shortened and the ends trimmed. Entities are not decoded.
QString ExtractPageTitle(const QString& page);

// The CONTENT of the last <META NAME="KEYWORDS"> (or DESCRIPTION) tag of the page.
QString ExtractMetaKeywords(const QString& page);
QString ExtractMetaDescription(const QString& page);

// The three above from one pass of upper-casing and flattening, for the link checker, which
// scans every page of a run.
struct TPageFields {
    QString Title;
    QString Keywords;
    QString Description;
};
TPageFields ExtractPageFields(const QString& page);

// The HREF of the last <LINK> tag that mentions SHORTCUT or ICON, as written (relative
// addresses stay relative).
QString ExtractIconLink(const QString& page);
