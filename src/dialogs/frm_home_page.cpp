/*
 * Shows the current home page as fixed text above an edit field for the new one. The constructor
 * builds and fills everything, and the caller reads NewHomePage once the dialog is done; nothing
 * here applies or stores the address.
 */
#include "dialogs/frm_home_page.h"

#include "dialogs/dialog_buttons.h"
#include "settings/my_strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDialog::TfrmDialog(const QString& currentHomePage, const QString& newHomePage, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDialog"));
    setWindowTitle(ActionText("Home page"));
    auto* currentLabel = new QLabel(StringsText("Current home page"), this);
    cCurrentHomePage = new QLabel(this);
    cCurrentHomePage->setObjectName(QStringLiteral("cCurrentHomePage"));
    // Shows the address character for character; with automatic detection, text containing tags
    // could be rendered as rich text.
    cCurrentHomePage->setTextFormat(Qt::PlainText);
    cCurrentHomePage->setWordWrap(true);
    cCurrentHomePage->setText(currentHomePage);
    QFont bold = cCurrentHomePage->font();
    bold.setBold(true);
    cCurrentHomePage->setFont(bold);
    auto* newLabel = new QLabel(StringsText("New home page"), this);
    cNewHomePage = new QLineEdit(newHomePage, this);
    cNewHomePage->setObjectName(QStringLiteral("cNewHomePage"));
    newLabel->setBuddy(cNewHomePage);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("cmdSave"));
    cmdSave = buttons.Ok;
    cmdSave->setText(QStringLiteral("OK"));
    cmdCancel = buttons.Cancel;
    cmdCancel->setText(ActionText("Cancel"));

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdSave);
    row->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(currentLabel);
    layout->addWidget(cCurrentHomePage);
    layout->addWidget(newLabel);
    layout->addWidget(cNewHomePage);
    layout->addLayout(row);
    // The width is fixed but the height comes from the finished layout, so this has to follow the
    // adding of the rows.
    resize(420, sizeHint().height());
}

// Blanks around the address are dropped. A field holding only blanks gives an empty string, not
// the current home page.
QString TfrmDialog::NewHomePage() const
{
    return cNewHomePage->text().trimmed();
}
