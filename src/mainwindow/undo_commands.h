#pragma once

#include <QObject>

class TfrmMain;
class TMyBookmark;
struct TChangeEffect;

// Edit > Undo and Redo (mnuUndo Ctrl+Z, mnuRedo Ctrl+Shift+Z) over the collection's change
// history: the entries name the change they undo or redo, and are disabled with a plain
// text when there is none. After a step the tree and the list show what it touched. Made by
// the main window; lives as its child.
class TUndoCommands : public QObject {
    Q_OBJECT
public:
    explicit TUndoCommands(TfrmMain& form);

    void Undo();
    void Redo();
    // Texts and states of the two entries, from the current collection's history.
    void UpdateActions();

private:
    void watch(TMyBookmark* collection);
    void show(const TChangeEffect& effect);

    TfrmMain& FForm;
};
