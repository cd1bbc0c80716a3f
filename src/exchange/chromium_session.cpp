#include "exchange/chromium_session.h"

#include "exchange/import_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

namespace {

const QByteArray kMagic("SNSS");
constexpr quint8 kUpdateTabNavigation = 6;
constexpr qint64 kMaxSessionBytes = 256LL * 1024 * 1024;

// The address of a navigation entry's pickle: payload length, tab, index, then the
// address as a length and its bytes. Empty when the payload is too short for it.
QByteArray navigationUrl(const char* payload, qsizetype size)
{
    constexpr qsizetype kUrlLengthAt = 12;
    if (size < kUrlLengthAt + 4)
        return {};
    const qint32 length = qFromLittleEndian<qint32>(payload + kUrlLengthAt);
    if (length <= 0 || length > size - kUrlLengthAt - 4)
        return {};
    return QByteArray(payload + kUrlLengthAt + 4, length);
}

} // namespace

QStringList ChromiumSessionUrls(const QByteArray& data)
{
    if (data.size() < 8 || !data.startsWith(kMagic))
        throw TImportError(QStringLiteral("not a session file"));
    QStringList urls;
    QSet<QByteArray> seen;
    qsizetype at = 8;
    // A command cut short at the end is one the browser was writing: what came before holds.
    while (at + 3 <= data.size()) {
        const quint16 size = qFromLittleEndian<quint16>(data.constData() + at);
        at += 2;
        if (size == 0 || at + size > data.size())
            break;
        const quint8 kind = quint8(data[at]);
        if (kind == kUpdateTabNavigation) {
            const QByteArray url = navigationUrl(data.constData() + at + 1, size - 1);
            if (!url.isEmpty() && !seen.contains(url)) {
                seen.insert(url);
                urls.append(QString::fromUtf8(url));
            }
        }
        at += size;
    }
    return urls;
}

QStringList ReadChromiumSession(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TImportError(path + QStringLiteral(": ") + file.errorString());
    if (file.size() > kMaxSessionBytes)
        throw TImportError(path + QStringLiteral(": too large for a session file"));
    try {
        return ChromiumSessionUrls(file.readAll());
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
