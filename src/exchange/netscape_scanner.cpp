/*
 * Walks a byte view with a single position, and each call of Next leaves either a text run or a
 * tag in the members that the accessors read. Next tries markup at a "<" and falls back to text
 * when none starts there; readMarkup steps over comments and declarations itself and hands a real
 * tag to readTag, which reads the name and then the attributes. The results of one call are valid
 * for that item only, so they must be used before the next.
 */
#include "exchange/netscape_scanner.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

// Keeps only a view, so the caller's bytes must outlive the scanner and every text or value taken
// from it.
TNetscapeScanner::TNetscapeScanner(QByteArrayView text)
    : m_bytes(text)
{
}

QByteArrayView TNetscapeScanner::Attribute(std::string_view name) const
{
    // With a repeated attribute the first one wins.
    for (const auto& [key, value] : m_attributes) {
        if (key == name)
            return value;
    }
    return {};
}

qsizetype TNetscapeScanner::skipTo(char c, qsizetype from) const
{
    // `from` may equal the size, which searches nothing, but must not exceed it, as the length
    // would turn negative.
    const void* found = std::memchr(m_bytes.data() + from, c, size_t(m_bytes.size() - from));
    return found ? static_cast<const char*>(found) - m_bytes.data() : m_bytes.size();
}

qsizetype TNetscapeScanner::skipTo(std::string_view what, qsizetype from) const
{
    const qsizetype found = m_bytes.indexOf(QByteArrayView(what.data(), qsizetype(what.size())), from);
    return found >= 0 ? found : m_bytes.size();
}

bool TNetscapeScanner::Next()
{
    while (m_pos < m_bytes.size()) {
        if (m_bytes[m_pos] == '<') {
            const TMarkup markup = readMarkup();
            if (markup == TMarkup::Tag)
                return true;
            if (markup == TMarkup::PassedOver)
                continue;
        }
        // Text up to the next "<" (a "<" that starts no tag included).
        const qsizetype start = m_pos;
        // The search starts one byte further on, so a "<" that opened no tag cannot stop the scan:
        // "a < b<i>" gives "a ", then "< b", then the tag.
        m_pos = skipTo('<', m_pos + 1);
        m_isText = true;
        m_text = m_bytes.sliced(start, m_pos - start);
        return true;
    }
    return false;
}

TNetscapeScanner::TMarkup TNetscapeScanner::readMarkup()
{
    const qsizetype size = m_bytes.size();
    qsizetype i = m_pos + 1;
    if (i < size && (m_bytes[i] == '!' || m_bytes[i] == '?')) {
        const bool comment = m_bytes.sliced(i).startsWith("!--");
        const qsizetype end = comment ? skipTo("-->", i + 3) + 3 : skipTo('>', i) + 1;
        // An unterminated comment yields size + 3 here, so the end is clamped and the rest of the
        // text is passed over.
        m_pos = std::min(end, size);
        return TMarkup::PassedOver;
    }
    const bool closing = i < size && m_bytes[i] == '/';
    if (closing)
        ++i;
    // Returning before m_pos has moved lets Next take the same "<" as text.
    if (i >= size || !IsAsciiLetterOrDigit(m_bytes[i]))
        return TMarkup::None;
    m_closing = closing;
    readTag(i);
    return TMarkup::Tag;
}

void TNetscapeScanner::readTag(qsizetype nameStart)
{
    m_isText = false;
    m_name.clear();
    qsizetype i = nameStart;
    while (i < m_bytes.size() && IsAsciiLetterOrDigit(m_bytes[i]))
        m_name += LowerAscii(m_bytes[i++]);
    m_pos = i;
    readAttributes();
}

void TNetscapeScanner::readAttributes()
{
    m_attributes.clear();
    const qsizetype size = m_bytes.size();
    qsizetype i = m_pos;
    while (i < size) {
        while (i < size && (IsBlank(m_bytes[i]) || m_bytes[i] == '/'))
            ++i;
        // At the end of the text this runs one past the size; the clamp after the loop corrects
        // it.
        if (i >= size || m_bytes[i] == '>') {
            ++i;
            break;
        }
        std::string name;
        // The name may be empty, as for a stray "=", but that "=" is then consumed below, so each
        // round advances.
        while (i < size && !IsBlank(m_bytes[i]) && m_bytes[i] != '=' && m_bytes[i] != '>')
            name += LowerAscii(m_bytes[i++]);
        while (i < size && IsBlank(m_bytes[i]))
            ++i;
        QByteArrayView value;
        if (i < size && m_bytes[i] == '=') {
            ++i;
            while (i < size && IsBlank(m_bytes[i]))
                ++i;
            if (i < size && (m_bytes[i] == '"' || m_bytes[i] == '\'')) {
                // Blanks and ">" belong to a quoted value. Without a closing quote the value takes
                // all the remaining text.
                const qsizetype end = skipTo(m_bytes[i], i + 1);
                value = m_bytes.sliced(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype start = i;
                while (i < size && !IsBlank(m_bytes[i]) && m_bytes[i] != '>')
                    ++i;
                value = m_bytes.sliced(start, i - start);
            }
        }
        m_attributes.emplace_back(std::move(name), value);
    }
    m_pos = std::min(i, size);
}
