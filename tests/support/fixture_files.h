#pragma once

#include <QByteArray>
#include <QString>

namespace lhtest {

// Writes a small fixture file, making its folders first; a failed write fails the test.
void WriteFixtureFile(const QString& path, const QByteArray& bytes);

// A link named `link` that points at `target` (a file or a folder).
void MakeFixtureLink(const QString& target, const QString& link);

} // namespace lhtest
