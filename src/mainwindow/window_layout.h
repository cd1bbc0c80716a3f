#pragma once

#include "settings/options.h"

#include <QObject>

class QSplitter;
class QTimer;
class TfrmMain;

// The main window's layout and the settings' record of it (TOptions::WindowRects, the
// split sizes) kept in step: the bounds, the maximised state and the two splitters of each
// program mode come back as the user left them, after a restart and after a visit to
// another mode. The record is the only one; the window takes its layout from it when it
// enters a mode, and gives it back when it leaves one or closes.
class TWindowLayout : public QObject {
public:
    explicit TWindowLayout(TfrmMain& form);

    // The mode whose layout the window has now (-1 before the first).
    int Mode() const { return FMode; }
    // What the user left in the current mode goes to the settings: the bounds (while the
    // window is neither maximised nor minimised), the maximised state, the split sizes (once
    // the restored ones have settled, and only of splitters whose panes both show).
    void Store();
    // Whether the window has another mode's layout than `mode`'s. Applying the settings
    // moves the window only then, so a saved options dialog never un-maximises it.
    bool IsEntering(int mode) const { return mode != FMode; }
    // Puts the window to the stored bounds and state of `mode` (0, 1 or 2), which becomes
    // the current mode. Store() what the mode being left has first.
    void Enter(int mode);
    // Puts the stored split sizes on the splitters, again at each resize until the window
    // has had its final size for a moment (a maximised start grows after it is shown).
    void RestoreSplits();
    // Whether restored split sizes are still being held.
    bool RestoringSplits() const { return FHolding; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyBounds(const TWindowRect& rect);
    void applySplits();
    void stopHolding();

    TfrmMain& FForm;
    QTimer* FSettle;
    int FMode = -1;
    bool FHolding = false;
    bool FMaximizeOnShow = false; // maximised in the record, not shown yet
};
