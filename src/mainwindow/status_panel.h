#pragma once

#include <QLabel>

// One panel of the status bar: as wide as asked (wider when its text needs it) while
// there is room, narrower when the window is (the compact mode is narrower than the panels
// together).
class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    TStatusPanel(int width, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_width;
};
