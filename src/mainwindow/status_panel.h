#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

// One panel of the status bar, with its set width.
class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    TStatusPanel(int width, QWidget* parent = nullptr);
    int SetWidth() const { return m_width; }
    // The width its text needs, frame included.
    int TextWidth() const;

private:
    int m_width;
};

// The widths the panels get in a strip of the given width: each its set width, widened to
// its text, the last one also taking what is left. In a strip too narrow for them all the
// empty panels between the first and the last shrink to nothing; what still does not fit
// is cut on the right, never the first one's text.
QList<int> StatusPanelWidths(const QList<int>& setWidths, const QList<int>& textWidths, int available);

// The status bar's panels side by side, left to right. It lays them out itself rather than
// by a box layout, which would squeeze the first panel (and its counts) before the others,
// and asks for no minimum width, so the narrow compact window stays narrow.
class TStatusPanelStrip : public QWidget {
    Q_OBJECT
public:
    TStatusPanelStrip(const QList<int>& widths, QWidget* parent = nullptr);
    const QList<TStatusPanel*>& Panels() const { return m_panels; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPanels();

    QList<TStatusPanel*> m_panels;
};
