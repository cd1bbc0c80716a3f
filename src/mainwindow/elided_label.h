#pragma once

#include <QLabel>

// A one-line header bar that shows as much of its text as fits, ending in "...", and asks
// its layout for no width of its own: a long category title must not squeeze the panels
// beside it. While the text is cut, its tool tip shows it whole. text() stays whole.
class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The text as it fits the current width.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
};
