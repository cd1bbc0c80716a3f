#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The single-byte character sets that a field's text can be re-read in.
enum class TCharSet {
    UsAscii,
    Iso8859_1,
    Iso8859_2,
    Iso8859_3,
    Iso8859_4,
    Iso8859_5,
    Iso8859_6,
    Iso8859_7,
    Iso8859_8,
    Iso8859_9,
    Iso8859_10,
    Iso8859_13,
    Iso8859_14,
    Iso8859_15,
    Koi8R,
};

inline constexpr int CharSetCount = 15;

// A byte without a character, or a character without a byte; the message names the set
// and the offending code point. No partial result exists when it is thrown.
class ECharSetConversion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The set's name as error messages spell it ("US-ASCII", "ISO-8859-15", "KOI8-R").
QString CharSetName(TCharSet set);

// One character per byte. Throws ECharSetConversion at the first byte the set leaves
// without a character.
QString CharsetToUnicode(TCharSet set, const QByteArray& bytes);

// One byte per UTF-16 unit. A leading U+FEFF is dropped; a leading U+FFFE is dropped and
// the rest read byte-swapped. Surrogates are looked up one unit at a time, so characters
// beyond the Basic Multilingual Plane never encode. Throws ECharSetConversion at the first
// character the set cannot hold.
QByteArray UnicodeToCharset(TCharSet set, const QString& text);
