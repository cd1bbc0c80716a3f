/*
 * Feeds a source to a TStreamEncryptor in chunks, between its Begin and its Finish, and gives up
 * at the first failure.
 */
#include "store/encryption.h"

#include "store/stream_encryptor.h"

#include <QIODevice>

namespace {
constexpr qint64 kChunk = 262144;
} // namespace

TEncryption::TEncryption(const QByteArray& keyText, QIODevice* destination)
    : m_keyText(keyText)
    , m_destination(destination)
{
}

bool TEncryption::Encrypt(QIODevice* source)
{
    TStreamEncryptor encryptor(m_keyText, m_destination);
    if (!encryptor.Begin())
        return false;
    QByteArray buffer(kChunk, '\0');
    for (;;) {
        const qint64 count = source->read(buffer.data(), kChunk);
        if (count < 0 || !encryptor.Write(buffer.data(), count))
            return false;
        // A short read marks the end. A source of exactly 262144 bytes takes a second round with a
        // count of 0.
        if (count < kChunk)
            break;
    }
    return encryptor.Finish();
}
