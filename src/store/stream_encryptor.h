#pragma once

#include <QByteArray>

#include <memory>

class QIODevice;
class TCounterCipher;
class THmacSha1;

// The file cipher fed piece by piece: Begin writes the salt and the key check, each Write
// encrypts and writes the next bytes, Finish writes the authentication code. The bytes are
// those of one whole-stream encryption of the same text (see TEncryption). Owns no stream;
// after a false return the destination holds an incomplete stream and must be dropped.
class TStreamEncryptor {
public:
    TStreamEncryptor(const QByteArray& keyText, QIODevice* destination);
    ~TStreamEncryptor();
    TStreamEncryptor(const TStreamEncryptor&) = delete;
    TStreamEncryptor& operator=(const TStreamEncryptor&) = delete;

    bool Begin();
    // Encrypts the bytes in place (they are the caller's scratch) and writes them.
    bool Write(char* data, qint64 length);
    bool Finish();

private:
    QByteArray m_keyText;
    QIODevice* m_destination;
    std::unique_ptr<TCounterCipher> m_cipher;
    std::unique_ptr<THmacSha1> m_mac;
};
