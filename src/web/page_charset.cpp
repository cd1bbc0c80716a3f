/*
 * Finds the charset label in a Content-Type value or in the meta tags at the top of a page.
 * CharsetOfMetaTags walks the bytes with one position, `at`, which the helpers take by reference
 * and move on past what they read. Comments and other tags are stepped over as units, so that a
 * "<meta" inside them is not taken for a tag. Meta tags go through CharsetOfMetaAttributes, which
 * shares CharsetParameter with the header case.
 */
#include "web/page_charset.h"

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The word must be given in lower case, since only the text is folded. Text that ends before the
// word does is no match.
bool StartsWithNoCase(const QByteArray& text, qsizetype at, const char* word)
{
    for (qsizetype i = 0; word[i]; ++i) {
        if (at + i >= text.size() || AsciiLower(text.at(at + i)) != word[i])
            return false;
    }
    return true;
}

// The value after "charset" and "=" in a Content-Type value or a meta content attribute:
// quoted, or up to a blank or ";".
QByteArray CharsetParameter(const QByteArray& text)
{
    const QByteArray lower = text.toLower();
    qsizetype at = 0;
    // A "charset" without "=" after it is passed over and the search goes on: "charset;
    // charset=utf-8" gives "utf-8".
    while (true) {
        at = lower.indexOf("charset", at);
        if (at < 0)
            return {};
        at += 7;
        while (at < text.size() && IsSpace(text.at(at)))
            ++at;
        if (at < text.size() && text.at(at) == '=')
            break;
    }
    ++at;
    while (at < text.size() && IsSpace(text.at(at)))
        ++at;
    if (at >= text.size())
        return {};
    const char quote = text.at(at);
    if (quote == '"' || quote == '\'') {
        const qsizetype close = text.indexOf(quote, at + 1);
        // A quote that is never closed yields no label rather than the rest of the text.
        return close < 0 ? QByteArray() : text.mid(at + 1, close - at - 1).trimmed();
    }
    qsizetype end = at;
    while (end < text.size() && !IsSpace(text.at(end)) && text.at(end) != ';')
        ++end;
    return text.mid(at, end - at);
}

struct TAttribute {
    QByteArray name;  // lower case
    QByteArray value;
};

// One attribute of a tag from `at` on; false at the tag's end. `at` ends after it.
bool NextAttribute(const QByteArray& text, qsizetype& at, TAttribute& attribute)
{
    const qsizetype size = text.size();
    // A slash separates attributes just as a blank does, so "<meta/charset=utf-8>" is read too.
    while (at < size && (IsSpace(text.at(at)) || text.at(at) == '/'))
        ++at;
    if (at >= size || text.at(at) == '>')
        return false;
    attribute = TAttribute{};
    while (at < size && text.at(at) != '=' && text.at(at) != '>' && text.at(at) != '/' && !IsSpace(text.at(at)))
        attribute.name += AsciiLower(text.at(at++));
    // A "=" where a name should start becomes the name itself: "=x=y" gives an attribute "=" and
    // then x with the value y.
    if (attribute.name.isEmpty() && at < size && text.at(at) == '=')
        attribute.name += text.at(at++);
    while (at < size && IsSpace(text.at(at)))
        ++at;
    if (at >= size || text.at(at) != '=')
        return true;
    ++at;
    while (at < size && IsSpace(text.at(at)))
        ++at;
    if (at < size && (text.at(at) == '"' || text.at(at) == '\'')) {
        const char quote = text.at(at++);
        while (at < size && text.at(at) != quote)
            attribute.value += text.at(at++);
        // Steps over the closing quote. Without one the value took the rest of the text and `at`
        // ends one past the size, so callers must compare with < or >=, not with ==.
        ++at;
        return true;
    }
    while (at < size && !IsSpace(text.at(at)) && text.at(at) != '>')
        attribute.value += text.at(at++);
    return true;
}

// The charset a meta tag declares, reading its attributes from `at` (after "<meta").
QByteArray CharsetOfMetaAttributes(const QByteArray& text, qsizetype& at)
{
    // The decision waits until the loop ends, because content may come before http-equiv. For
    // content and charset the first one with a value counts; for http-equiv it is the last.
    bool contentTypeEquiv = false;
    QByteArray charset;
    QByteArray content;
    TAttribute attribute;
    while (NextAttribute(text, at, attribute)) {
        if (attribute.name == "http-equiv")
            contentTypeEquiv = attribute.value.trimmed().toLower() == "content-type";
        else if (attribute.name == "content" && content.isNull())
            content = attribute.value;
        else if (attribute.name == "charset" && charset.isNull())
            charset = attribute.value.trimmed();
    }
    // A charset attribute wins over one named in content, which counts only beside
    // http-equiv="Content-Type".
    if (!charset.isEmpty())
        return charset;
    return contentTypeEquiv ? CharsetParameter(content) : QByteArray();
}

} // namespace

QByteArray CharsetOfContentType(const QByteArray& contentType)
{
    return CharsetParameter(contentType);
}

QByteArray CharsetOfMetaTags(const QByteArray& page)
{
    const QByteArray text = page.left(kMetaPrescanBytes);
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        if (text.at(at) != '<') {
            ++at;
            continue;
        }
        if (text.mid(at, 4) == "<!--") {
            // Searching from the first dash lets "<!-->" count as a complete comment. One that
            // does not close within the scanned bytes ends the search.
            const qsizetype close = text.indexOf("-->", at + 2);
            if (close < 0)
                return {};
            at = close + 3;
        } else if (StartsWithNoCase(text, at, "<meta") && at + 5 < size
                   && (IsSpace(text.at(at + 5)) || text.at(at + 5) == '/')) {
            // The check of the byte after "<meta" keeps names such as "<metadata" out; they are
            // handled as other tags below.
            at += 5;
            const QByteArray charset = CharsetOfMetaAttributes(text, at);
            if (!charset.isEmpty())
                return charset;
        } else if (at + 1 < size && (IsAsciiLetter(text.at(at + 1))
                                     || (text.at(at + 1) == '/' && at + 2 < size && IsAsciiLetter(text.at(at + 2))))) {
            // Another tag: its attributes are read so that a ">" inside a quoted value does
            // not end it.
            at += 2;
            while (at < size && !IsSpace(text.at(at)) && text.at(at) != '>')
                ++at;
            TAttribute ignored;
            while (NextAttribute(text, at, ignored)) {
            }
        } else if (at + 1 < size && (text.at(at + 1) == '!' || text.at(at + 1) == '/' || text.at(at + 1) == '?')) {
            // Doctypes, processing instructions and odd end tags have no attributes to respect, so
            // the first ">" ends them.
            const qsizetype close = text.indexOf('>', at + 1);
            if (close < 0)
                return {};
            at = close + 1;
        } else {
            // A "<" that opens no markup is plain text.
            ++at;
        }
    }
    return {};
}
