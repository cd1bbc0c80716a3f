#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace lhtest {

// A fresh key and a self-signed certificate for "localhost" and 127.0.0.1, valid for a day.
struct SelfSignedIdentity {
    QSslCertificate certificate;
    QSslKey key;
};

SelfSignedIdentity makeSelfSignedIdentity();

} // namespace lhtest
