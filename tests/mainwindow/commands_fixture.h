/*
 * Gives each window test a fresh main window and short ways to drive it. SetUp puts the shared
 * options in place before the window exists, then hands it an empty collection and attaches the
 * controllers. A test adds records with addCategory and addBookmark, calls showCategory to build
 * the tree from them, triggers an action found through command, and reads the outcome from record
 * or noticeTexts.
 */
#pragma once

#include "mainwindow/bookmark_commands.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_commands.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/help_commands.h"
#include "mainwindow/notice_center.h"
#include "mainwindow/open_bookmark.h"
#include "settings/options.h"
#include "store/my_bookmark.h"
#include "support/isolated_home.h"

#include <QAction>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace lhtest {

// A real main window over a small collection, with the command controllers attached (the
// window's own when it makes them).
class CommandsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The settings are shared beyond this fixture, so the values are put in place for every
        // test before the window is constructed.
        TOptions& o = Options();
        o.RootID = -1;
        o.RememberCursor = true;
        o.ShowItemCount = true;
        o.OpenOneClick = false;
        o.ConfirmDelete = true;
        o.AutoMiniOnOpen = false;
        o.ProgMode = 0;
        o.EnteredPassword.clear();
        o.icoFolder.clear();
        o.HandOverFile = currentHome().root() + QStringLiteral("/linkhoard.tmp");
        form = std::make_unique<TfrmMain>();
        form->Notices()->SetInWindowOnly(true);
        form->SetCollection(std::make_unique<TMyBookmark>());
        attach<TCategoryCommands>();
        attach<TBookmarkCommands>();
        attach<TOpenBookmarkCommands>();
        attach<THelpCommands>();
    }

    void TearDown() override { form.reset(); }

    template <typename T>
    T& attach()
    {
        // Looking first avoids a second controller of the same type on a window that already has
        // one.
        if (T* existing = form->findChild<T*>())
            return *existing;
        return *new T(*form);
    }

    TMyBookmark& collection() { return *form->Collection(); }
    QAction* command(const char* name) { return (*form->Commands)[QString::fromLatin1(name)]; }

    TMyBookmarkItem& addCategory(int id, int parent, const QString& title)
    {
        TMyBookmarkItem& item = collection().Add();
        item.ID = id;
        item.RootType = 0;
        item.RootID = parent;
        item.Title = title;
        item.vsStyle = QStringLiteral("000");
        return item;
    }

    TMyBookmarkItem& addBookmark(int id, int category, const QString& title, const QString& browser = QStringLiteral("0"))
    {
        TMyBookmarkItem& item = collection().Add();
        item.ID = id;
        // RootType 1 marks a bookmark where addCategory stores 0, and RootID then holds the id of
        // its category. The id also ends the URL, so each id gives its own address.
        item.RootType = 1;
        item.RootID = category;
        item.Title = title;
        item.URL = QStringLiteral("http://example.org/%1").arg(id);
        item.Browser = browser;
        item.vsStyle = QStringLiteral("000");
        item.CanOpen = true;
        item.SiteStatus = -1;
        return item;
    }

    // Builds the tree and clicks the category (-1: nothing selected).
    void showCategory(int id)
    {
        // RootID is stored before the tree is filled. The click handler is called directly, so it
        // runs for a negative id too, with the selection cleared.
        Options().RootID = id;
        form->FillCategoryTree();
        if (id < 0)
            form->pnRoot->cRoots->clearSelection();
        form->ctvRootClick();
    }

    TMyBookmarkItem* record(int id)
    {
        // A negative position means that no record has this id, and the caller gets a null
        // pointer.
        const int position = collection().IndexOfID(id);
        return position < 0 ? nullptr : &collection().Items(position);
    }

    QStringList noticeTexts() const
    {
        QStringList texts;
        for (const TNotice& notice : form->Notices()->Notices())
            texts.append(notice.text);
        return texts;
    }

    std::unique_ptr<TfrmMain> form;
};

} // namespace lhtest
