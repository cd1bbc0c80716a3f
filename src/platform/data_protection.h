#pragma once

#include <QByteArray>

#include <optional>

// Per-user data protection: AES-256-GCM with a random key kept in a 0600 file in
// UserConfigFolder() ("protection.key", made on first use). The protected form is
// ASCII text starting with the marker "LHDP1:" followed by base64 of nonce, cipher text
// and tag, so it can be stored as a text value and told from a clear one.

// Throws std::runtime_error when the key file cannot be made or read.
QByteArray ProtectData(const QByteArray& clear);

// The clear bytes, or nothing when the text is not protected data of this user (no
// marker, damaged, another key).
std::optional<QByteArray> UnprotectData(const QByteArray& protectedText);

// True when the text carries the protection marker (it may still fail to unprotect).
bool LooksProtected(const QByteArray& text);
