#include "store/encryption.h"

#include "store/cipher_keys.h"
#include "store/counter_cipher.h"
#include "store/hmac_sha1.h"

#include <QIODevice>

#include <exception>

namespace {
constexpr qint64 kChunk = 262144;
constexpr int kCodeLength = 10;

bool WriteAll(QIODevice* device, const char* data, qint64 length)
{
    return device->write(data, length) == length;
}
} // namespace

TEncryption::TEncryption(const QByteArray& keyText, QIODevice* destination)
    : m_keyText(keyText)
    , m_destination(destination)
{
}

bool TEncryption::Encrypt(QIODevice* source)
{
    try {
        const int mode = TCipherKeys::ModeForKeyText(m_keyText);
        const QByteArray salt = RandomBytes(TCipherKeys::SaltLength(mode));
        const TCipherKeys keys = TCipherKeys::Derive(m_keyText, salt);
        if (!WriteAll(m_destination, salt.constData(), salt.size())
            || !WriteAll(m_destination, keys.Check.constData(), keys.Check.size()))
            return false;

        TCounterCipher cipher(keys.AesKey);
        THmacSha1 mac(keys.HmacKey);
        QByteArray buffer(kChunk, '\0');
        for (;;) {
            const qint64 count = source->read(buffer.data(), kChunk);
            if (count < 0)
                return false;
            cipher.Apply(buffer.data(), count);
            mac.Update(buffer.constData(), count);
            if (!WriteAll(m_destination, buffer.constData(), count))
                return false;
            if (count < kChunk)
                break;
        }
        const QByteArray code = mac.Final().left(kCodeLength);
        return WriteAll(m_destination, code.constData(), code.size());
    } catch (const std::exception&) {
        return false;
    }
}
