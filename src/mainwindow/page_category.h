#pragma once

#include <QString>

class TfrmMain;

// Where a page handed over from outside goes when no category is selected.
struct TPageCategory {
    int ID = -1;            // an existing category
    bool MakeInbox = false; // there is none: a new one, made once the page is confirmed

    bool Chosen() const { return ID >= 0 || MakeInbox; }
};

// The category made when a page arrives before any category exists.
QString InboxTitle();

// Asks the user: the category chooser when categories exist (the one picked becomes the
// current one), else whether to make the category InboxTitle().
TPageCategory AskPageCategory(TfrmMain& form);

// Makes InboxTitle() at the top level and selects it; its ID.
int MakeInboxCategory(TfrmMain& form);
