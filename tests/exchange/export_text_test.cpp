#include "exchange/export_text.h"

#include <gtest/gtest.h>

// The builder writes the bytes the conversion of the same text would: texts of every
// script, surrogate pairs, lone surrogates, and the references of both escape sets.
TEST(ExportText, WritesWhatTheTextConvertedToUtf8Holds)
{
    const QString texts[] = {
        QStringLiteral("plain ASCII <a href=\"x\">&</a>"),
        QString::fromUtf8("Crème brûlée © ™ € «Москва» 東京 ω"),
        QString::fromUtf8("emoji \xF0\x9F\x98\x80 and a CJK extension \xF0\xA0\x80\x80"),
        QString(QChar(0xD800)) + QStringLiteral("lone high, lone low ") + QChar(0xDC00) + QChar(0xD83D),
        QString(),
    };
    TExportText out(1); // grows from almost nothing
    QString expected;
    for (const QString& text : texts) {
        for (const TEscapeSet set : {TEscapeSet::Html, TEscapeSet::Xml}) {
            out += text;
            out.Escaped(text, set);
            expected += text + HtmlEscape(text, set);
        }
    }
    out += QLatin1StringView("Gr\xFC\xDF" "e");
    expected += QString::fromLatin1("Gr\xFC\xDF" "e");
    out.Number(-1234567890123);
    out += ' ';
    out.Blanks(3);
    expected += QStringLiteral("-1234567890123    ");
    EXPECT_EQ(out.Take(), expected.toUtf8());
}
