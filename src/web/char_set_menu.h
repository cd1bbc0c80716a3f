#pragma once

#include "web/char_set.h"

#include <QList>
#include <QString>

// One encoding entry of a text field's menu: it re-reads the field's text in a set.
struct TEncodingEntry {
    QString Menu;    // the submenu holding the entry: "KOI8", "ASCII" or "ISO"
    QString Caption; // exactly as shown, e.g. "Iso8859_2  -->" or "--> US_ASCII"
    TCharSet Set;
    bool Decode;     // true: "<set> -->" (bytes read in the set); false: "--> <set>"
};

// The thirty entries in menu order: KOI8 (2), ASCII (2), then ISO (all decodes, then all
// encodes, in set order). Captions pad single-digit ISO numbers with two blanks and
// two-digit ones with one.
const QList<TEncodingEntry>& EncodingMenuEntries();

// Text -> bytes by the system code page -> one character of the set per byte.
QString DecodeFieldText(TCharSet set, const QString& text);
// Text -> one byte of the set per character -> text by the system code page.
QString EncodeFieldText(TCharSet set, const QString& text);
// DecodeFieldText or EncodeFieldText, as the entry says. Throws ECharSetConversion.
QString ApplyEncodingEntry(const TEncodingEntry& entry, const QString& text);
