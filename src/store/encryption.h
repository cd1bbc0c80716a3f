#pragma once

#include <QByteArray>

class QIODevice;

// Password-based AES in counter mode with a truncated HMAC-SHA1 (the layout of ZIP's AES
// entries, without ZIP headers): salt | 2-byte key check | ciphertext | 10-byte code.
// The key text's length chooses the strength: up to 31 bytes AES-128, up to 47 AES-192,
// else AES-256. Used once: construct, Encrypt, destroy. Owns neither stream.
class TEncryption {
public:
    TEncryption(const QByteArray& keyText, QIODevice* destination);

    // Reads the source from its position to its end and writes the whole encrypted stream
    // to the destination at its position. True when every read and write succeeded.
    bool Encrypt(QIODevice* source);

private:
    QByteArray m_keyText;
    QIODevice* m_destination;
};
