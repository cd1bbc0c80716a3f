#include "platform/atomic_file.h"

#include "support/file_size_limit.h"
#include "support/isolated_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A write that fails part way leaves the older file whole, for a file small enough to sit
// in the write buffer as for one written straight through.
TEST(AtomicFileTest, AFailedWriteKeepsTheOlderFile)
{
    const QString path = lhtest::currentHome().root() + QStringLiteral("/kept.txt");
    for (const qsizetype size : {qsizetype(200), qsizetype(64 * 1024)}) {
        SCOPED_TRACE(size);
        SaveFileAtomically(path, "older", TFileAccess::Usual);
        {
            const lhtest::FileSizeLimit limit(64);
            EXPECT_THROW(SaveFileAtomically(path, QByteArray(size, 'x'), TFileAccess::Usual), TFileWriteError);
        }
        EXPECT_EQ(readAll(path), QByteArray("older"));
        EXPECT_EQ(QDir(lhtest::currentHome().root()).entryList(QDir::Files), QStringList{"kept.txt"})
            << "no temporary file is left behind";
    }
}

} // namespace
