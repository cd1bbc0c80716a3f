/*
 * Builds a prompt with two masked fields and hands out what was typed. A caller shows or hides the
 * second field, runs the dialog and then either reads the entries, which leaves them in place, or
 * takes them as TPassword, which empties the field. The dialog does not compare the two entries or
 * refuse an empty one; that is up to the caller.
 */
#include "dialogs/frm_password.h"

#include "dialogs/dialog_buttons.h"
#include "store/password_text.h"
#include "system/ui/window_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMinimumWidth = 320;

} // namespace

TfrmPassword::TfrmPassword(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    gpPass = new QGroupBox(this);
    gpPass->setObjectName(QStringLiteral("gpPass"));
    lPass1 = new QLabel(gpPass);
    lPass1->setObjectName(QStringLiteral("lPass1"));
    cPass1 = new QLineEdit(gpPass);
    cPass1->setObjectName(QStringLiteral("cPass1"));
    cPass1->setEchoMode(QLineEdit::Password);
    lPass2 = new QLabel(gpPass);
    lPass2->setObjectName(QStringLiteral("lPass2"));
    cPass2 = new QLineEdit(gpPass);
    cPass2->setObjectName(QStringLiteral("cPass2"));
    cPass2->setEchoMode(QLineEdit::Password);
    lPass1->setBuddy(cPass1);
    lPass2->setBuddy(cPass2);

    auto* grid = new QGridLayout(gpPass);
    grid->addWidget(lPass1, 0, 0);
    grid->addWidget(cPass1, 0, 1);
    grid->addWidget(lPass2, 1, 0);
    grid->addWidget(cPass2, 1, 1);

    const TDialogButtons made = MakeDialogButtons(this, QStringLiteral("cmdOk"));
    cmdOk = made.Ok;
    cmdCancel = made.Cancel;
    // Otherwise Enter with the focus on Cancel would press Cancel.
    cmdCancel->setAutoDefault(false);
    // Enter in a field also confirms, whatever has the focus.
    connect(cPass1, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(cPass2, &QLineEdit::returnPressed, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gpPass);
    layout->addLayout(buttons);
    setMinimumWidth(kMinimumWidth);
    // The title names the program and the question; the window manager cuts what does not fit.
    KeepTitleWhole(this);
}

void TfrmPassword::SetSecondFieldVisible(bool visible)
{
    // Hiding keeps the text, so SecondEntry still returns what the field held before.
    lPass2->setVisible(visible);
    cPass2->setVisible(visible);
}

// Leaves the field untouched, so it can be called repeatedly, until TakeFirstEntry has emptied it.
QString TfrmPassword::FirstEntry() const
{
    return WithoutOuterBlanks(cPass1->text()).toString();
}

QString TfrmPassword::SecondEntry() const
{
    return WithoutOuterBlanks(cPass2->text()).toString();
}

namespace {

TPassword takeEntry(QLineEdit* field)
{
    // The text is read before the field is cleared. A second call finds the field empty and builds
    // a password from an empty text.
    QString text = field->text();
    field->clear();
    return TPassword::FromEntry(text);
}

} // namespace

TPassword TfrmPassword::TakeFirstEntry()
{
    return takeEntry(cPass1);
}

TPassword TfrmPassword::TakeSecondEntry()
{
    return takeEntry(cPass2);
}
