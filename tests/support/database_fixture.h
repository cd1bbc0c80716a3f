#pragma once

#include <QString>

namespace lhtest {

// Writes a database of `categories` top-level categories ("category 0", ...) with the given
// collection password, encrypted with the default database key.
void SaveCategoryDatabase(const QString& path, int categories, const QString& password = {});

} // namespace lhtest
