#pragma once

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

private:
    TfrmMain& FForm;
};
