#pragma once

#include "exchange/browser_sources.h"

#include <QObject>

class TfrmImport;
class TfrmMain;

// The Import command (mnuImport): the import dialog, the chosen source added to the
// collection under a new top-level category, and the category tree rebuilt afterwards.
class TImportCommands : public QObject {
    Q_OBJECT
public:
    explicit TImportCommands(TfrmMain& form);

    void mnuImportClick();
    // The import dialog opened on its browser page with that source chosen.
    void ImportFromBrowser(const TBrowserSource& source);

signals:
    // A browser source's bookmarks were added (from the dialog's browser page).
    void browserSourceImported(const TBrowserSource& source);

private:
    void runDialog(TfrmImport& dialog);

    TfrmMain& FForm;
};
