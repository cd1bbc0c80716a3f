/*
 * Compares field values with one search text, which the constructor folds once unless case
 * matters. Matches folds each value the same way, then tries equality, plain containment or
 * whole-word occurrences.
 */
#include "store/text_matcher.h"

#include <QLocale>

TTextMatcher::TTextMatcher(const QString& text, bool caseSensitive, bool wholeWord)
    : m_text(caseSensitive ? text : FoldCase(text))
    , m_caseSensitive(caseSensitive)
    , m_wholeWord(wholeWord)
{
}

bool TTextMatcher::IsDelimiter(QChar c)
{
    static const QString delimiters = QStringLiteral("\"/\\?:*<>| .,!@#$%^&()[]{}+-=~`");
    return delimiters.contains(c);
}

QString TTextMatcher::FoldCase(const QString& text)
{
    return QLocale().toUpper(text);
}

bool TTextMatcher::Matches(const QString& rawValue) const
{
    const QString value = m_caseSensitive ? rawValue : FoldCase(rawValue);
    if (value == m_text)
        return true;
    // An empty text only matches an empty value.
    if (m_text.isEmpty())
        return false;
    if (!m_wholeWord)
        return value.contains(m_text);
    // One occurrence inside a word does not settle the answer. For "cat" in "concat cat" the hit
    // at 3 fails because "n" precedes it, and the hit at 7 matches, with a space before it and the
    // end of the value after it.
    for (qsizetype at = value.indexOf(m_text); at >= 0; at = value.indexOf(m_text, at + 1)) {
        const qsizetype end = at + m_text.size();
        const bool leftOk = at == 0 || IsDelimiter(value.at(at - 1));
        const bool rightOk = end == value.size() || IsDelimiter(value.at(end));
        if (leftOk && rightOk)
            return true;
    }
    return false;
}
