#pragma once

#include "web/char_set.h"

#include <array>

// The characters of bytes 0x80-0xFF of a set, in byte order; 0 where the set leaves the
// byte without a character. Bytes below 0x80 are US-ASCII in every set.
const std::array<char16_t, 128>& CodeTableHighHalf(TCharSet set);
