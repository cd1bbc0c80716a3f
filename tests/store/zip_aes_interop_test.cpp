// Our file cipher against an independent implementation of the same construction: 7-Zip's
// AES-encrypted ZIP entries. A stream of ours wrapped in a ZIP must extract with 7z, and an
// entry 7z encrypted must decrypt with TDecryption.
#include "store/decryption.h"
#include "store/encryption.h"

#include "support/isolated_home.h"
#include "support/required_tool.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>

namespace {

// The key text length picks the AES strength on our side; 7z takes it from -mem.
struct Mode {
    // This number goes into the ZIP extra field and also sets the salt length, 4 + 4 * strength
    // bytes.
    int strength;
    const char* method;
    QByteArray password;
};

// The lengths are 15, 40 and 51 bytes and have to select strengths 1, 2 and 3. A password of
// another length may select another strength and no longer match its row.
const Mode kModes[] = {
    {1, "AES128", QByteArray("short-pass-0123")},
    {2, "AES192", QByteArray(40, 'm')},
    {3, "AES256", QByteArray("a long password of more than forty-eight bytes ....")},
};

QString SevenZip()
{
    return QStandardPaths::findExecutable("7z");
}

// ZIP numbers are little-endian whatever the host's byte order.
void Put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void Put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// One stored entry, AES-encrypted (method 99, AE-2 so the CRC stays 0).
QByteArray ZipWithAesEntry(const QByteArray& name, const QByteArray& stream, qint64 plainSize,
                           int strength)
{
    QByteArray extra;
    Put16(extra, 0x9901);
    // Bytes that follow in this field: version 2, "AE" 2, strength 1, method 2.
    Put16(extra, 7);
    Put16(extra, 2); // AE-2
    extra.append("AE");
    extra.append(char(strength));
    Put16(extra, 0); // stored

    // The run of fields that the local header and the directory entry share, in the same order.
    // The directory entry has one more version field before it, so that one is written by the
    // caller.
    auto common = [&](QByteArray& out) {
        Put16(out, 51);  // version needed
        Put16(out, 1);   // encrypted
        Put16(out, 99);  // AES
        Put16(out, 0);   // time
        // Day 1 plus month 1 shifted by 5 bits; year 0 stands for 1980.
        Put16(out, 0x21); // date 1980-01-01
        Put32(out, 0);   // CRC
        // The stored size covers the whole stream with salt and code, so it is larger than the
        // plain size after it.
        Put32(out, quint32(stream.size()));
        Put32(out, quint32(plainSize));
        Put16(out, quint16(name.size()));
        Put16(out, quint16(extra.size()));
    };
    QByteArray zip;
    Put32(zip, 0x04034b50);
    common(zip);
    zip.append(name).append(extra).append(stream);

    // Has to be taken before the directory is appended. For "data.bin" it is 30 bytes of header, 8
    // of name and 11 of extra field, plus the stream.
    const auto directoryOffset = quint32(zip.size());
    QByteArray directory;
    Put32(directory, 0x02014b50);
    Put16(directory, 51);
    common(directory);
    Put16(directory, 0); // comment
    Put16(directory, 0); // disk
    Put16(directory, 0); // internal attributes
    Put32(directory, 0); // external attributes
    // Zero because the only entry starts the archive.
    Put32(directory, 0); // local header offset
    directory.append(name).append(extra);
    zip.append(directory);

    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    // The entry count appears twice, for this disk and for the whole archive.
    Put16(zip, 1);
    Put16(zip, 1);
    Put32(zip, quint32(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    return zip;
}

// The raw entry data (salt .. code) of the first entry, found through the central directory.
QByteArray FirstEntryData(const QByteArray& zip)
{
    // Searched from the end, because encrypted data further up may contain the same four bytes by
    // chance.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return {};
    const auto directory = qFromLittleEndian<quint32>(zip.constData() + end + 16);
    const char* entry = zip.constData() + directory;
    // Taken from the directory, since a local header may leave its sizes at zero when they follow
    // the data.
    const auto compressed = qFromLittleEndian<quint32>(entry + 20);
    const auto local = qFromLittleEndian<quint32>(entry + 42);
    const char* header = zip.constData() + local;
    // The lengths come from the local header, whose extra field may differ from the one in the
    // directory. The data starts after 30 fixed bytes, the name and that field.
    const auto nameLength = qFromLittleEndian<quint16>(header + 26);
    const auto extraLength = qFromLittleEndian<quint16>(header + 28);
    return zip.mid(qsizetype(local) + 30 + nameLength + extraLength, compressed);
}

QByteArray TestData()
{
    // Crosses a 256 KiB chunk boundary and ends inside a 16-byte block.
    QByteArray data(300007, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(42);
    for (auto& c : data)
        c = char(random.bounded(256));
    return data;
}

int RunSevenZip(const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    // Error messages land in the same text as normal output, so the log shown by a failed test has
    // both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(SevenZip(), arguments);
    // Also false when the program could not be started. In either case the result is -1 and output
    // is left as it was.
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

TEST(ZipAesInterop, SevenZipExtractsOurStreams)
{
    QString sevenZip;
    ASSERT_TRUE(lhtest::FindRequiredTool(QStringLiteral("7z"), "p7zip-full", &sevenZip));
    const QByteArray plain = TestData();
    const QString root = lhtest::currentHome().root();
    for (const Mode& mode : kModes) {
        // QBuffer needs an array it may write to, so it gets a copy and plain stays the reference
        // for the comparison.
        QByteArray source = plain;
        QBuffer in(&source);
        in.open(QIODevice::ReadOnly);
        QByteArray stream;
        QBuffer sink(&stream);
        sink.open(QIODevice::WriteOnly);
        ASSERT_TRUE(TEncryption(mode.password, &sink).Encrypt(&in));

        const QString zipPath = root + QStringLiteral("/ours-%1.zip").arg(mode.strength);
        QFile zip(zipPath);
        ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
        zip.write(ZipWithAesEntry("data.bin", stream, plain.size(), mode.strength));
        // Closed before 7z starts, or bytes still in the buffer would be missing from the archive.
        zip.close();

        const QString outDir = root + QStringLiteral("/out-%1").arg(mode.strength);
        QString log;
        // -y answers questions in advance, so 7z does not wait for input. The arguments go in as a
        // list without a shell, which keeps the blanks of the third password.
        ASSERT_EQ(RunSevenZip({"x", "-y", "-p" + QString::fromLatin1(mode.password), "-o" + outDir,
                       zipPath},
                      &log),
                  0)
            << mode.method << "\n" << log.toStdString();
        QFile extracted(outDir + "/data.bin");
        ASSERT_TRUE(extracted.open(QIODevice::ReadOnly)) << mode.method;
        // Compared inside EXPECT_TRUE so that a failure does not print 300007 bytes.
        EXPECT_TRUE(extracted.readAll() == plain) << mode.method;

        // A damaged code must be noticed by 7z too: proof that our code is what it checks.
        QByteArray damaged = stream;
        // The last 10 bytes of the stream are the code, so this flips one bit there and leaves
        // salt and encrypted text as they were.
        damaged[damaged.size() - 3] = char(damaged[damaged.size() - 3] ^ 0x40);
        const QString badPath = root + QStringLiteral("/bad-%1.zip").arg(mode.strength);
        QFile bad(badPath);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(ZipWithAesEntry("data.bin", damaged, plain.size(), mode.strength));
        bad.close();
        EXPECT_NE(RunSevenZip({"t", "-p" + QString::fromLatin1(mode.password), badPath}), 0)
            << mode.method;
    }
}

TEST(ZipAesInterop, WeDecryptSevenZipEntries)
{
    QString sevenZip;
    ASSERT_TRUE(lhtest::FindRequiredTool(QStringLiteral("7z"), "p7zip-full", &sevenZip));
    const QByteArray plain = TestData();
    const QString root = lhtest::currentHome().root();
    const QString inputPath = root + "/input.bin";
    QFile input(inputPath);
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(plain);
    input.close();

    for (const Mode& mode : kModes) {
        const QString zipPath = root + QStringLiteral("/theirs-%1.zip").arg(mode.strength);
        QString log;
        // -mx=0 stores without compression. Otherwise the decrypted entry would be deflated data
        // and could not equal plain.
        ASSERT_EQ(RunSevenZip({"a", "-tzip", "-mx=0", QStringLiteral("-mem=") + mode.method,
                       "-p" + QString::fromLatin1(mode.password), zipPath, inputPath},
                      &log),
                  0)
            << mode.method << "\n" << log.toStdString();
        QFile zip(zipPath);
        ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
        QByteArray entry = FirstEntryData(zip.readAll());
        // The overhead is the salt, 2 bytes to check the password and 10 of code: 8 + 12 for
        // strength 1, so 300027 bytes. It also shows that nothing was compressed.
        ASSERT_EQ(entry.size(), plain.size() + 4 + 4 * mode.strength + 12) << mode.method;

        QBuffer in(&entry);
        in.open(QIODevice::ReadOnly);
        QByteArray out;
        QBuffer sink(&out);
        sink.open(QIODevice::WriteOnly);
        // The size given is that of the whole entry, salt and code included, not of the text
        // alone.
        TDecryption decryption(mode.password, entry.size(), &in);
        EXPECT_TRUE(decryption.Decrypt(&sink)) << mode.method;
        EXPECT_TRUE(out == plain) << mode.method;
    }
}
