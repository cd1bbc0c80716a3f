/*
 * Puts text on the application's clipboard and reads it back, with a null window as owner. Text
 * ends at its first NUL. An empty text still reads as success, whereas a clipboard without any
 * text gives false.
 */
#include "system/ui/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

TEST(Clipboard, TextRoundTripAndAbsence)
{
    const struct {
        QString put;
        QString read;
    } cases[] = {
        {QStringLiteral("http://example.com/"), QStringLiteral("http://example.com/")},
        {QStringLiteral("two\r\nlines"), QStringLiteral("two\r\nlines")},
        {QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after"), QStringLiteral("before")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetClipboardText(nullptr, c.put));
        // The old value shows that the output is overwritten, even by an empty text.
        QString text = QStringLiteral("stale");
        EXPECT_TRUE(GetClipboardText(nullptr, text));
        EXPECT_EQ(text, c.read);
    }

    // The clipboard takes ownership of this object in setMimeData, so it is not deleted here.
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(image);
    QString text = QStringLiteral("stale");
    EXPECT_FALSE(GetClipboardText(nullptr, text));
    EXPECT_TRUE(text.isEmpty());
}
