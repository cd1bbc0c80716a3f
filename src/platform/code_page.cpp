/*
 * Converts text to and from the 8-bit encoding in use through one QTextCodec. Each call picks the
 * codec anew: the override if set, else the locale's, else UTF-8. A switch therefore affects the
 * next conversion, but not bytes already made.
 */
#include "platform/code_page.h"

#include <QTextCodec>

namespace {

// Returns a reference, so SetSystemCodePage assigns through it; null means no override.
QTextCodec*& overrideCodec()
{
    static QTextCodec* codec = nullptr;
    return codec;
}

QTextCodec* codec()
{
    if (QTextCodec* chosen = overrideCodec())
        return chosen;
    if (QTextCodec* locale = QTextCodec::codecForLocale())
        return locale;
    return QTextCodec::codecForName("UTF-8");
}

} // namespace

QByteArray ToSystemCodePage(const QString& text)
{
    return codec()->fromUnicode(text);
}

QString FromSystemCodePage(const QByteArray& bytes)
{
    return codec()->toUnicode(bytes);
}

QString ThroughSystemCodePage(const QString& text)
{
    return FromSystemCodePage(ToSystemCodePage(text));
}

QByteArray SystemCodePageName()
{
    return codec()->name();
}

bool SystemCodePageIsSingleByte()
{
    // Decides by exclusion: a codec whose number is not listed counts as single-byte.
    const int mib = codec()->mibEnum();
    return mib != 106 /* UTF-8 */ && mib != 1013 && mib != 1014 && mib != 1015 && mib != 1017 &&
           mib != 1018 && mib != 1019 && mib != 17 /* Shift_JIS */ && mib != 2026 /* Big5 */ &&
           mib != 113 /* GBK */ && mib != 114 /* GB18030 */ && mib != 18 /* EUC-JP */ &&
           mib != 38 /* EUC-KR */;
}

bool SetSystemCodePage(const QByteArray& name)
{
    if (name.isEmpty()) {
        overrideCodec() = nullptr;
        return true;
    }
    QTextCodec* found = QTextCodec::codecForName(name);
    // An unknown name leaves the earlier override in force.
    if (!found)
        return false;
    overrideCodec() = found;
    return true;
}
