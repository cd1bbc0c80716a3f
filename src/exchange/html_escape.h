#pragma once

#include <QString>

// Which characters HtmlEscape replaces: in HTML pages the whole table of named characters,
// in XML only the four that break markup.
enum class TEscapeSet { Html, Xml };

// The text with its markup characters (and, for HTML, the typographic signs of the
// table: ©, ®, ™, «, », €, curly quotes, ...) written as character references.
QString HtmlEscape(const QString& text, TEscapeSet set = TEscapeSet::Html);
// The same, appended to `out` (the writers build large texts).
void AppendHtmlEscaped(QString& out, const QString& text, TEscapeSet set = TEscapeSet::Html);
// The reference HtmlEscape writes for one character, or null for none.
const char* HtmlReference(char16_t c, TEscapeSet set);
