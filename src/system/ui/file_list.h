#pragma once

#include <QString>

class QComboBox;

// Empties the list and its edit text, then lists the files of `folder` matching `pattern`
// (names only, folders skipped, in the file system's order).
void ListFiles(const QString& folder, const QString& pattern, QComboBox* list);
