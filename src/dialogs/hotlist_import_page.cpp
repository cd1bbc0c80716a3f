/*
 * Finds hotlist files in the background, previews one and hands it to the import dialog.
 * StartSearch runs FindHotlists as a job, and showFound then fills the list and previews the first
 * file. Preview and import both go through readSelected, which reads the file named in the combo
 * box and reports a failure to the user. The dialog is held by reference and must outlive the
 * page.
 */
#include "dialogs/hotlist_import_page.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/frm_import.h"
#include "dialogs/import_preview.h"
#include "dialogs/message_box.h"
#include "exchange/hotlist_reader.h"
#include "exchange/hotlist_search.h"
#include "exchange/import_error.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "system/background_job.h"
#include "system/ui/wait_cursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

THotlistImportPage::THotlistImportPage(TfrmImport& dialog)
    : FDialog(dialog)
{
    setObjectName(QStringLiteral("tsOpera"));
    cmdFindOperaFiles = MakeNamedButton(this, QStringLiteral("cmdFindOperaFiles"), ActionText("Find Opera files"));
    LabelCount = new QLabel(this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    cOperaFiles = new QComboBox(this);
    cOperaFiles->setObjectName(QStringLiteral("cOperaFiles"));
    cOperaFiles->setEditable(true);
    // Enter in the edit field must not add the typed path to the list of files found.
    cOperaFiles->setInsertPolicy(QComboBox::NoInsert);
    // Long paths would otherwise widen the combo box, and the page with it.
    cOperaFiles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdParseOperaFiles = MakeNamedButton(this, QStringLiteral("cmdParseOperaFiles"), ActionText("Refresh"));
    cmdParseOperaFiles->setEnabled(false);
    cOperabm = new TImportPreview(this);
    cOperabm->setObjectName(QStringLiteral("cOperabm"));
    cmdOpearImport = MakeNamedButton(this, QStringLiteral("cmdOpearImport"), ActionText("Import"));

    // A path typed in can be previewed like one found.
    connect(cOperaFiles, &QComboBox::editTextChanged, this,
            [this](const QString& text) { cmdParseOperaFiles->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdFindOperaFiles, &QPushButton::clicked, this, &THotlistImportPage::StartSearch);
    connect(cmdParseOperaFiles, &QPushButton::clicked, this, &THotlistImportPage::cmdParseOperaFilesClick);
    connect(cmdOpearImport, &QPushButton::clicked, this, &THotlistImportPage::cmdOpearImportClick);

    auto* search = new QHBoxLayout;
    search->addWidget(cmdFindOperaFiles);
    search->addWidget(LabelCount, 1);
    auto* file = new QHBoxLayout;
    file->addWidget(cOperaFiles, 1);
    file->addWidget(cmdParseOperaFiles);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOpearImport);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addLayout(file);
    layout->addWidget(cOperabm, 1);
    layout->addLayout(buttons);

    FSearch = new TBackgroundJob(this);
}

void THotlistImportPage::StartSearch()
{
    cmdFindOperaFiles->setEnabled(false);
    FDialog.setCursor(Qt::BusyCursor);
    // Both callbacks hold the list through a shared pointer, so it lives until the last of them is
    // gone: the job writes it, and showFound gets it afterwards.
    auto found = std::make_shared<QStringList>();
    // The folder is copied into the callback here, before the job starts, so the search does not
    // read the options itself. The stop flag is passed on to let FindHotlists end early.
    FSearch->Start([found, root = Options().AppDataFolder](const std::atomic<bool>& stop) { *found = FindHotlists(root, &stop); },
                   [this, found] { showFound(*found); });
}

bool THotlistImportPage::SearchRunning() const
{
    return FSearch->IsRunning();
}

void THotlistImportPage::showFound(const QStringList& files)
{
    FDialog.unsetCursor();
    cmdFindOperaFiles->setEnabled(true);
    cOperaFiles->clear();
    cOperaFiles->addItems(files);
    LabelCount->setText(FormatText(StringsText("Files found: %s"), QString::number(files.size())));
    cmdParseOperaFiles->setEnabled(!files.isEmpty());
    if (!files.isEmpty()) {
        cOperaFiles->setCurrentIndex(0);
        cmdParseOperaFilesClick();
    }
    // Sent for an empty result too, and after the first file has been previewed, so a listener
    // finds the list and the count already set.
    emit searchFinished();
}

std::optional<TImportedNode> THotlistImportPage::readSelected()
{
    // Cleared before reading, so a failed read leaves an empty preview and not the tree of the
    // file before it.
    cOperabm->clear();
    try {
        // The wait cursor belongs to the try block, so it is gone before the handler shows its
        // message.
        TWaitCursor wait;
        // currentText covers both a file picked from the list and a path typed in. Exceptions
        // other than TImportError pass through to the caller.
        TImportedNode tree = ReadHotlist(cOperaFiles->currentText());
        cOperabm->ShowUnderRoot(tree, QStringLiteral("root"));
        return tree;
    } catch (const TImportError& error) {
        TMessageBox::Warning(&FDialog, StateText("Error"), error.Message());
        return std::nullopt;
    }
}

void THotlistImportPage::cmdParseOperaFilesClick()
{
    // Run for the preview alone; the tree it returns is dropped.
    readSelected();
}

void THotlistImportPage::cmdOpearImportClick()
{
    // Reads the file again instead of keeping the previewed tree, so the import takes the present
    // contents and the preview is renewed to match. After a failed read nothing reaches the
    // dialog.
    if (std::optional<TImportedNode> tree = readSelected())
        FDialog.AcceptImport(std::move(*tree), cOperaFiles->currentText());
}
