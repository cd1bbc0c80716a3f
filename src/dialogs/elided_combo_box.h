#pragma once

#include <QComboBox>

class QStyleOptionComboBox;

// A combo box whose shown entry, when too long for it, loses its middle rather than its end:
// the entries are paths, whose ends tell them apart. The open list elides the same way.
class TElidedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TElidedComboBox(QWidget* parent = nullptr);

    // The current entry as it fits the box now; the placeholder while none is chosen.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The style's option with the placeholder in the place of a missing entry, as
    // QComboBox paints it.
    QStyleOptionComboBox shownOption() const;
    QString shownText(const QStyleOptionComboBox& option) const;
};
