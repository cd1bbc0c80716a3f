/*
 * Round-trips byte arrays through TEncryption and TDecryption, with memory buffers in place of
 * files, then damages the stream, the key or the destination to see which result comes back. A
 * stream is a salt, a 2-byte key check, the data at its own length and a 10-byte code. Length and
 * key are checked before anything is written, the code after the data has gone out.
 */
#include "store/decryption.h"
#include "store/encryption.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>

namespace {

// Twenty characters, below the 32 at which the salt grows, so tests using this key see an 8-byte
// salt.
const QByteArray kKey = "AmberQuillOrchardSet";

QByteArray Encrypted(const QByteArray& plain, const QByteArray& key = kKey)
{
    QByteArray source = plain;
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QByteArray out;
    QBuffer sink(&out);
    sink.open(QIODevice::WriteOnly);
    EXPECT_TRUE(TEncryption(key, &sink).Encrypt(&in));
    return out;
}

struct Decrypted {
    bool ok;
    TDecryption::TResult result;
    QByteArray plain;
};

// The stream is taken by value because QBuffer needs an array it may modify. The output is
// returned on failure too, so tests can see what was written.
Decrypted Decrypt(QByteArray stream, const QByteArray& key = kKey)
{
    QBuffer in(&stream);
    in.open(QIODevice::ReadOnly);
    QByteArray out;
    QBuffer sink(&out);
    sink.open(QIODevice::WriteOnly);
    TDecryption decryption(key, stream.size(), &in);
    const bool ok = decryption.Decrypt(&sink);
    return {ok, decryption.Result(), out};
}

QByteArray RandomData(qsizetype size, quint32 seed)
{
    QByteArray data(size, '\0');
    QRandomGenerator random(seed);
    for (auto& c : data)
        c = char(random.bounded(256));
    return data;
}

} // namespace

TEST(FileCipher, RoundTripsAcrossChunkBoundaries)
{
    // The sizes lie on and next to 16 and 262144 bytes, where a counter could slip by one. There
    // is no padding: 17 bytes give a stream of 17 + 8 + 12 = 37.
    for (const qsizetype size : {0, 1, 15, 16, 17, 262143, 262144, 262145, 600001}) {
        const QByteArray plain = RandomData(size, quint32(size));
        const QByteArray stream = Encrypted(plain);
        EXPECT_EQ(stream.size(), size + 8 + 12) << size;
        const Decrypted back = Decrypt(stream);
        EXPECT_TRUE(back.ok) << size;
        EXPECT_EQ(back.plain, plain) << size;
    }
}

TEST(FileCipher, KeyLengthChoosesModeAndSaltSize)
{
    struct Case {
        int keyLength;
        int saltLength;
    };
    // Keys on both sides of each limit: 31 bytes give an 8-byte salt, 32 a 12-byte one and 48 a
    // 16-byte one.
    for (const Case c : {Case{0, 8}, Case{31, 8}, Case{32, 12}, Case{47, 12}, Case{48, 16},
                         Case{128, 16}}) {
        const QByteArray key(c.keyLength, 'k');
        const QByteArray stream = Encrypted("some data", key);
        EXPECT_EQ(stream.size(), 9 + c.saltLength + 12) << c.keyLength;
        const Decrypted back = Decrypt(stream, key);
        EXPECT_TRUE(back.ok) << c.keyLength;
        EXPECT_EQ(back.plain, "some data");
    }
}

TEST(FileCipher, SaltsDifferBetweenRuns)
{
    const QByteArray a = Encrypted("same text");
    const QByteArray b = Encrypted("same text");
    EXPECT_NE(a.left(8), b.left(8));
    EXPECT_NE(a, b);
    EXPECT_TRUE(Decrypt(a).ok);
    EXPECT_TRUE(Decrypt(b).ok);
}

TEST(FileCipher, FlippedDataByteChangesOnlyThatByteAndFailsAuthentication)
{
    const QByteArray plain = RandomData(1000, 7);
    QByteArray stream = Encrypted(plain);
    // Data starts at offset 10, after the 8-byte salt and the 2-byte check, so this changes plain
    // byte 500.
    stream[10 + 500] = char(stream[10 + 500] ^ 0x5a);
    const Decrypted back = Decrypt(stream);
    EXPECT_FALSE(back.ok);
    EXPECT_EQ(back.result, TDecryption::TResult::BadMac);
    ASSERT_EQ(back.plain.size(), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i)
        EXPECT_EQ(back.plain[i] == plain[i], i != 500) << i;

    QByteArray badCode = Encrypted(plain);
    // Here the data is intact and the code is wrong, yet the whole plain text reaches the sink. A
    // caller must look at the result before using the output.
    badCode[badCode.size() - 1] = char(badCode[badCode.size() - 1] ^ 1);
    const Decrypted codeOnly = Decrypt(badCode);
    EXPECT_EQ(codeOnly.result, TDecryption::TResult::BadMac);
    EXPECT_EQ(codeOnly.plain, plain);
}

TEST(FileCipher, WrongKeyOrShortStreamWritesNothing)
{
    const Decrypted wrongKey = Decrypt(Encrypted("secret"), "another key");
    EXPECT_FALSE(wrongKey.ok);
    // One wrong key in 65,536 passes the 2-byte check; then the code check catches it.
    EXPECT_TRUE(wrongKey.result == TDecryption::TResult::BadKey
                || wrongKey.result == TDecryption::TResult::BadMac);
    if (wrongKey.result == TDecryption::TResult::BadKey) {
        EXPECT_TRUE(wrongKey.plain.isEmpty());
    }

    // 19 is one byte short of the smallest stream, 8 + 2 + 10.
    for (const qsizetype size : {0, 1, 19}) {
        const Decrypted shortOne = Decrypt(QByteArray(size, 'x'));
        EXPECT_FALSE(shortOne.ok);
        EXPECT_EQ(shortOne.result, TDecryption::TResult::TooShort);
        EXPECT_TRUE(shortOne.plain.isEmpty());
    }
    // Exactly header and code: an empty plain text.
    const Decrypted empty = Decrypt(Encrypted(""));
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.plain.isEmpty());
}

TEST(FileCipher, FailingDestinationReportsFailure)
{
    QByteArray source = "data";
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QBuffer closed; // never opened: every write fails
    EXPECT_FALSE(TEncryption(kKey, &closed).Encrypt(&in));

    QByteArray stream = Encrypted("data");
    QBuffer encrypted(&stream);
    encrypted.open(QIODevice::ReadOnly);
    TDecryption decryption(kKey, stream.size(), &encrypted);
    // A failed write is reported as ReadError too, so that result does not tell which side failed.
    EXPECT_FALSE(decryption.Decrypt(&closed));
    EXPECT_EQ(decryption.Result(), TDecryption::TResult::ReadError);
}
