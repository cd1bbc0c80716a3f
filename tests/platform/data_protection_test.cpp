/*
 * Checks that ProtectData and UnprotectData undo each other and that altered or foreign text is
 * refused with an empty optional. Both depend on the key file in the user's config folder, so
 * replacing that file makes older sealed text unreadable.
 */
#include "platform/data_protection.h"

#include "platform/app_paths.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(DataProtection, RoundTripsAndHidesTheClearText)
{
    // The last sample starts with a zero byte, so its length is given explicitly.
    for (const QByteArray& clear : {QByteArray(), QByteArray("s3cret pässword"), QByteArray("\0\x01\xff", 3)}) {
        const QByteArray sealed = ProtectData(clear);
        EXPECT_TRUE(LooksProtected(sealed));
        EXPECT_TRUE(sealed.startsWith("LHDP1:"));
        // Every byte array contains the empty one, so the search would fail for empty input.
        if (!clear.isEmpty()) {
            EXPECT_FALSE(sealed.contains(clear));
        }
        const auto opened = UnprotectData(sealed);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, clear);
    }
    EXPECT_NE(ProtectData("same"), ProtectData("same")) << "each protection uses a fresh nonce";

    const QFile key(UserConfigFolder() + "protection.key");
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
}

TEST(DataProtection, RefusesWhatItDidNotProtect)
{
    QByteArray sealed = ProtectData("password");
    QByteArray tampered = sealed;
    // The prefix fills positions 0 to 5, so position 10 lies in the payload. Choosing between A
    // and B makes sure that the character really changes.
    tampered[10] = tampered[10] == 'A' ? 'B' : 'A';
    for (const QByteArray& text : {QByteArray("password"), QByteArray("LHDP1:"), QByteArray("LHDP1:not base64!"),
                                   tampered, sealed.left(sealed.size() - 4)})
        EXPECT_FALSE(UnprotectData(text).has_value()) << text.constData();

    // Another user's key (here: a new key) cannot open it either.
    QFile::remove(UserConfigFolder() + "protection.key");
    ProtectData("new key");
    EXPECT_FALSE(UnprotectData(sealed).has_value());
}
