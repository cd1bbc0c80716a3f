/*
 * Encrypts a stream as it is written and authenticates the result. Begin derives the keys from
 * fresh random salt and creates the cipher and the MAC, each Write passes its bytes through both
 * and on to the destination, and Finish appends the shortened code. Write and Finish return false
 * until Begin has created both objects, so the order of calls is fixed.
 */
#include "store/stream_encryptor.h"

#include "platform/atomic_file.h"
#include "store/cipher_keys.h"
#include "store/counter_cipher.h"
#include "store/hmac_sha1.h"

#include <QIODevice>

#include <exception>

namespace {
constexpr int kCodeLength = 10;

bool WriteAll(QIODevice* device, const char* data, qint64 length)
{
    return WriteWhole(*device, data, length);
}
} // namespace

TStreamEncryptor::TStreamEncryptor(const QByteArray& keyText, QIODevice* destination)
    : m_keyText(keyText)
    , m_destination(destination)
{
}

TStreamEncryptor::~TStreamEncryptor() = default;

bool TStreamEncryptor::Begin()
{
    try {
        const int mode = TCipherKeys::ModeForKeyText(m_keyText);
        const QByteArray salt = RandomBytes(TCipherKeys::SaltLength(mode));
        const TCipherKeys keys = TCipherKeys::Derive(m_keyText, salt);
        m_cipher = std::make_unique<TCounterCipher>(keys.AesKey);
        m_mac = std::make_unique<THmacSha1>(keys.HmacKey);
        return WriteAll(m_destination, salt.constData(), salt.size())
            && WriteAll(m_destination, keys.Check.constData(), keys.Check.size());
    } catch (const std::exception&) {
        return false;
    }
}

bool TStreamEncryptor::Write(char* data, qint64 length)
{
    if (!m_cipher)
        return false;
    try {
        // Encrypt first, then authenticate: the code covers the encrypted bytes, so swapping these
        // two lines would produce a different code for the same text.
        m_cipher->Apply(data, length);
        m_mac->Update(data, length);
    } catch (const std::exception&) {
        return false;
    }
    return WriteAll(m_destination, data, length);
}

bool TStreamEncryptor::Finish()
{
    if (!m_mac)
        return false;
    QByteArray code;
    try {
        code = m_mac->Final().left(kCodeLength);
    } catch (const std::exception&) {
        return false;
    }
    // With both objects gone, a later Write or Finish returns false instead of adding bytes after
    // the code.
    m_cipher.reset();
    m_mac.reset();
    return WriteAll(m_destination, code.constData(), code.size());
}
