/*
 * Changes letter case, strips and trims characters, splits text and joins labels. The functions
 * share no state and return new strings; NextToken alone also changes its argument, so a caller
 * can take a text apart by calling it repeatedly. Case changes go one UTF-16 unit at a time, which
 * keeps the length of the text.
 */
#include "system/text_helpers.h"

#include <algorithm>

QString UpperSameLength(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = QChar(UpperUnit(c.unicode()));
    return result;
}

QString LowerSameLength(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = c.toLower();
    return result;
}

QString DropControlCharacters(const QString& text)
{
    const auto dropped = [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n';
    };
    // Returning the argument shares its data, so a text with nothing to drop costs no copy.
    if (std::none_of(text.cbegin(), text.cend(), dropped))
        return text;
    QString kept = text;
    kept.removeIf(dropped);
    return kept;
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= u' ')
        ++first;
    // Stopping at first leaves an all-blank text with an empty range, so the result is empty.
    while (last > first && text.at(last - 1).unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

namespace {

bool StartsWord(QChar previous)
{
    const char16_t c = previous.unicode();
    return c == u' ' || c == u'_' || c == u';' || c == u'.' || c == u',' || (c >= u'0' && c <= u'9');
}

} // namespace

QString CapitalizeWords(const QString& text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        // Only the character before decides, so "it's a2b" becomes "It's A2B": the apostrophe
        // starts no word, the blank and the digit do.
        const bool upper = i == 0 || StartsWord(text.at(i - 1));
        result[i] = upper ? text.at(i).toUpper() : text.at(i).toLower();
    }
    return result;
}

QString CapitalizeFirst(const QString& text)
{
    QString result = LowerSameLength(text);
    if (!result.isEmpty())
        result[0] = result.at(0).toUpper();
    return result;
}

QString NextToken(QString& remaining, const QString& separator)
{
    // An empty separator counts as not found; it would otherwise match at 0 and a caller's loop
    // would never shorten the text.
    const qsizetype at = separator.isEmpty() ? -1 : remaining.indexOf(separator);
    QString token;
    if (at < 0) {
        token = remaining;
        remaining.clear();
    } else {
        token = remaining.left(at);
        remaining.remove(0, at + separator.size());
    }
    return token;
}

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one break: in "a\r\nb" the CR at 1 moves i to 2, and the next line starts at 3.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString LabelValue(const QString& label, const QString& value)
{
    return label + QStringLiteral(" : ") + value;
}

QString LabelValue(const QString& label, qint64 value)
{
    return LabelValue(label, QString::number(value));
}
