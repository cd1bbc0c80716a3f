#pragma once

#include "system/handover_file.h"

#include <QObject>

#include <optional>

class TfrmMain;
class TfrmItem;

// The bookmark commands of the main window: add (cmdItemAdd, mnuItemAdd; also run for a
// page handed over by the browser, asking for its category when none is selected), properties (cmdItemEdit, mnuItemProperties), delete the
// selected bookmarks (cmdItemDel, mnuItemDelete), copy the address (mnuItemCopyURL) and the
// selection commands of the list (mnuItemSelectAll, mnuSelectallbookmarks,
// mnuInvertselection) and "Save to file(s)" (mnuItemSavetofiles, also the File menu's
// mnuSavetofile), and adding the internal browser's current page (cmdAddURL).
class TBookmarkCommands : public QObject {
    Q_OBJECT
public:
    // Connects to the window's commands by name and makes them available. Works out the
    // hand-over file's path when the start-up left it unset.
    explicit TBookmarkCommands(TfrmMain& form);

    void cmdItemAddClick();
    // Adds the internal browser's page to the selected category (cmdAddURL).
    void cmdAddURLClick();
    void cmdItemEditClick();
    void cmdItemDelClick();
    void mnuItemCopyURLClick();
    void mnuItemSelectAllClick();
    void mnuSelectallbookmarksClick();
    void mnuInvertselectionClick();
    void mnuItemSavetofilesClick();

private:
    void PrepareDialog(TfrmItem& dialog) const;
    // A handed-over page the user gave no category waits in its file again.
    void PutBackHandOver(const std::optional<THandOverPage>& page) const;
    QString HeaderText() const;

    TfrmMain& FForm;
};
