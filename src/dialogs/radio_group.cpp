/*
 * Keeps radio buttons in a button group, where each button's id is its item index, and in a grid
 * that places them. SetItems rebuilds both together; the other methods ask the group alone.
 */
#include "dialogs/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , m_buttons(new QButtonGroup(this))
{
    new QGridLayout(this);
    connect(m_buttons, &QButtonGroup::idClicked, this, &TRadioGroup::itemClicked);
}

void TRadioGroup::SetItems(const QStringList& items, int columns)
{
    // The loop runs over a copy of the list, so buttons can be removed and deleted meanwhile.
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    // At least one column, as the count divides below: with 2 columns, item 3 lands in row 1,
    // column 1.
    columns = std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(objectName() + QString::number(i));
        m_buttons->addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
    }
}

int TRadioGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index without a button, such as -1, falls through and clears the choice.
    if (QAbstractButton* button = m_buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // Unchecking needs the group's exclusivity lifted for a moment.
    if (QAbstractButton* checked = m_buttons->checkedButton()) {
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
}

QRadioButton* TRadioGroup::Item(int index) const
{
    return qobject_cast<QRadioButton*>(m_buttons->button(index));
}

int TRadioGroup::Count() const
{
    return int(m_buttons->buttons().size());
}
