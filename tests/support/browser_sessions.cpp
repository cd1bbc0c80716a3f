/*
 * Builds the bytes of browser session files and puts them where a profile keeps them. Chromium
 * bytes are assembled from length-prefixed commands; Firefox JSON is compressed first, while the
 * raw variant takes its bytes as they are. The writers find the profile folder from the path of
 * its bookmark store, which need not exist as a file.
 */
#include "support/browser_sessions.h"

#include "exchange/firefox_session.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lhtest {

namespace {

void appendInt32(QByteArray& bytes, qint32 value)
{
    QDataStream out(&bytes, QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    out << value;
}

void padTo4(QByteArray& bytes)
{
    while (bytes.size() % 4 != 0)
        bytes.append('\0');
}

// The size counts the kind byte and the pickle but not its own two bytes. The 8-byte window
// payload makes a 12-byte pickle and a size of 13, stored low byte first. Sixteen bits hold
// payloads up to 65530 bytes.
QByteArray command(quint8 kind, const QByteArray& payload)
{
    QByteArray pickle;
    appendInt32(pickle, qint32(payload.size()));
    pickle.append(payload);
    QByteArray bytes;
    const quint16 size = quint16(pickle.size() + 1);
    bytes.append(char(size & 0xff)).append(char(size >> 8)).append(char(kind));
    return bytes + pickle;
}

QString write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

QByteArray ChromiumSessionBytes(const QList<ChromiumNavigation>& navigations)
{
    QByteArray bytes("SNSS");
    appendInt32(bytes, 3);
    QByteArray window; // set tab window: window 1, tab 1
    appendInt32(window, 1);
    appendInt32(window, 1);
    bytes += command(0, window);
    for (const ChromiumNavigation& navigation : navigations) {
        QByteArray payload;
        appendInt32(payload, navigation.tab);
        appendInt32(payload, navigation.index);
        // The length is taken before padding, so a reader can tell url bytes from fill.
        appendInt32(payload, qint32(navigation.url.size()));
        payload.append(navigation.url);
        padTo4(payload);
        // Counts UTF-16 units, not bytes: "abc" gives 3, then 6 bytes and 2 of padding.
        appendInt32(payload, qint32(navigation.title.size()));
        payload.append(reinterpret_cast<const char*>(navigation.title.utf16()), navigation.title.size() * 2);
        padTo4(payload);
        bytes += command(6, payload);
    }
    return bytes;
}

QString WriteFirefoxSession(const QString& places, const QByteArray& json)
{
    return WriteFirefoxSessionBytes(places, CompressMozLz4(json));
}

QString WriteFirefoxSessionBytes(const QString& places, const QByteArray& bytes)
{
    return write(QFileInfo(places).absolutePath() + QStringLiteral("/sessionstore-backups/recovery.jsonlz4"), bytes);
}

QString WriteChromiumSession(const QString& bookmarks, const QString& time, const QByteArray& bytes)
{
    return write(QFileInfo(bookmarks).absolutePath() + QStringLiteral("/Sessions/Session_") + time, bytes);
}

} // namespace lhtest
