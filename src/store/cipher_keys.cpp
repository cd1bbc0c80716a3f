/*
 * Makes all keys of a file from one PBKDF2 run, whose output is cut into the AES key, the HMAC key
 * and the check bytes. The length of the key text sets the mode, and the mode the sizes.
 */
#include "store/cipher_keys.h"

#include "store/store_error.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {
// Part of the result: another count gives other keys for the same key text and salt.
constexpr int kRounds = 1000;
}

int TCipherKeys::ModeForKeyText(const QByteArray& keyText)
{
    if (keyText.size() >= 48)
        return 3;
    if (keyText.size() >= 32)
        return 2;
    return 1;
}

int TCipherKeys::AesKeyLength(int mode)
{
    return 8 + 8 * mode;
}

int TCipherKeys::SaltLength(int mode)
{
    return 4 + 4 * mode;
}

TCipherKeys TCipherKeys::Derive(const QByteArray& keyText, const QByteArray& salt)
{
    const int keyLength = AesKeyLength(ModeForKeyText(keyText));
    // A 32-byte key text gives mode 2 and 24-byte keys, so 50 bytes: 0 to 23 for AES, 24 to 47 for
    // HMAC, 48 and 49 for the check.
    QByteArray derived(2 * keyLength + 2, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(keyText.constData(), int(keyText.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     int(salt.size()), kRounds, EVP_sha1(), int(derived.size()),
                                     reinterpret_cast<unsigned char*>(derived.data()));
    if (ok != 1)
        throw TStoreError(QStringLiteral("The encryption keys could not be derived."));
    TCipherKeys keys;
    keys.AesKey = derived.left(keyLength);
    keys.HmacKey = derived.mid(keyLength, keyLength);
    keys.Check = derived.right(2);
    return keys;
}

QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        throw TStoreError(QStringLiteral("The system's random source failed."));
    return bytes;
}
