#pragma once

#include <QObject>

class QToolBar;

// Shows a tool bar's captions beside its icons only while they all fit; otherwise the bar
// shows icons alone (the captions stay as tool tips), so no button hides behind the
// overflow arrow at the sizes the window is used at, in any language.
class TToolBarTextFit : public QObject {
    Q_OBJECT
public:
    // Watches the bar for its life.
    static void Install(QToolBar* bar);

    // The width the bar needs with captions beside its icons.
    static int WidthWithCaptions(QToolBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TToolBarTextFit(QToolBar* bar);
    void fit();

    QToolBar* m_bar;
    bool m_fitting = false; // the bar's events while it is measured do not count
    bool m_pending = false; // a fit is queued
};
