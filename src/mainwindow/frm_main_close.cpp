/*
 * Takes the main window from its first appearance to its close and keeps its stored bounds current
 * in between. A close runs in a fixed order: FormCloseQuery() may refuse it, running link checks
 * are cancelled, SaveOnExit() may refuse it too, and then FormClose() writes the settings.
 * FClosing marks a close that is past refusing. FUnattended marks one with nobody there to answer,
 * which skips the questions.
 */
#include "mainwindow/frm_main.h"

#include "dialogs/frm_password.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_gate.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/link_check_commands.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/main_window_texts.h"
#include "mainwindow/status_keyboard_locks.h"
#include "mainwindow/status_panel.h"
#include "mainwindow/window_layout.h"
#include "mainwindow/window_mode_snap.h"
#include "platform/registry.h"
#include "product_version.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "settings/ui/apply_options.h"
#include "settings/ui/my_hint_window.h"
#include "store/database_save.h"
#include "store/my_bookmark.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString ProgramTitle = QString::fromLatin1(kProductTitle);

} // namespace

// ---- showing and closing ----

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event whenever the window comes back, from the tray for example; the flag
    // keeps FormShow() to the first one.
    if (!FFirstShown) {
        FFirstShown = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    // The list is filled even while the category panel is hidden (compact mode, categories
    // switched off): the tree behind it holds the current category all the same.
    try {
        ctvRootClick();
    } catch (...) {
    }
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A hidden window has no task bar entry, so it hides only while a visible tray icon can bring
    // it back. The zero timer lets Qt finish the state change first.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && Options().MinimizeToTray
        && TrayIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable())
        QTimer::singleShot(0, this, &QWidget::hide);
}

void TfrmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // start() on a running timer begins its interval again, so a drag keeps putting the timeout
    // off instead of storing every step.
    FBoundsTimer->start();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FBoundsTimer->start();
}

void TfrmMain::onBoundsSettled()
{
    // The bounds of these states must not replace the normal ones, to which the window returns.
    if (!isVisible() || isMinimized() || isMaximized() || isFullScreen())
        return;
    // Only where the windowing system lets a program place its own window.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && screen()) {
        const QRect frame = frameGeometry();
        // Both rectangles are in screen coordinates and move() places the frame, so the corners
        // compare directly. SnapToWorkArea() has to leave a snapped frame where it is, or the
        // window would never settle.
        const QPoint snapped = SnapToWorkArea(frame, screen()->availableGeometry());
        if (snapped != frame.topLeft()) {
            move(snapped);
            return; // the move comes back here with the final bounds
        }
    }
    try {
        StoreWindowRect(QRect(pos(), size()));
    } catch (...) {
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (FClosing) {
        event->accept();
        return;
    }
    // With FUnattended set, SaveOnExit() returns true even after a failed save, having turned to
    // the recovery file, so neither step refuses such a close.
    if (!FUnattended && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Checks still running stop here; what they had not found out is not saved.
    FLinkChecks->CancelForClose();
    if (!SaveOnExit()) {
        event->ignore();
        return;
    }
    FClosing = true;
    FormClose();
    event->accept();
    emit formClosed();
}

bool TfrmMain::FormCloseQuery()
{
    const bool normal = Options().ProgMode == 0;
    try {
        // Written before any question, so the records are updated even if the user then keeps the
        // window open. A failure here is dropped and does not hold up the close.
        TRegistry registry(HKEY_LOCAL_MACHINE);
        const QString base = QStringLiteral("SOFTWARE\\") + ProgramTitle;
        if (registry.OpenKey(base + QStringLiteral("\\WebPages"), true))
            registry.WriteString(QStringLiteral("LastVisitedPage"), pnWeb->CurrentUrl().toString());
        // A copy of the settings' record of the window, for other programs to read.
        Layout->Store();
        // The check guards the array index: mode 2 reads WindowRects[2], mode 3 would give a
        // default rectangle.
        const TWindowRect bounds = Options().ProgMode <= 2 ? Options().WindowRects[Options().ProgMode] : TWindowRect{};
        if (registry.OpenKey(QStringLiteral("\\") + base + QStringLiteral("\\FormSize"), true)) {
            registry.WriteInteger(QStringLiteral("Top"), bounds.Top);
            registry.WriteInteger(QStringLiteral("Left"), bounds.Left);
            registry.WriteInteger(QStringLiteral("Width"), bounds.Width);
            registry.WriteInteger(QStringLiteral("Height"), bounds.Height);
            registry.WriteInteger(QStringLiteral("WindowState"), bounds.Maximized ? 2 : 0);
        }
    } catch (...) {
    }
    try {
        if (normal && pnWeb->IsBusy())
            pnWeb->Stop();
        const QString sitePage = Options().AppFolder + QStringLiteral("Site.html");
        if (QFileInfo::exists(sitePage))
            QFile::remove(sitePage);
    } catch (...) {
    }
    // Stop() may not take effect at once, so the state is asked again; a browser still busy
    // refuses this close.
    if (normal && pnWeb->IsBusy()) {
        ShowNotice(StateText("Information"), QStringLiteral("Browser is busy. Wait a second ..."), 4);
        return false;
    }
    const QString closeText = ActionText("Close") + QStringLiteral(" ") + ProgramTitle + QStringLiteral("?");
    // Unequal counts mean checks are still out: 5 started and 3 finished leave 2. This question
    // comes even with ConfirmExit off and replaces the plain one, so the user answers once.
    if (FChecksStarted != FChecksFinished)
        return TMessageBox::Confirm(this, StateText("Information"),
                                    StringsText("The checking is still running") + QStringLiteral(". ")
                                        + closeText);
    if (Options().ConfirmExit)
        return TMessageBox::Confirm(this, StateText("Information"), closeText);
    return true;
}

void TfrmMain::FormClose()
{
    // The layout as the user left it is part of the settings written now.
    Layout->Store();
    // Too late to refuse: a failure is shown but the close goes on. Unattended, a box would wait
    // for an answer that never comes.
    try {
        SaveOptions();
    } catch (const std::exception& error) {
        if (!FUnattended)
            TMessageBox::Warning(this, StateText("Error"), QString::fromStdString(error.what()));
    }
}

void TfrmMain::CloseUnattended()
{
    if (FClosing)
        return;
    // Set before close(), which runs closeEvent() before it returns.
    FUnattended = true;
    close();
}
