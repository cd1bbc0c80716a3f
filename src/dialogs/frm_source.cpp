/*
 * Builds the dialog for choosing a database file and supplies the default file prompts. Both
 * prompts are std::function members set in the constructor, so they can be replaced afterwards
 * without touching the dialog. The browse button goes through askOpenFileName and writes the
 * answer into cFilename, from which FileName reads the result. The labels and most buttons get no
 * text here, so the caller has to set it before showing the dialog.
 */
#include "dialogs/frm_source.h"

#include "dialogs/dialog_buttons.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

const QString TfrmSource::FileFilter = QStringLiteral("Bookmark data files (*.dat)");

TfrmSource::TfrmSource(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSource"));
    askNewFileName = [this](const QString& folder) {
        QFileDialog dialog(this, QString(), folder, FileFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Added to a name typed without a suffix: "links" becomes "links.dat".
        dialog.setDefaultSuffix(QStringLiteral("dat"));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        // The list is checked as well as the result, since first() must not be called on an empty
        // list.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    askOpenFileName = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, QString(), start, FileFilter);
    };

    cCurrently = new QLabel(this);
    cCurrently->setObjectName(QStringLiteral("cCurrently"));
    cDatabaseName = new QLabel(this);
    cDatabaseName->setObjectName(QStringLiteral("cDatabaseName"));
    cDatabaseName->setFrameShape(QFrame::StyledPanel);
    cDatabaseName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lSelect = new QLabel(this);
    lSelect->setObjectName(QStringLiteral("lSelect"));
    cFilename = new QLineEdit(this);
    cFilename->setObjectName(QStringLiteral("cFilename"));
    // A shortcut letter marked with an ampersand in the text of lSelect moves the focus to
    // cFilename.
    lSelect->setBuddy(cFilename);
    cmdBrowse = new QToolButton(this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setText(QStringLiteral("..."));
    connect(cmdBrowse, &QToolButton::clicked, this, [this] {
        // The member is looked up at each click, so a replacement set later takes effect. The
        // search starts at the path now in the field, and a cancelled prompt leaves that path
        // alone.
        const QString chosen = askOpenFileName(FileName());
        if (!chosen.isEmpty())
            cFilename->setText(chosen);
    });

    cmdClear = new QPushButton(this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter could press this
    // one while it has the focus. The same is done for cmdCreate and cmdCancel, but not for cmdOk.
    cmdClear->setAutoDefault(false);
    cmdCreate = new QPushButton(this);
    cmdCreate->setObjectName(QStringLiteral("cmdCreate"));
    cmdCreate->setAutoDefault(false);
    const TDialogButtons made = MakeDialogButtons(this, QStringLiteral("cmdOk"));
    cmdOk = made.Ok;
    cmdCancel = made.Cancel;
    cmdCancel->setAutoDefault(false);

    auto* file = new QHBoxLayout;
    file->setSpacing(2);
    file->addWidget(cFilename, 1);
    file->addWidget(cmdBrowse);
    auto* tools = new QHBoxLayout;
    tools->addWidget(cmdClear);
    tools->addWidget(cmdCreate);
    tools->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cCurrently);
    layout->addWidget(cDatabaseName);
    layout->addSpacing(6);
    layout->addWidget(lSelect);
    layout->addLayout(file);
    layout->addLayout(tools);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(460);
}

// Returns the text as typed apart from the outer blanks; whether the file exists is not checked.
QString TfrmSource::FileName() const
{
    return cFilename->text().trimmed();
}
