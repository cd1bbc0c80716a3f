#pragma once

#include <QString>
#include <QtGlobal>

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
// above U+10FFFF). Runs over the text in place, without decoding it.
bool IsValidUtf8(const char* data, qsizetype length);

// Decodes well-formed UTF-8 into `text`, sixteen ASCII bytes a step, every character kept as
// it is (a leading U+FEFF too). False, with `text` unspecified, for an empty input and at
// anything it leaves to the general decoder: a broken, overlong or cut sequence, a surrogate,
// a non-character.
bool DecodeWellFormedUtf8(const char* data, qsizetype length, QString& text);
