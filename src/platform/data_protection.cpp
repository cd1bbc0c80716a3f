/*
 * Encrypts small pieces of data with AES-256-GCM under a per-user key file and returns them as
 * marked base64 text. The text is the marker followed by the encoded nonce, ciphertext and tag, in
 * that order, and UnprotectData cuts it apart by the same fixed sizes. Protecting makes the key on
 * first use and throws on failure; unprotecting only reads the key and returns nothing on failure.
 */
#include "platform/data_protection.h"

#include "platform/app_paths.h"
#include "platform/owner_only_file.h"

#include <QCoreApplication>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace {

const QByteArray kMarker = "LHDP1:";
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

QString keyFile()
{
    return UserConfigFolder() + QStringLiteral("protection.key");
}

std::optional<QByteArray> readKey()
{
    QFile file(keyFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than a key holds, so a file that is too long shows up as the wrong
    // size instead of being cut to fit.
    const QByteArray key = file.read(kKeySize + 1);
    if (key.size() != kKeySize)
        return std::nullopt;
    return key;
}

QByteArray keyForWriting()
{
    if (auto key = readKey())
        return *key;
    // The file exists but gave no usable key. Replacing it silently would make everything
    // protected with the old key unreadable.
    if (QFile::exists(keyFile()))
        throw std::runtime_error("The protection key file is damaged; remove it to make a new one");
    QByteArray key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1)
        throw std::runtime_error("No random bytes for a protection key");
    // Written aside, then linked in: link() never replaces a key another process made in
    // the meantime, so both end up using the same one.
    const QString aside = keyFile() + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid());
    SaveOwnerOnlyFile(aside, key);
    const int linked = ::link(QFile::encodeName(aside).constData(), QFile::encodeName(keyFile()).constData());
    QFile::remove(aside);
    if (linked != 0 && errno != EEXIST)
        throw std::runtime_error("The protection key file cannot be made");
    // Reads the key back instead of returning the one made above: if another process linked its
    // key first, that one counts.
    if (auto stored = readKey())
        return *stored;
    throw std::runtime_error("The protection key file cannot be read");
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

auto bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }
auto bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

} // namespace

bool LooksProtected(const QByteArray& text)
{
    return text.startsWith(kMarker);
}

QByteArray ProtectData(const QByteArray& clear)
{
    const QByteArray key = keyForWriting();
    QByteArray nonce(kNonceSize, '\0');
    // GCM must never see the same nonce twice under one key, so each call draws a new one and
    // stores it with the result.
    if (RAND_bytes(bytes(nonce), kNonceSize) != 1)
        throw std::runtime_error("No random bytes for protection");
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray cipher(clear.size() + kTagSize, '\0');
    int produced = 0;
    int final = 0;
    QByteArray tag(kTagSize, '\0');
    // The order matters: the tag exists only after the final step. A null context stops the chain
    // before it is used.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), bytes(cipher), &produced, bytes(clear), static_cast<int>(clear.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + produced, &final) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
        throw std::runtime_error("Protecting data failed");
    cipher.resize(produced + final);
    // Five clear bytes give 12 + 5 + 16 = 33 bytes, which is 44 base64 characters, or 50 with the
    // marker.
    return kMarker + (nonce + cipher + tag).toBase64();
}

std::optional<QByteArray> UnprotectData(const QByteArray& protectedText)
{
    if (!LooksProtected(protectedText))
        return std::nullopt;
    // Stray characters inside the base64 make decoding fail instead of being skipped; blanks
    // around it are allowed.
    const auto decoded = QByteArray::fromBase64Encoding(protectedText.mid(kMarker.size()).trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Exactly 28 bytes is valid: it is a nonce and a tag around empty data.
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize)
        return std::nullopt;
    const auto key = readKey();
    if (!key)
        return std::nullopt;
    const QByteArray& raw = decoded.decoded;
    const QByteArray nonce = raw.left(kNonceSize);
    // What lies between nonce and tag: of 33 bytes, 33 - 12 - 16 leaves 5.
    const QByteArray cipher = raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize);
    QByteArray tag = raw.right(kTagSize);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray clear(cipher.size() + kTagSize, '\0');
    int produced = 0;
    int final = 0;
    // The tag has to be set before the final step, which checks it. The bytes that DecryptUpdate
    // writes are unverified until then, so they are returned only after that step succeeds; a
    // wrong key or altered data gives nothing.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(*key), bytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), bytes(clear), &produced, bytes(cipher), static_cast<int>(cipher.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), bytes(clear) + produced, &final) != 1)
        return std::nullopt;
    clear.resize(produced + final);
    return clear;
}
