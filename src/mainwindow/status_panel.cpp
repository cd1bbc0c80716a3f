/*
 * Lays out the status bar's panels in a row. The strip collects each panel's set width and text
 * width, StatusPanelWidths turns them into final widths, and layoutPanels places the panels from
 * left to right. This happens again on every resize and on each layout request.
 */
#include "mainwindow/status_panel.h"

#include <QEvent>

TStatusPanel::TStatusPanel(int width, QWidget* parent)
    : QLabel(parent)
    , m_width(width)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

int TStatusPanel::TextWidth() const
{
    // An empty panel reports 0 rather than its frame's width, because StatusPanelWidths takes 0 to
    // mean that it may be collapsed.
    return text().isEmpty() ? 0 : QLabel::sizeHint().width();
}

QList<int> StatusPanelWidths(const QList<int>& setWidths, const QList<int>& textWidths, int available)
{
    QList<int> widths;
    int wanted = 0;
    for (qsizetype i = 0; i < setWidths.size(); ++i) {
        // A missing text width reads as 0.
        widths.append(qMax(setWidths[i], textWidths.value(i)));
        wanted += widths.last();
    }
    if (widths.isEmpty())
        return widths;
    // Too narrow: the empty panels in between give up their room first, from the right,
    // so that the texts (the last one too) still show.
    for (qsizetype i = widths.size() - 2; i > 0 && wanted > available; --i) {
        if (textWidths.value(i) == 0) {
            // The running total shrinks with each collapsed panel, so the loop stops as soon as
            // the rest fits.
            wanted -= widths[i];
            widths[i] = 0;
        }
    }
    // Set widths 100, 50, 80 with text widths 60, 0, 30 in a strip of 200 want 230. The middle
    // panel drops to 0, leaving 180, and the last one grows to 100.
    widths.last() = qMax(widths.last(), available - (wanted - widths.last()));
    return widths;
}

TStatusPanelStrip::TStatusPanelStrip(const QList<int>& widths, QWidget* parent)
    : QWidget(parent)
{
    for (int width : widths)
        m_panels.append(new TStatusPanel(width, this));
}

QSize TStatusPanelStrip::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const TStatusPanel* panel : m_panels) {
        width += qMax(panel->SetWidth(), panel->TextWidth());
        height = qMax(height, panel->sizeHint().height());
    }
    return {width, height};
}

QSize TStatusPanelStrip::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

bool TStatusPanelStrip::event(QEvent* event)
{
    // A panel whose text changed asks for a new layout.
    if (event->type() == QEvent::LayoutRequest)
        layoutPanels();
    return QWidget::event(event);
}

void TStatusPanelStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanels();
}

void TStatusPanelStrip::layoutPanels()
{
    QList<int> setWidths;
    QList<int> textWidths;
    for (const TStatusPanel* panel : m_panels) {
        setWidths.append(panel->SetWidth());
        textWidths.append(panel->TextWidth());
    }
    const QList<int> widths = StatusPanelWidths(setWidths, textWidths, width());
    int x = 0;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        m_panels[i]->setGeometry(x, 0, widths[i], height());
        x += widths[i];
    }
}
