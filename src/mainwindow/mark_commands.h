#pragma once

#include "settings/color_names.h"
#include "store/marks.h"

#include <QObject>

#include <functional>

class QAction;
class QWidget;
class TfrmMain;

// The mark commands of the main window: bold, underline, italic, colour and clearing on the
// selected bookmark rows and on the selected category, and the marked-bookmark window
// (cmdItemMarked, mnuMarked). Made by the main window; lives as its child.
class TMarkCommands : public QObject {
    Q_OBJECT
public:
    explicit TMarkCommands(TfrmMain& form);

    // The colour question of every mark command; tests put an answer in its place.
    using TColorPick = std::function<TColor(TColor initial, QWidget* parent)>;
    static TColorPick& ColorPick();

    void ToggleBookmarks(TMarkFlag flag);
    void ColorBookmarks();
    void ClearBookmarks();
    void ToggleCategory(TMarkFlag flag);
    void ColorCategory();
    void ClearCategory();
    void ShowMarkedWindow();

    // Service menu entry for the marked window (Ctrl+N).
    QAction* mnuMarked = nullptr;

private:
    // After a change to bookmark rows: repaint, status and caption.
    void bookmarksChanged(const QList<int>& ids);
    void categoryChanged(int id);

    TfrmMain& FForm;
};
