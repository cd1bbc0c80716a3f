#pragma once

#include <QObject>

class TfrmMain;

// The File menu's Export command (mnuExport): the export window over the collection and
// the category selected in the tree.
class TExportCommands : public QObject {
    Q_OBJECT
public:
    explicit TExportCommands(TfrmMain& form);

    void mnuExportClick();

private:
    TfrmMain& FForm;
};
