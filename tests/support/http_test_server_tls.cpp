/*
 * Makes a key and a certificate signed with it through OpenSSL, then hands both to Qt as PEM text.
 * Failures that are tested throw from check(), and the smart pointers free the OpenSSL objects on
 * the way out.
 */
#include "support/http_test_server_tls.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace lhtest {

namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

QByteArray pem(int (*write)(BIO*, const void*), const void* object)
{
    std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>> bio(BIO_new(BIO_s_mem()));
    check(bio && write(bio.get(), object) == 1, "cannot write PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied into the
    // QByteArray before the BIO is freed.
    return QByteArray(data, static_cast<int>(size));
}

int writeCert(BIO* bio, const void* cert) { return PEM_write_bio_X509(bio, static_cast<X509*>(const_cast<void*>(cert))); }
int writeKey(BIO* bio, const void* key)
{
    // No cipher and no password: the key is written unencrypted, as Qt reads it below without a
    // passphrase.
    return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(const_cast<void*>(key)), nullptr, nullptr, 0,
                                    nullptr, nullptr);
}

} // namespace

SelfSignedIdentity makeSelfSignedIdentity()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "cannot make a key");

    CertPtr cert(X509_new());
    check(cert != nullptr, "cannot make a certificate");
    // X.509 counts versions from 0, so 2 means version 3, which extensions need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // Issuer equal to subject, with its own key signing below, makes it self-signed. name belongs
    // to cert and is not freed here.
    X509_set_issuer_name(cert.get(), name);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        // X509_add_ext stores a copy, so the extension is still freed here.
        ExtPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
        check(extension && X509_add_ext(cert.get(), extension.get(), -1) == 1, "cannot add an extension");
    }
    // Signed last, because the signature covers the fields and extensions set above.
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "cannot sign");

    SelfSignedIdentity identity;
    identity.certificate = QSslCertificate(pem(writeCert, cert.get()), QSsl::Pem);
    identity.key = QSslKey(pem(writeKey, key.get()), QSsl::Ec, QSsl::Pem);
    // The Qt constructors report unreadable PEM by a null object, not an exception.
    check(!identity.certificate.isNull() && !identity.key.isNull(), "Qt cannot read the PEM");
    return identity;
}

} // namespace lhtest
