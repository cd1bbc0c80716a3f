#include "settings/font_text.h"

namespace {

// The text up to the next "|" (the separator is consumed), or the rest when none is left.
QString nextField(QString& rest)
{
    const int bar = rest.indexOf('|');
    QString field = bar < 0 ? rest : rest.left(bar);
    rest = bar < 0 ? QString() : rest.mid(bar + 1);
    return field;
}

int intOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

QString FontToText(const TFontData& font)
{
    QString styles;
    if (font.Bold)
        styles += 'b';
    if (font.Italic)
        styles += 'i';
    if (font.Underline)
        styles += 'u';
    if (font.StrikeOut)
        styles += 's';
    return font.Name + '|' + QString::number(font.Size) + '|' + ColorToString(font.Color) + '|'
        + QString::number(font.Charset) + '|' + styles;
}

void TextToFont(const QString& text, TFontData& font)
{
    QString rest = text;
    const QString name = nextField(rest);
    const QString size = nextField(rest);
    const QString color = nextField(rest);
    const QString charset = nextField(rest);
    const QString styles = rest;

    font.Name = name.isEmpty() ? QStringLiteral("Arial") : name;
    font.Size = intOr(size, 10);
    // A colour field that is neither an identifier nor a number falls back to black, as an
    // empty one does.
    font.Color = color.isEmpty() ? clBlack : StringToColor(color).value_or(clBlack);
    font.Charset = intOr(charset, 1) & 0xFF;
    font.Bold = styles.contains('b');
    font.Italic = styles.contains('i');
    font.Underline = styles.contains('u');
    font.StrikeOut = styles.contains('s');
}

TFontData TextToFont(const QString& text)
{
    TFontData font;
    TextToFont(text, font);
    return font;
}
