#pragma once

#include <QObject>

class TfrmMain;
class TfrmRoot;

// The category commands of the main window: add a top-level category (cmdRootAdd), add a
// sub-category (cmdRootAddSub, mnuRootAdd), category properties (cmdRootEdit,
// mnuRootProperties), delete (cmdRootDel, mnuRootDelete) and the category chooser of the
// compact mode (cmdRootAdv). Each command checks its own preconditions, because a menu
// item runs its command even while the tool-bar button is disabled.
class TCategoryCommands : public QObject {
    Q_OBJECT
public:
    // Connects to the window's commands by name and makes them available.
    explicit TCategoryCommands(TfrmMain& form);

    void cmdRootAddClick();
    void cmdRootAddSubClick();
    void cmdRootEditClick();
    void cmdRootDelClick();
    void cmdRootAdvClick();

private:
    // Runs the dialog for a new category under parentID; the new ID, or -1 when cancelled.
    int AddCategory(int parentID, const QString& caption);
    QString HeaderText() const;
    // The collection password was not entered: no category command runs.
    bool Locked() const;

    TfrmMain& FForm;
};
