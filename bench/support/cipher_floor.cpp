/*
 * Derives the keys from the salt at the head of the database file, passes the encrypted bytes
 * through HMAC-SHA1 and AES-128-CTR piece by piece, and returns a small sum drawn from the
 * results. Neither the two key check bytes nor the code at the end of the file is compared, so a
 * wrong key text costs the same work and raises no error. A failed open, a short read or an
 * OpenSSL error is thrown as std::runtime_error.
 */
#include "support/cipher_floor.h"

#include <QFile>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kSaltLength = 8; // AES-128 files: 8-byte salt, 2-byte key check
constexpr int kKeyLength = 16;
constexpr int kCodeLength = 10;
constexpr qint64 kPiece = 262144;

void Check(int ok)
{
    if (ok != 1)
        throw std::runtime_error("OpenSSL failed in the cipher floor");
}

} // namespace

unsigned CipherFloor(const QString& path, const QByteArray& keyText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw std::runtime_error("cannot open the database for the cipher floor");
    const QByteArray head = file.read(kSaltLength + 2);
    // Room for the AES key, the MAC key and the key check: 16 + 16 + 2 = 34 bytes. SHA-1 gives 20
    // bytes a block, so PBKDF2 runs its 1000 rounds twice.
    unsigned char keys[2 * kKeyLength + 2];
    Check(PKCS5_PBKDF2_HMAC(keyText.constData(), int(keyText.size()),
                            reinterpret_cast<const unsigned char*>(head.constData()), kSaltLength,
                            1000, EVP_sha1(), int(sizeof keys), keys));

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    const unsigned char counter[16] = {};
    Check(EVP_DecryptInit_ex(cipher.get(), EVP_aes_128_ctr(), nullptr, keys, counter));
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> hmac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                           EVP_MAC_free);
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> mac(EVP_MAC_CTX_new(hmac.get()),
                                                                 EVP_MAC_CTX_free);
    char digest[] = "SHA1";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    Check(EVP_MAC_init(mac.get(), keys + kKeyLength, kKeyLength, params));

    // The bytes between head and code: a file of 1,000,020 bytes leaves 1,000,000, read as three
    // full pieces and one of 213,568.
    qint64 remaining = file.size() - kSaltLength - 2 - kCodeLength;
    QByteArray in(kPiece, Qt::Uninitialized);
    QByteArray out(kPiece, Qt::Uninitialized);
    auto* plain = reinterpret_cast<unsigned char*>(out.data());
    unsigned sum = 0;
    while (remaining > 0) {
        const qint64 count = file.read(in.data(), std::min(remaining, kPiece));
        if (count <= 0)
            throw std::runtime_error("short read in the cipher floor");
        const auto* data = reinterpret_cast<const unsigned char*>(in.constData());
        Check(EVP_MAC_update(mac.get(), data, size_t(count)));
        int produced = 0;
        // CTR gives out as many bytes as it takes in, so a shorter last piece needs no padding and
        // no final call.
        Check(EVP_DecryptUpdate(cipher.get(), plain, &produced, data, int(count)));
        sum += plain[0];
        remaining -= count;
    }
    unsigned char code[20];
    size_t length = 0;
    Check(EVP_MAC_final(mac.get(), code, &length, sizeof code));
    return sum + code[0];
}
