/*
 * Asks which titles to change and which letter case to give them. The two check boxes are read by
 * the caller directly, while the case comes from Kind, which turns the chosen radio item into a
 * TTitleCase. updateOk keeps OK disabled while both boxes are clear.
 */
#include "dialogs/frm_transform.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/radio_group.h"
#include "settings/my_strings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTransform::TfrmTransform(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTransform"));
    cRoot = new QCheckBox(OptionsText("Categories"), this);
    cRoot->setObjectName(QStringLiteral("cRoot"));
    cItem = new QCheckBox(OptionsText("Bookmarks"), this);
    cItem->setObjectName(QStringLiteral("cItem"));
    // Both boxes start checked, which agrees with OK being enabled before updateOk has ever run.
    cRoot->setChecked(true);
    cItem->setChecked(true);
    cType = new TRadioGroup(this);
    cType->setObjectName(QStringLiteral("cType"));
    cType->setTitle(CommonText("Chars"));
    // Kind casts the item index straight to TTitleCase, so the order of these texts must follow
    // the order of the enum values.
    cType->SetItems({OptionsText("All lowercase"), OptionsText("All UPPERCASE"), OptionsText("First letter uppercase"),
                     OptionsText("First letter of each word uppercase")},
                    1);
    cType->SetItemIndex(0);
    const TDialogButtons made = MakeDialogButtons(this, QStringLiteral("cmdOk"));
    cmdOk = made.Ok;
    cmdCancel = made.Cancel;
    cmdOk->setText(QStringLiteral("OK"));
    cmdCancel->setText(ActionText("Cancel"));

    auto* which = new QHBoxLayout;
    which->addWidget(cRoot);
    which->addWidget(cItem);
    which->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(which);
    layout->addWidget(cType);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The clicked signal comes from the user's clicks, not from setChecked, so code that changes a
    // box leaves OK as it was.
    connect(cRoot, &QCheckBox::clicked, this, &TfrmTransform::updateOk);
    connect(cItem, &QCheckBox::clicked, this, &TfrmTransform::updateOk);
}

void TfrmTransform::updateOk()
{
    cmdOk->setEnabled(cRoot->isChecked() || cItem->isChecked());
}

TTitleCase TfrmTransform::Kind() const
{
    // An index of -1, the usual sign of no choice, is raised to 0 and so gives the first case.
    return static_cast<TTitleCase>(std::max(0, cType->ItemIndex()));
}
