#include "mainwindow/window_layout.h"

#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_web_panel.h"

#include <QEvent>
#include <QSplitter>
#include <QTimer>

namespace {

// How long the window's size must stay put before restored split sizes are let go: the
// desktop maximises a window a little after it is shown.
constexpr int kSettleMs = 600;

} // namespace

TWindowLayout::TWindowLayout(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
    , FSettle(new QTimer(this))
{
    FSettle->setSingleShot(true);
    FSettle->setInterval(kSettleMs);
    connect(FSettle, &QTimer::timeout, this, &TWindowLayout::stopHolding);
    form.installEventFilter(this);
    for (QSplitter* splitter : {form.spMain, form.spItem}) {
        splitter->installEventFilter(this);
        // A drag of the user's wins over the sizes being held.
        connect(splitter, &QSplitter::splitterMoved, this, &TWindowLayout::stopHolding);
    }
}

void TWindowLayout::Store()
{
    if (FMode < 0 || FMode > 2)
        return;
    TOptions& o = Options();
    TWindowRect& rect = o.WindowRects[FMode];
    const Qt::WindowStates state = FForm.windowState();
    if (FForm.isVisible() && !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        rect = TWindowRect{FForm.y(), FForm.x(), FForm.width(), FForm.height(), false};
    // A window hidden to the tray or minimised keeps its maximised state.
    rect.Maximized = FForm.isMaximized() || FMaximizeOnShow;
    if (FHolding)
        return; // the sizes on the splitters are the stored ones, or on their way there
    if (!FForm.pnRoot->isHidden())
        o.CategorySplit = FForm.spMain->sizes();
    if (!FForm.pnItem->isHidden() && !FForm.pnWeb->isHidden())
        o.BrowserSplit = FForm.spItem->sizes();
}

void TWindowLayout::Enter(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    FMode = mode;
    applyBounds(Options().WindowRects[mode]);
}

void TWindowLayout::applyBounds(const TWindowRect& rect)
{
    if (rect.Maximized) {
        if (FForm.isMaximized())
            return; // moving it would end the maximised state
        // The bounds it returns to when the user restores it.
        FForm.move(rect.Left, rect.Top);
        FForm.resize(rect.Width, rect.Height);
        // The window manager is asked once the window is mapped (see eventFilter).
        if (FForm.isVisible())
            FForm.setWindowState(FForm.windowState() | Qt::WindowMaximized);
        else
            FMaximizeOnShow = true;
        return;
    }
    FMaximizeOnShow = false;
    if (FForm.isMaximized())
        FForm.setWindowState(FForm.windowState() & ~Qt::WindowMaximized);
    FForm.move(rect.Left, rect.Top);
    FForm.resize(rect.Width, rect.Height);
}

void TWindowLayout::RestoreSplits()
{
    FHolding = true;
    applySplits();
    if (FForm.isVisible())
        FSettle->start();
}

void TWindowLayout::applySplits()
{
    const TOptions& o = Options();
    // setSizes shares out the splitter's length in proportion when it differs from the
    // stored one; on the same screen the sizes come back to the pixel.
    if (!o.CategorySplit.isEmpty())
        FForm.spMain->setSizes(o.CategorySplit);
    if (!o.BrowserSplit.isEmpty())
        FForm.spItem->setSizes(o.BrowserSplit);
}

void TWindowLayout::stopHolding()
{
    FHolding = false;
    FSettle->stop();
}

bool TWindowLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &FForm) {
        if (event->type() == QEvent::Show && FMaximizeOnShow) {
            // As the window is mapped: the window manager takes the state with it.
            FMaximizeOnShow = false;
            FForm.showMaximized();
        }
        return QObject::eventFilter(watched, event);
    }
    if (FHolding && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        // After the splitter has shared out the new size in its own way.
        QTimer::singleShot(0, this, [this] {
            if (FHolding)
                applySplits();
        });
        if (FForm.isVisible())
            FSettle->start();
    }
    return QObject::eventFilter(watched, event);
}
