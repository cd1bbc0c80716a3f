#pragma once

#include <QtGlobal>

// Where the bytes of `word` first stand in text[from, size), or -1; a search from past the
// end finds nothing, an empty word is found at `from`. Compares sixteen places at a time
// (the word's first and last byte), so a scan of several megabytes takes about a
// millisecond even when the word's bytes are common ones.
qsizetype FindBytes(const char* text, qsizetype size, qsizetype from, const char* word, qsizetype wordSize);
