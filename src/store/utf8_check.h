#pragma once

#include <QtGlobal>

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
// above U+10FFFF). Runs over the text in place, without decoding it.
bool IsValidUtf8(const char* data, qsizetype length);
