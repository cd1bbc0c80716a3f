/*
 * Looks up the text for HTTP status codes and for negative system error codes, with one shared
 * answer for codes that are not in the table. StatusChecking is different: its text comes from the
 * loaded language and changes with it.
 */
#include "system/status_text.h"

#include "settings/my_strings.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

TEST(StatusText, KnownAndUnknownCodes)
{
    // Negative codes are 32-bit error values read as signed numbers: -2146697211 is 0x800C0005.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {100, "Continue"},
        {200, "OK"},
        {302, "Moved Temporarily"},
        {404, "Not Found"},
        {406, "None Acceptable"},
        {505, "HTTP Version Not Supported"},
        {-2147467260, "Cancelled ..."},
        {-2146697211, "The server or proxy was not found."},
        {-2146697194, "The requested resource could not be locked."},
        {-2146697198, "Unknown Response"},  // 0x800C0012 is not in the table
        {-1, "Unknown Response"},
        {0, "Unknown Response"},
        {999, "Unknown Response"},
        {418, "Unknown Response"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusText(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST(StatusText, CheckingFollowsTheLanguageText)
{
    EXPECT_EQ(StatusText(StatusChecking), QStringLiteral("Retrieve"));

    const QString file = QDir(lhtest::currentHome().root()).filePath("test.lng");
    QFile language(file);
    ASSERT_TRUE(language.open(QIODevice::WriteOnly));
    language.write("[state]\r\nRetrieve=Wird abgerufen\r\n");
    // Closing writes out the buffered bytes before LoadLanguage opens the file by its path.
    language.close();
    LoadLanguage(file);
    EXPECT_EQ(StatusText(StatusChecking), QStringLiteral("Wird abgerufen"));
    // The language texts are shared, so later tests would otherwise still see the German word.
    MyStrings().ResetToDefaults();
}
