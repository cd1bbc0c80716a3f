#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// Reverses TEncryption. Used once: construct, Decrypt, destroy. Owns neither stream.
class TDecryption {
public:
    enum class TResult {
        Ok,
        TooShort,  // shorter than salt, key check and code: nothing written
        BadKey,    // key check value differs: nothing written
        BadMac,    // all data written, but the authentication code differs
        ReadError, // source or destination failed part way
    };

    // length: bytes of the encrypted stream from the source's current position.
    TDecryption(const QByteArray& keyText, qint64 length, QIODevice* source);

    // Writes the plain data to the destination. True only when the key check matched, all
    // data was decrypted and written, and the authentication code matched.
    bool Decrypt(QIODevice* destination);
    // Why the last Decrypt returned false (Ok after success).
    TResult Result() const { return m_result; }

private:
    QByteArray m_keyText;
    qint64 m_length;
    QIODevice* m_source;
    TResult m_result = TResult::Ok;
};
