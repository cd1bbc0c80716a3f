#include "exchange/chromium_session.h"

#include "exchange/import_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

namespace {

const QByteArray kMagic("SNSS");
constexpr quint8 kUpdateTabNavigation = 6;
constexpr qint64 kMaxSessionBytes = 256LL * 1024 * 1024;

struct TNavigation {
    QByteArray Url;
    QString Title;
};

// A navigation entry's pickle: payload length, tab, index, the address as a length and its
// bytes (padded to 4), then the title as a length in UTF-16 units and those units. An empty
// address when the payload is too short for it; an empty title when it ends before one.
TNavigation readNavigation(const char* payload, qsizetype size)
{
    constexpr qsizetype kUrlLengthAt = 12;
    if (size < kUrlLengthAt + 4)
        return {};
    const qint32 length = qFromLittleEndian<qint32>(payload + kUrlLengthAt);
    if (length <= 0 || length > size - kUrlLengthAt - 4)
        return {};
    TNavigation navigation{QByteArray(payload + kUrlLengthAt + 4, length), QString()};
    const qsizetype titleAt = kUrlLengthAt + 4 + ((qsizetype(length) + 3) & ~qsizetype(3));
    if (titleAt + 4 > size)
        return navigation;
    const qint32 units = qFromLittleEndian<qint32>(payload + titleAt);
    if (units > 0 && units <= (size - titleAt - 4) / 2) {
        navigation.Title.resize(units);
        qFromLittleEndian<char16_t>(payload + titleAt + 4, units, navigation.Title.data());
    }
    return navigation;
}

} // namespace

TSessionTabs ChromiumSessionTabs(const QByteArray& data)
{
    if (data.size() < 8 || !data.startsWith(kMagic))
        throw TImportError(QStringLiteral("not a session file"));
    TSessionTabs tabs;
    QHash<QByteArray, qsizetype> seen; // address -> its place in tabs
    qsizetype at = 8;
    // A command cut short at the end is one the browser was writing: what came before holds.
    while (at + 3 <= data.size()) {
        const quint16 size = qFromLittleEndian<quint16>(data.constData() + at);
        at += 2;
        if (size == 0 || at + size > data.size())
            break;
        const quint8 kind = quint8(data[at]);
        if (kind == kUpdateTabNavigation) {
            const TNavigation navigation = readNavigation(data.constData() + at + 1, size - 1);
            if (!navigation.Url.isEmpty()) {
                const auto known = seen.constFind(navigation.Url);
                if (known == seen.cend()) {
                    seen.insert(navigation.Url, tabs.size());
                    tabs.append({QString::fromUtf8(navigation.Url), navigation.Title});
                } else if (!navigation.Title.isEmpty()) {
                    // A page gets its title once loaded: the later entry has it.
                    tabs[*known].Title = navigation.Title;
                }
            }
        }
        at += size;
    }
    return tabs;
}

TSessionTabs ReadChromiumSession(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TImportError(path + QStringLiteral(": ") + file.errorString());
    if (file.size() > kMaxSessionBytes)
        throw TImportError(path + QStringLiteral(": too large for a session file"));
    try {
        return ChromiumSessionTabs(file.readAll());
    } catch (const TImportError& error) {
        throw TImportError(path + QStringLiteral(": ") + error.Message());
    }
}

QString ChromiumSessionFile(const QString& profileFolder)
{
    // The name carries the time the session began; the newest one is the running session.
    const QFileInfoList sessions = QDir(profileFolder + QStringLiteral("/Sessions"))
                                       .entryInfoList({QStringLiteral("Session_*")}, QDir::Files, QDir::Name);
    QString newest;
    qulonglong newestTime = 0;
    for (const QFileInfo& info : sessions) {
        bool ok = false;
        const qulonglong time = info.fileName().mid(8).toULongLong(&ok);
        if (ok && (newest.isEmpty() || time > newestTime)) {
            newest = info.filePath();
            newestTime = time;
        }
    }
    if (!newest.isEmpty())
        return newest;
    const QString legacy = profileFolder + QStringLiteral("/Current Session");
    return QFileInfo(legacy).isFile() ? legacy : QString();
}
