/*
 * Provides a base for tests that need the category and bookmark panels over a small collection,
 * without the main window. SetUp resets the shared options, builds the collection and then both
 * panels, and links them. Tests then add records and choose a category, which refills the bookmark
 * list.
 */
#pragma once

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "settings/options.h"
#include "store/my_bookmark.h"

#include <gtest/gtest.h>

#include <memory>

namespace lhtest {

// A small collection and the two panels wired as the main window wires them.
class PanelFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Options() is shared by the whole process, so values left by an earlier test are
        // overwritten here.
        TOptions& o = Options();
        o.RootID = -1;
        o.RememberCursor = true;
        o.ShowItemCount = true;
        o.OpenOneClick = false;
        o.EnteredPassword.clear();
        o.icoFolder.clear();
        collection = std::make_unique<TMyBookmark>();
        TTreeContext context;
        // Looks the collection up on each call, so the panels follow the pointer held by the
        // fixture.
        context.collection = [this] { return collection.get(); };
        categories = std::make_unique<TCategoryPanel>(context);
        bookmarks = std::make_unique<TBookmarkPanel>(context);
        categories->setBookmarkPanel(bookmarks.get());
    }

    void TearDown() override
    {
        // The category panel was given a plain pointer to the bookmark panel, so it goes first and
        // never sees a dangling one.
        categories.reset();
        bookmarks.reset();
    }

    TMyBookmarkItem& addCategory(int id, int parent, const QString& title)
    {
        TMyBookmarkItem& item = collection->Add();
        item.ID = id;
        item.RootType = 0;
        // RootID names the parent category; RootType tells categories (0) from bookmarks (1).
        item.RootID = parent;
        item.Title = title;
        item.vsStyle = QStringLiteral("000");
        return item;
    }

    TMyBookmarkItem& addBookmark(int id, int category, const QString& title, const QString& url = {})
    {
        TMyBookmarkItem& item = collection->Add();
        item.ID = id;
        item.RootType = 1;
        item.RootID = category;
        item.Title = title;
        item.URL = url.isEmpty() ? QStringLiteral("http://example.org/%1").arg(id) : url;
        item.vsStyle = QStringLiteral("000");
        item.CanOpen = true;
        item.SiteStatus = -1;
        return item;
    }

    // Makes the category current and lists its bookmarks, as a click on it does.
    void showCategory(int id)
    {
        Options().RootID = id;
        bookmarks->FillBookmarkList();
    }

    std::unique_ptr<TMyBookmark> collection;
    std::unique_ptr<TCategoryPanel> categories;
    std::unique_ptr<TBookmarkPanel> bookmarks;
};

} // namespace lhtest
