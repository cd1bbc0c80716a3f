/*
 * Computes HMAC-SHA1 piece by piece through OpenSSL's EVP_MAC interface. The constructor sets the
 * key, Update takes data in order, and Final ends the calculation; a failing OpenSSL call is
 * thrown as TStoreError.
 */
#include "store/hmac_sha1.h"

#include "store/store_error.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

THmacSha1::THmacSha1(const QByteArray& key)
{
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (mac)
        m_ctx = EVP_MAC_CTX_new(mac);
    // The context holds its own reference to the algorithm, so the fetched one can go at once;
    // null is accepted.
    EVP_MAC_free(mac);
    char digest[] = "SHA1";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    if (!m_ctx
        || EVP_MAC_init(m_ctx, reinterpret_cast<const unsigned char*>(key.constData()),
                        size_t(key.size()), params)
            != 1) {
        // The destructor does not run when a constructor throws, so the context is freed here.
        EVP_MAC_CTX_free(m_ctx);
        throw TStoreError(QStringLiteral("The authentication code could not be set up."));
    }
}

THmacSha1::~THmacSha1()
{
    EVP_MAC_CTX_free(m_ctx);
}

void THmacSha1::Update(const char* data, qint64 length)
{
    if (length > 0
        && EVP_MAC_update(m_ctx, reinterpret_cast<const unsigned char*>(data), size_t(length)) != 1)
        throw TStoreError(QStringLiteral("The authentication code failed."));
}

QByteArray THmacSha1::Final()
{
    QByteArray out(20, '\0');
    size_t length = 0;
    if (EVP_MAC_final(m_ctx, reinterpret_cast<unsigned char*>(out.data()), &length, 20) != 1)
        throw TStoreError(QStringLiteral("The authentication code failed."));
    out.truncate(qsizetype(length));
    return out;
}
