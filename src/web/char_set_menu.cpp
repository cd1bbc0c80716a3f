/*
 * Builds the encoding menu and applies its entries to a field's text. The list is made on the
 * first request and shared afterwards. Conversion passes through bytes in both directions: a
 * decode entry reads bytes in its set, an encode entry makes bytes in its set and shows them in
 * another encoding. The overload taking `kept` carries those bytes from one call to the next, so a
 * chain of entries need not recover them from the text.
 */
#include "web/char_set_menu.h"

#include "platform/code_page.h"
#include "web/page_decoding.h"

namespace {

QList<TEncodingEntry> BuildEntries()
{
    QList<TEncodingEntry> entries{
        {QStringLiteral("KOI8"), QStringLiteral("KOI8 -->"), TCharSet::Koi8R, true},
        {QStringLiteral("KOI8"), QStringLiteral("--> KOI8"), TCharSet::Koi8R, false},
        {QStringLiteral("ASCII"), QStringLiteral("US_ASCII -->"), TCharSet::UsAscii, true},
        {QStringLiteral("ASCII"), QStringLiteral("--> US_ASCII"), TCharSet::UsAscii, false},
    };
    struct IsoSet {
        int number;
        TCharSet set;
    };
    // 13 follows 10 here, so the number cannot be computed from the position.
    const IsoSet isoSets[] = {
        {1, TCharSet::Iso8859_1},   {2, TCharSet::Iso8859_2},   {3, TCharSet::Iso8859_3},
        {4, TCharSet::Iso8859_4},   {5, TCharSet::Iso8859_5},   {6, TCharSet::Iso8859_6},
        {7, TCharSet::Iso8859_7},   {8, TCharSet::Iso8859_8},   {9, TCharSet::Iso8859_9},
        {10, TCharSet::Iso8859_10}, {13, TCharSet::Iso8859_13}, {14, TCharSet::Iso8859_14},
        {15, TCharSet::Iso8859_15},
    };
    // "Iso8859_N" padded to 11 characters lines the arrows up in the menu.
    const auto name = [](int number) {
        return QStringLiteral("Iso8859_%1").arg(number).leftJustified(11, QLatin1Char(' '));
    };
    for (const IsoSet& iso : isoSets)
        entries.append({QStringLiteral("ISO"), name(iso.number) + QStringLiteral("-->"), iso.set, true});
    for (const IsoSet& iso : isoSets)
        entries.append({QStringLiteral("ISO"), QStringLiteral("--> ") + name(iso.number), iso.set, false});
    return entries;
}

} // namespace

const QList<TEncodingEntry>& EncodingMenuEntries()
{
    static const QList<TEncodingEntry> entries = BuildEntries();
    return entries;
}

QString DecodeFieldText(TCharSet set, const QString& text)
{
    return CharsetToUnicode(set, ToSystemCodePage(text));
}

QString EncodeFieldText(TCharSet set, const QString& text)
{
    return FromSystemCodePage(UnicodeToCharset(set, text));
}

QString ApplyEncodingEntry(const TEncodingEntry& entry, const QString& text)
{
    return entry.Decode ? DecodeFieldText(entry.Set, text) : EncodeFieldText(entry.Set, text);
}

QString ApplyEncodingEntry(const TEncodingEntry& entry, const QString& text, std::optional<TFieldBytes>& kept)
{
    // Once the text differs from kept->Text, the old bytes no longer describe it.
    const bool known = kept && kept->Text == text;
    const QByteArray shownIn = known ? kept->Encoding : SystemCodePageName();
    QByteArray bytes;
    QString result;
    if (entry.Decode) {
        bytes = known ? kept->Bytes : ToSystemCodePage(text);
        result = CharsetToUnicode(entry.Set, bytes);
    } else {
        bytes = UnicodeToCharset(entry.Set, text);
        result = known ? DecodeText(bytes, shownIn) : FromSystemCodePage(bytes);
    }
    // Written last, since the conversions above may throw. Keeping shownIn lets a decode be
    // undone: "KOI8 -->" stores the field's bytes, and "--> KOI8" remakes them from the result and
    // shows them in the encoding they had before.
    kept = TFieldBytes{result, bytes, shownIn};
    return result;
}
