/*
 * Writes text with its special characters replaced by references, in a single pass over the UTF-16
 * units. HtmlReference decides for one character, AppendHtmlEscaped copies the stretches between
 * replacements, and HtmlEscape wraps it for a fresh string. Since the input is read and the output
 * only appended to, the "&" of an inserted reference is not escaped again.
 */
#include "exchange/html_escape.h"

namespace {

const char* MarkupReference(char16_t c)
{
    switch (c) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'"': return "&quot;";
    default: return nullptr;
    }
}

const char* NamedReference(char16_t c)
{
    switch (c) {
    case u'\u00A9': return "&copy;";
    case u'\u00AE': return "&reg;";
    // The numeric reference of the 8-bit code of the sign, as pages of that time wrote it.
    case u'\u2122': return "&#153;";
    case u'\u00AB': return "&laquo;";
    case u'\u00BB': return "&raquo;";
    case u'\u00A7': return "&sect;";
    case u'\u00B6': return "&para;";
    case u'\u00B5': return "&micro;";
    case u'\u00B1': return "&plusmn;";
    case u'\u00AD': return "&shy;";
    case u'\u00AA': return "&ordf;";
    case u'\u00AC': return "&not;";
    case u'\u00B9': return "&sup1;";
    case u'\u00B2': return "&sup2;";
    case u'\u00B3': return "&sup3;";
    case u'\u00BC': return "&frac14;";
    case u'\u00BD': return "&frac12;";
    case u'\u00BE': return "&frac34;";
    case u'\u00A3': return "&pound;";
    case u'\u00A4': return "&curren;";
    case u'\u00A5': return "&yen;";
    case u'\u20AC': return "&euro;";
    case u'\u201C': return "&ldquo;";
    case u'\u201D': return "&rdquo;";
    default: return nullptr;
    }
}

} // namespace

const char* HtmlReference(char16_t c, TEscapeSet set)
{
    // Markup characters are all ASCII and are replaced in both sets; from 0x80 up only the Html
    // set has replacements.
    if (c < 0x80)
        return MarkupReference(c);
    return set == TEscapeSet::Html ? NamedReference(c) : nullptr;
}

void AppendHtmlEscaped(QString& out, const QString& text, TEscapeSet set)
{
    // Units are looked at one by one. Surrogate halves match no case, so characters outside the
    // basic plane pass through whole.
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char* reference = HtmlReference(data[i], set);
        if (!reference)
            continue;
        // Flushes the plain run before the replaced character. For "a<b" this adds "a" at i = 1,
        // then "&lt;", and plainFrom becomes 2.
        out.append(QStringView(data + plainFrom, i - plainFrom));
        out.append(QLatin1String(reference));
        plainFrom = i + 1;
    }
    // The run after the last replacement, or the whole text when nothing was replaced.
    out.append(QStringView(data + plainFrom, size - plainFrom));
}

QString HtmlEscape(const QString& text, TEscapeSet set)
{
    QString out;
    // A first guess only; references make the result longer and the string grows as needed.
    out.reserve(text.size());
    AppendHtmlEscaped(out, text, set);
    return out;
}
