/*
 * Turns a password and a salt into a 32-byte key with Argon2id and keeps it in memory from
 * libsodium's guarded allocator. Create makes a fresh salt and throws on failure; Derive does the
 * work for both new and existing files and returns null instead.
 */
#include "store/file_key.h"

#include "store/password_text.h"
#include "store/store_error.h"

#include <sodium.h>

namespace {

// The static runs sodium_init once, on first use; a result of 1 means it was already initialised,
// which is fine too.
bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

TKdfLimits TKdfLimits::Default()
{
    return {10, quint64(64) << 20};
}

bool TKdfLimits::IsAcceptable() const
{
    return Passes >= crypto_pwhash_OPSLIMIT_MIN && Passes <= 64 && Memory >= crypto_pwhash_MEMLIMIT_MIN
        && Memory <= (quint64(4) << 30);
}

// The key memory is still unfilled here and may be null; Derive checks for that and fills it.
TFileKey::TFileKey(const QByteArray& salt, const TKdfLimits& limits)
    : m_salt(salt)
    , m_limits(limits)
    , m_key(SodiumReady() ? static_cast<unsigned char*>(sodium_malloc(kKeyLength)) : nullptr)
{
}

TFileKey::~TFileKey()
{
    sodium_free(m_key); // wipes before it frees
}

std::shared_ptr<const TFileKey> TFileKey::Create(const TPassword& password, const TKdfLimits& limits)
{
    if (!SodiumReady())
        throw TStoreError(QStringLiteral("The cryptography library does not start"));
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    randombytes_buf(salt.data(), size_t(salt.size()));
    auto key = Derive(password, salt, limits);
    if (!key)
        throw TStoreError(QStringLiteral("The key of the password cannot be made (not enough memory?)"));
    return key;
}

std::shared_ptr<const TFileKey> TFileKey::Derive(const TPassword& password, const QByteArray& salt,
                                                 const TKdfLimits& limits)
{
    // The salt length must be exact, because crypto_pwhash reads a fixed 16 bytes whatever the
    // array holds.
    if (!SodiumReady() || salt.size() != kSaltLength || !limits.IsAcceptable())
        return nullptr;
    std::shared_ptr<TFileKey> key(new TFileKey(salt, limits));
    if (!key->m_key)
        return nullptr;
    if (crypto_pwhash(key->m_key, kKeyLength, password.Data(), quint64(password.Size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), limits.Passes,
                      size_t(limits.Memory), crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return nullptr;
    // From here on a stray write to the key ends the program instead of silently changing the key.
    sodium_mprotect_readonly(key->m_key);
    return key;
}

bool TFileKey::Fits(const QByteArray& salt, const TKdfLimits& limits) const
{
    return salt == m_salt && limits == m_limits;
}

// Costs a full derivation, in time and memory, and also answers false when that derivation fails.
bool TFileKey::IsOpenedBy(const TPassword& password) const
{
    const auto other = Derive(password, m_salt, m_limits);
    return other && sodium_memcmp(other->m_key, m_key, kKeyLength) == 0;
}
