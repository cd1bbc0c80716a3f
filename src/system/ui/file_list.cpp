#include "system/ui/file_list.h"

#include "system/file_info.h"

#include <QComboBox>

void ListFiles(const QString& folder, const QString& pattern, QComboBox* list)
{
    if (!list)
        return;
    list->clear();
    list->clearEditText();
    list->addItems(ListFileNames(folder, pattern));
    // Adding to an empty list selects the first entry; the list shows none until the user
    // picks one.
    list->setCurrentIndex(-1);
}
