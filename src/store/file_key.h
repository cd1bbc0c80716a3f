#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>

class TPassword;

// The cost of turning a password into a file key (Argon2id): passes over the memory, and
// the memory in bytes. Stored in each protected file, so a file keeps the cost it was
// written with and a later default can be higher.
struct TKdfLimits {
    quint32 Passes = 0;
    quint64 Memory = 0;

    // 64 MiB and 10 passes: about half a second on a current two-core machine.
    static TKdfLimits Default();
    // What a file may ask for: the library's minimum up to 4 GiB and 64 passes, so that a
    // damaged header cannot make an open run for hours or exhaust the memory.
    bool IsAcceptable() const;
    bool operator==(const TKdfLimits&) const = default;
};

// The key of one password-protected file: derived from the password, the file's salt and
// its limits. Kept in locked memory that is wiped when the key goes; the password itself
// is never kept. Saves reuse the key (each save starts a new stream with a fresh nonce),
// so the slow derivation runs once per open.
class TFileKey {
public:
    static constexpr int kSaltLength = 16;
    static constexpr int kKeyLength = 32;

    // A new key with a fresh random salt. Throws TStoreError when the memory is not there.
    static std::shared_ptr<const TFileKey> Create(const TPassword& password, const TKdfLimits& limits);
    // The key of a file with this salt and these limits; null when the derivation fails
    // (limits out of range, not enough memory).
    static std::shared_ptr<const TFileKey> Derive(const TPassword& password, const QByteArray& salt,
                                                  const TKdfLimits& limits);
    ~TFileKey();
    TFileKey(const TFileKey&) = delete;
    TFileKey& operator=(const TFileKey&) = delete;

    const QByteArray& Salt() const { return m_salt; }
    const TKdfLimits& Limits() const { return m_limits; }
    const unsigned char* Bytes() const { return m_key; }
    // This key opens a file with that salt and those limits.
    bool Fits(const QByteArray& salt, const TKdfLimits& limits) const;
    // The password gives this very key (checked by deriving it again).
    bool IsOpenedBy(const TPassword& password) const;

private:
    TFileKey(const QByteArray& salt, const TKdfLimits& limits);

    QByteArray m_salt;
    TKdfLimits m_limits;
    unsigned char* m_key = nullptr;
};
