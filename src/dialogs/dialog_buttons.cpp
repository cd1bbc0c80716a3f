/*
 * Makes named push buttons for dialogs: a pair wired to accept and reject, and single ones that do
 * not answer to Enter by themselves. The parent widget owns them; the pair gets no text or layout
 * here.
 */
#include "dialogs/dialog_buttons.h"

#include <QDialog>
#include <QPushButton>

TDialogButtons MakeDialogButtons(QDialog* dialog, const QString& okName, const QString& cancelName)
{
    TDialogButtons buttons;
    buttons.Ok = new QPushButton(dialog);
    buttons.Ok->setObjectName(okName);
    // Enter presses this button unless an auto-default button has the focus.
    buttons.Ok->setDefault(true);
    buttons.Cancel = new QPushButton(dialog);
    buttons.Cancel->setObjectName(cancelName);
    QObject::connect(buttons.Ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

QPushButton* MakeNamedButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Enter in a field must not press a button the user did not choose.
    button->setAutoDefault(false);
    return button;
}
