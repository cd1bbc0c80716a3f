/*
 * Wraps one OpenSSL MAC context, owned by the object and therefore not copyable.
 */
#pragma once

#include <QByteArray>

// Declared by its struct tag, so that users of this header need no OpenSSL headers.
struct evp_mac_ctx_st;

// Incremental HMAC-SHA1.
class THmacSha1 {
public:
    explicit THmacSha1(const QByteArray& key);
    ~THmacSha1();
    THmacSha1(const THmacSha1&) = delete;
    THmacSha1& operator=(const THmacSha1&) = delete;

    void Update(const char* data, qint64 length);
    QByteArray Final(); // 20 bytes

private:
    evp_mac_ctx_st* m_ctx = nullptr;
};
