/*
 * Writes files and links for tests. A failed ASSERT leaves only the helper, so the calling test
 * runs on.
 */
#include "support/fixture_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace lhtest {

void WriteFixtureFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

void MakeFixtureLink(const QString& target, const QString& link)
{
    // No parent folders are made here, and an existing name fails.
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

} // namespace lhtest
