/*
 * Reads, extends and writes the list of past searches. LoadFindHistory hands the file's bytes to
 * ParseFindHistory; AddToFindHistory returns a changed copy and leaves the file alone, so the
 * caller must pass that copy to SaveFindHistory to keep it.
 */
#include "settings/find_history.h"

#include "platform/code_page.h"
#include "settings/options.h"
#include "store/text_matcher.h"
#include "system/text_helpers.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <stdexcept>

QString FindHistoryPath()
{
    return Options().AppFolder + QStringLiteral("find.ini");
}

QStringList ParseFindHistory(const QByteArray& bytes)
{
    QString text;
    const auto startsWith = [&bytes](std::initializer_list<unsigned char> mark) {
        return bytes.size() >= qsizetype(mark.size())
            && std::equal(mark.begin(), mark.end(), bytes.cbegin(),
                          [](unsigned char m, char b) { return m == static_cast<unsigned char>(b); });
    };
    // The decoders drop the file's byte-order mark, and only that one: a text of its own
    // may begin with U+FEFF.
    if (startsWith({0xFF, 0xFE}))
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    else if (startsWith({0xFE, 0xFF}))
        text = QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);
    else if (startsWith({0xEF, 0xBB, 0xBF}))
        text = QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    else
        text = FromSystemCodePage(bytes);
    QStringList texts;
    for (const QString& line : SplitTextLines(text)) {
        // Trimming only decides whether the line is blank; the text is kept with its outer spaces.
        if (!line.trimmed().isEmpty())
            texts.append(line);
    }
    return texts;
}

QStringList LoadFindHistory(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseFindHistory(file.readAll());
}

void SaveFindHistory(const QString& path, const QStringList& texts)
{
    QString text;
    // Line ends are all that separates the entries, so an entry must not contain one or it is read
    // back as several.
    for (const QString& line : texts)
        text += line + QStringLiteral("\r\n");
    // The encoder writes no byte-order mark by default, and ParseFindHistory needs one to
    // recognise UTF-16. The single entry "ab" is stored as FF FE 61 00 62 00 0D 00 0A 00.
    QByteArray bytes("\xFF\xFE", 2);
    bytes += QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
}

QStringList AddToFindHistory(const QStringList& history, const QString& text)
{
    QStringList result = history;
    const QString folded = TTextMatcher::FoldCase(text);
    const bool known = std::any_of(history.cbegin(), history.cend(), [&folded](const QString& entry) {
        return TTextMatcher::FoldCase(entry) == folded;
    });
    if (!known && !text.trimmed().isEmpty())
        result.prepend(text);
    // With 50 entries a new text makes 51, and the oldest, at the end, is dropped. A longer
    // history from a file is cut here even when nothing was added.
    if (result.size() > kFindHistoryLimit)
        result.resize(kFindHistoryLimit);
    return result;
}
