#pragma once

#include "web/char_set.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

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

// The bytes a field's text was read from, when they are known (a fetched page's field, or
// the result of an earlier entry). Re-reading those bytes repairs a page read in the wrong
// set, which a trip through the system code page cannot once it has lost them.
struct TFieldBytes {
    QString Text;        // the field's text when the bytes were kept
    QByteArray Bytes;
    QByteArray Encoding; // what the bytes are shown in (a page's encoding, else the system's)
};

// As above, but a field whose text is still `kept->Text` is converted from `kept->Bytes`
// (decode entries) or shown in `kept->Encoding` (encode entries). `kept` is set to the
// result's bytes. Throws ECharSetConversion and then leaves `kept` alone.
QString ApplyEncodingEntry(const TEncodingEntry& entry, const QString& text, std::optional<TFieldBytes>& kept);
