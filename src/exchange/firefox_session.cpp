/*
 * Turns a compressed Firefox session file into a flat list of page addresses and titles.
 * ReadFirefoxSession loads the bytes, DecompressMozLz4 checks the header and unpacks the text, and
 * FirefoxSessionTabs picks the current entry of each tab out of the JSON. The two inner steps
 * throw errors without a path, which the file reader puts in front. CompressMozLz4 writes the same
 * layout in the other direction.
 */
#include "exchange/firefox_session.h"

#include "exchange/import_error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <lz4.h>

#include <algorithm>
#include <cstring>

namespace {

// The explicit size keeps the zero byte as the eighth byte of the mark. Built from the literal
// alone, the array would end at the seventh, and the length would be read one byte too early.
const QByteArray kMagic("mozLz40\0", 8);
constexpr int kHeaderSize = 12;
// Far beyond any real session; a bigger length is a damaged header, not a session.
constexpr qint64 kMaxSessionBytes = 256LL * 1024 * 1024;

} // namespace

QByteArray DecompressMozLz4(const QByteArray& data)
{
    if (data.size() < kHeaderSize || !data.startsWith(kMagic))
        throw TImportError(QStringLiteral("not a compressed session file"));
    const quint32 length = qFromLittleEndian<quint32>(data.constData() + kMagic.size());
    if (length > kMaxSessionBytes)
        throw TImportError(QStringLiteral("the session file's length is damaged"));
    // The length was checked first, so a damaged header cannot ask for up to 4 GiB here.
    QByteArray text(qsizetype(length), Qt::Uninitialized);
    const int written = LZ4_decompress_safe(data.constData() + kHeaderSize, text.data(),
                                            int(data.size() - kHeaderSize), int(length));
    // A negative result means a malformed block, a smaller one a block that ends early. Refusing
    // both keeps uninitialized bytes out of the returned text.
    if (written < 0 || quint32(written) != length)
        throw TImportError(QStringLiteral("the session file is damaged"));
    return text;
}

QByteArray CompressMozLz4(const QByteArray& text)
{
    const int bound = LZ4_compressBound(int(text.size()));
    // Sized for the worst case LZ4 can produce, then cut to what was really written.
    QByteArray data(kHeaderSize + bound, Qt::Uninitialized);
    std::memcpy(data.data(), kMagic.constData(), size_t(kMagic.size()));
    qToLittleEndian<quint32>(quint32(text.size()), data.data() + kMagic.size());
    const int written = LZ4_compress_default(text.constData(), data.data() + kHeaderSize, int(text.size()), bound);
    data.resize(kHeaderSize + written);
    return data;
}

TSessionTabs FirefoxSessionTabs(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw TImportError(QStringLiteral("not a session"));
    TSessionTabs tabs;
    // A missing or mistyped "windows" reads as an empty array, so such a JSON object gives no tabs
    // rather than an error.
    for (const QJsonValue window : document.object().value(QLatin1StringView("windows")).toArray()) {
        for (const QJsonValue tab : window.toObject().value(QLatin1StringView("tabs")).toArray()) {
            const QJsonArray entries = tab.toObject().value(QLatin1StringView("entries")).toArray();
            if (entries.isEmpty())
                continue;
            // "index" counts from 1; a tab without one shows its newest entry.
            const int index = tab.toObject().value(QLatin1StringView("index")).toInt(int(entries.size()));
            // With 5 entries, index 3 picks entries[2], while 0 is raised to 1 and 9 lowered to 5,
            // giving entries[0] and entries[4].
            const int current = std::clamp(index, 1, int(entries.size())) - 1;
            const QJsonObject entry = entries[current].toObject();
            const QString url = entry.value(QLatin1StringView("url")).toString();
            if (!url.isEmpty())
                tabs.append({url, entry.value(QLatin1StringView("title")).toString()});
        }
    }
    return tabs;
}

TSessionTabs ReadFirefoxSession(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TImportError(path + QStringLiteral(": ") + file.errorString());
    if (file.size() > kMaxSessionBytes)
        throw TImportError(path + QStringLiteral(": too large for a session file"));
    const QByteArray data = file.readAll();
    try {
        return FirefoxSessionTabs(DecompressMozLz4(data));
    } catch (const TImportError& error) {
        throw TImportError(path + QStringLiteral(": ") + error.Message());
    }
}
