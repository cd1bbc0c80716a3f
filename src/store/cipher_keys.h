#pragma once

#include <QByteArray>

// The keys of the file cipher, derived from a key text and a salt by PBKDF2-HMAC-SHA1
// (1,000 rounds). The key text's length picks the strength.
struct TCipherKeys {
    // 1: AES-128, 8-byte salt; 2: AES-192, 12-byte salt; 3: AES-256, 16-byte salt.
    static int ModeForKeyText(const QByteArray& keyText);
    static int AesKeyLength(int mode);
    static int SaltLength(int mode);

    static TCipherKeys Derive(const QByteArray& keyText, const QByteArray& salt);

    QByteArray AesKey;
    QByteArray HmacKey;
    QByteArray Check; // 2 bytes, stored after the salt
};

// Bytes from the operating system's random source (for salts). Throws TStoreError when the
// source fails.
QByteArray RandomBytes(int count);
