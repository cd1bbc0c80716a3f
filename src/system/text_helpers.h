#pragma once

#include <QString>
#include <QStringList>

// Small text helpers shared by the scanners and the title transformation. Letter case is
// changed one character at a time, so a text keeps its length (positions found in an
// upper-cased copy stay valid in the original).

QString UpperSameLength(const QString& text);
QString LowerSameLength(const QString& text);

// One UTF-16 unit upper-cased as UpperSameLength does it, for scanners that read a text in
// place instead of making the upper-cased copy.
inline char16_t UpperUnit(char16_t unit)
{
    // Pages are mostly ASCII; the Unicode tables are only needed beyond it.
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z' ? char16_t(unit - 0x20) : unit;
    return QChar(unit).toUpper().unicode();
}

// Text that came from outside (a file, a page, a drop, the clipboard, a dialog) without
// U+0000 and the other control characters; tab, CR and LF stay.
QString DropControlCharacters(const QString& text);

// Removes the characters up to and including the blank (control characters and blanks)
// from both ends; other white space, such as a no-break space, stays.
QString TrimBlanks(const QString& text);

// The first character upper case; each further character upper case after a blank, "_",
// ";", ".", "," or a digit, lower case otherwise.
QString CapitalizeWords(const QString& text);
// All lower case, then the first character upper case.
QString CapitalizeFirst(const QString& text);

// Cuts the part before the first separator off `remaining` (the separator goes too) and
// returns it. Without a separator the whole remaining text is the token.
QString NextToken(QString& remaining, const QString& separator);

// The lines of a text ended by CR LF, LF or a lone CR; a final line break starts no empty line.
QStringList SplitTextLines(const QString& text);

// "label : value", the form of hints, captions and footers. Built by joining, never through
// a format string, so a "%1" or "%2F" in the value stays as it is.
QString LabelValue(const QString& label, const QString& value);
QString LabelValue(const QString& label, qint64 value);
