#include "shell_fixture.h"

#include "mainwindow/category_panel.h"
#include "store/my_bookmark.h"
#include "support/database_fixture.h"

#include <QTreeView>

using lhtest::ShellTest;

TEST_F(ShellTest, AFirstStartLeavesAValidDatabaseThatLaterStartsReadQuietly)
{
    const QString db = homeFile(QStringLiteral("default.dat"));
    for (const char* start : {"first", "second"}) {
        SCOPED_TRACE(start);
        app.reset();
        ASSERT_NE(this->start(), nullptr);
        EXPECT_EQ(lhtest::CategoriesInDatabase(db), 0);
        EXPECT_TRUE(boxes->requests().isEmpty());
        EXPECT_FALSE(QFile::exists(db + QStringLiteral(".unreadable")));
    }
    // The empty file an earlier version left is taken for the empty database it stands for.
    app.reset();
    writeFile(QStringLiteral("default.dat"), QByteArray());
    ASSERT_NE(this->start(), nullptr);
    EXPECT_TRUE(boxes->requests().isEmpty());
    EXPECT_EQ(lhtest::CategoriesInDatabase(db), 0);
}

TEST_F(ShellTest, TheCollectionShownIsAlwaysThatOfTheFileInTheCaption)
{
    const struct {
        const char* appFile;
        const char* caption;
        int rows;              // categories shown
        const char* noticeTitle;
    } cases[] = {
        // A missing file where one can be made: a new empty database there.
        {"mine.dat", "TW Linkhoard 2.4.2.0 [mine.dat]", 0, "TW Linkhoard - Information"},
        // One that cannot be made: the default database, loaded as it is.
        {"gone/mine.dat", "TW Linkhoard 2.4.2.0 [default.dat]", 2, "TW Linkhoard - Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appFile);
        app.reset();
        const QString db = homeFile(QStringLiteral("default.dat"));
        const QString named = homeFile(QString::fromLatin1(c.appFile));
        QFile::remove(named);
        lhtest::SaveCategoryDatabase(db, 2);
        writeFile(QStringLiteral("linkhoard.ini"),
                  QByteArray("[global parameters]\r\nAppFile=") + named.toUtf8() + "\r\n");
        TfrmMain* form = start();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(form->pnRoot->cRoots->model()->rowCount(), c.rows);
        ASSERT_FALSE(form->Notices()->Notices().isEmpty());
        EXPECT_EQ(form->Notices()->Notices().last().title, QString::fromLatin1(c.noticeTitle));
        EXPECT_TRUE(form->Notices()->Notices().last().text.contains(named));

        // A save goes to the file shown, and only there.
        lhtest::AddChangedCategory(*form->Collection());
        ASSERT_TRUE(form->SaveDatabase());
        EXPECT_EQ(lhtest::CategoriesInDatabase(Options().AppFile), c.rows + 1);
        if (c.rows == 0) {
            EXPECT_EQ(lhtest::CategoriesInDatabase(db), 2) << "default.dat was not loaded, so it is not written";
        }
    }
}
