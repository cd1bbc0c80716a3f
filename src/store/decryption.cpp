/*
 * Decrypts a password-protected stream in one forward pass: salt, 2-byte key check, ciphertext,
 * 10-byte code. The salt and key text give the keys, and a wrong key is turned away by the check
 * before anything is written. Ciphertext then goes chunk by chunk through the authentication code
 * and the cipher to the destination. The code can be compared only after the last chunk, so by
 * then the plain data has already been written, and the caller must look at the result before
 * using it.
 */
#include "store/decryption.h"

#include "store/cipher_keys.h"
#include "store/counter_cipher.h"
#include "store/hmac_sha1.h"

#include <QIODevice>

#include <openssl/crypto.h>

#include <algorithm>
#include <exception>

namespace {
constexpr qint64 kChunk = 262144;
// The stream keeps only the first 10 of the 20 bytes that HMAC-SHA1 gives.
constexpr int kCodeLength = 10;

// A device may return fewer bytes than asked for, so this reads on until the length is met. An end
// of data counts as failure, just like an error.
bool ReadExactly(QIODevice* device, char* data, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const qint64 count = device->read(data + done, length - done);
        if (count <= 0)
            return false;
        done += count;
    }
    return true;
}
} // namespace

TDecryption::TDecryption(const QByteArray& keyText, qint64 length, QIODevice* source)
    : m_keyText(keyText)
    , m_length(length)
    , m_source(source)
{
}

bool TDecryption::Decrypt(QIODevice* destination)
{
    m_result = TResult::Ok;
    try {
        const int saltLength = TCipherKeys::SaltLength(TCipherKeys::ModeForKeyText(m_keyText));
        // The least possible stream has no ciphertext: with a 16-byte salt that is 16 + 2 + 10 =
        // 28 bytes. Passing this test also keeps the remaining count below from going negative.
        if (m_length < saltLength + 2 + kCodeLength) {
            m_result = TResult::TooShort;
            return false;
        }
        QByteArray salt(saltLength, '\0');
        QByteArray check(2, '\0');
        if (!ReadExactly(m_source, salt.data(), saltLength)
            || !ReadExactly(m_source, check.data(), 2)) {
            m_result = TResult::ReadError;
            return false;
        }
        const TCipherKeys keys = TCipherKeys::Derive(m_keyText, salt);
        if (check != keys.Check) {
            m_result = TResult::BadKey;
            return false;
        }

        TCounterCipher cipher(keys.AesKey);
        THmacSha1 mac(keys.HmacKey);
        qint64 remaining = m_length - saltLength - 2 - kCodeLength;
        // One buffer serves every chunk; with no ciphertext it is empty and the loop is skipped.
        QByteArray buffer(std::min(remaining, kChunk), '\0');
        while (remaining > 0) {
            const qint64 count = std::min(remaining, kChunk);
            if (!ReadExactly(m_source, buffer.data(), count)) {
                m_result = TResult::ReadError;
                return false;
            }
            // The code covers the ciphertext, so it must be updated before Apply overwrites the
            // buffer with plain data.
            mac.Update(buffer.constData(), count);
            cipher.Apply(buffer.data(), count);
            if (destination->write(buffer.constData(), count) != count) {
                m_result = TResult::ReadError;
                return false;
            }
            remaining -= count;
        }

        QByteArray stored(kCodeLength, '\0');
        if (!ReadExactly(m_source, stored.data(), kCodeLength)) {
            m_result = TResult::ReadError;
            return false;
        }
        const QByteArray computed = mac.Final();
        // Compares in constant time, so the time taken does not tell how many bytes matched.
        if (CRYPTO_memcmp(stored.constData(), computed.constData(), kCodeLength) != 0) {
            m_result = TResult::BadMac;
            return false;
        }
        return true;
    } catch (const std::exception&) {
        // A failure in the key derivation, the cipher or the code arrives as an exception and is
        // reported as ReadError.
        m_result = TResult::ReadError;
        return false;
    }
}
