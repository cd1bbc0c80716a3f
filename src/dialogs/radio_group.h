#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons laid out in columns, read and set by item index.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    // Replaces the items; none is chosen afterwards. Items fill the columns row by row.
    void SetItems(const QStringList& items, int columns);
    int ItemIndex() const; // -1 when none is chosen
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int Count() const;

signals:
    // The user clicked an item.
    void itemClicked(int index);

private:
    QButtonGroup* m_buttons;
};
