/*
 * Tries the window helpers on real Qt widgets: raising a window, greying an edit field, filling a
 * combo box with file names and fetching icons. Files needed for this are created in the test's
 * own home folder.
 */
#include "system/ui/file_icon.h"
#include "system/ui/file_list.h"
#include "system/ui/window_helpers.h"

#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <algorithm>

// A null window gives false, while one that has not been shown yet still counts as success.
TEST(ForceForegroundWindow, RestoresAndActivates)
{
    EXPECT_FALSE(ForceForegroundWindow(nullptr));

    QWidget hidden;
    EXPECT_TRUE(ForceForegroundWindow(&hidden));

    QWidget first;
    QWidget second;
    first.show();
    second.show();
    second.showMinimized();
    // Lets the pending show and minimize events take effect, so that there is a minimized window
    // to restore.
    QApplication::processEvents();
    EXPECT_TRUE(ForceForegroundWindow(&second));
    EXPECT_FALSE(second.isMinimized());
    EXPECT_TRUE(ForceForegroundWindow(&first));
}

// A disabled field takes the button colour as its background, and enabling it has to bring the
// standard one back. The standard palette is fetched before the first call so that it can serve
// for both comparisons.
TEST(EnableEdit, BackgroundFollowsTheState)
{
    QLineEdit edit;
    const QPalette standard = QApplication::palette(&edit);
    EnableEdit(&edit, false);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Base), standard.color(QPalette::Active, QPalette::Button));
    EnableEdit(&edit, true);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Base), standard.color(QPalette::Active, QPalette::Base));
}

TEST(ListFiles, ReplacesListAndText)
{
    const QString folder = lhtest::currentHome().root() + "/languages/";
    // This is a folder whose name fits the pattern; it must not appear among the files.
    QDir().mkpath(folder + "sub.lng");
    for (const char* name : {"English.lng", "Deutsch.LNG", "notes.txt"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QComboBox list;
    list.setEditable(true);
    list.addItem(QStringLiteral("old.lng"));
    // Both the old entry and the typed text have to disappear when the list is filled.
    list.setEditText(QStringLiteral("typed"));

    ListFiles(folder, QStringLiteral("*.lng"), &list);
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items.append(list.itemText(i));
    // Sorting keeps the check independent of the order in which ListFiles adds the names.
    // Deutsch.LNG shows that the pattern ignores case.
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (QStringList{"Deutsch.LNG", "English.lng"}));
    EXPECT_EQ(list.currentText(), QString());

    // A folder that does not exist empties the list instead of leaving the previous names.
    ListFiles(folder + "missing/", QStringLiteral("*.lng"), &list);
    EXPECT_EQ(list.count(), 0);
}

// Files and folders both get an icon; a path of blanks gives a null one.
TEST(FileIcon, IconForFilesAndFolders)
{
    const QString path = lhtest::currentHome().root() + "/page.html";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(FileIcon(path).isNull());
    EXPECT_FALSE(FileIcon(lhtest::currentHome().root()).isNull());
    EXPECT_TRUE(FileIcon(QStringLiteral("  ")).isNull());
}
