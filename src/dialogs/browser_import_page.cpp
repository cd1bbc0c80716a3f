/*
 * Lists the browser sources found or picked, previews the chosen one and hands its tree to the
 * import dialog. A new choice goes through onChosen, which drops the old tree and reads the new
 * one if the page is visible; a hidden page leaves the reading to showEvent. FPreviewed is the
 * state they share: it is filled only by a successful read of the current source, which also
 * enables the import button. FSources and the combo box use the same indexes, so entries must be
 * added to both together.
 */
#include "dialogs/browser_import_page.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/elided_combo_box.h"
#include "dialogs/frm_import.h"
#include "dialogs/import_preview.h"
#include "dialogs/message_box.h"
#include "exchange/import_error.h"
#include "settings/my_strings.h"
#include "system/ui/wait_cursor.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// "Firefox  —  ~/.mozilla/firefox/ab.default/places.sqlite"
QString ListText(const TBrowserSource& source)
{
    // Both paths get native separators before they are compared. The separator after home matters:
    // with /home/ann as home, /home/anna/x stays whole while /home/ann/x becomes ~/x.
    QString path = QDir::toNativeSeparators(source.Path);
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    if (path.startsWith(home + QDir::separator()))
        path = QStringLiteral("~") + path.mid(home.size());
    return source.Title + QStringLiteral("  \u2014  ") + path;
}

} // namespace

TBrowserImportPage::TBrowserImportPage(TfrmImport& dialog)
    : FDialog(dialog)
{
    setObjectName(QStringLiteral("tsBrowsers"));
    cBrowserSources = new TElidedComboBox(this);
    cBrowserSources->setObjectName(QStringLiteral("cBrowserSources"));
    // The width does not follow the longest entry, so a deep profile path cannot stretch the page.
    cBrowserSources->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cBrowserSources->setPlaceholderText(StringsText("No browser profiles found"));
    cmdBrowserFile = MakeNamedButton(this, QStringLiteral("cmdBrowserFile"), ActionText("Select file") + QStringLiteral("..."));
    cBrowserbm = new TImportPreview(this);
    cBrowserbm->setObjectName(QStringLiteral("cBrowserbm"));
    cmdBrowserImport = MakeNamedButton(this, QStringLiteral("cmdBrowserImport"), ActionText("Import"));
    cmdBrowserImport->setEnabled(false);

    connect(cBrowserSources, &QComboBox::currentIndexChanged, this, &TBrowserImportPage::onChosen);
    connect(cmdBrowserFile, &QPushButton::clicked, this, &TBrowserImportPage::askForFile);
    connect(cmdBrowserImport, &QPushButton::clicked, this, &TBrowserImportPage::cmdBrowserImportClick);

    auto* source = new QHBoxLayout;
    source->addWidget(cBrowserSources, 1);
    source->addWidget(cmdBrowserFile);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdBrowserImport);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addWidget(cBrowserbm, 1);
    layout->addLayout(buttons);

    // Finding the profiles reads a few small files; reading one waits until it is asked for.
    const QSignalBlocker quiet(cBrowserSources);
    // With the signals blocked, filling the list and choosing the first entry do not run onChosen;
    // the first read is left to showEvent.
    for (const TBrowserSource& found : FindBrowserSources())
        addSource(found);
    // With a placeholder the list chooses nothing by itself.
    if (!FSources.isEmpty())
        cBrowserSources->setCurrentIndex(0);
}

void TBrowserImportPage::addSource(const TBrowserSource& source)
{
    // The source is stored before its item appears, so a handler that runs on a list change finds
    // an entry for each index.
    FSources.append(source);
    cBrowserSources->addItem(ListText(source));
    cBrowserSources->setItemData(cBrowserSources->count() - 1, source.Path, Qt::ToolTipRole);
}

void TBrowserImportPage::ChooseSource(const TBrowserSource& source)
{
    // Path and kind must both match, so one path read as two kinds makes two entries. If none
    // matches, index equals the old size, which is the place addSource then fills.
    qsizetype index = 0;
    while (index < FSources.size() && (FSources[index].Path != source.Path || FSources[index].Kind != source.Kind))
        ++index;
    if (index == FSources.size())
        addSource(source);
    // Setting the index it already has would emit no signal, so onChosen is called directly;
    // choosing the current source again thus reads it afresh.
    if (cBrowserSources->currentIndex() == int(index))
        onChosen();
    else
        cBrowserSources->setCurrentIndex(int(index));  // onChosen follows
}

void TBrowserImportPage::ChooseFile(const QString& path)
{
    ChooseSource(BrowserSourceOfFile(QFileInfo(path).absoluteFilePath()));
}

void TBrowserImportPage::askForFile()
{
    // The button's text serves as the dialog title without its mnemonic mark. An empty path means
    // the user cancelled.
    const QString path = QFileDialog::getOpenFileName(this, cmdBrowserFile->text().remove(QLatin1Char('&')), QDir::homePath());
    if (!path.isEmpty())
        ChooseFile(path);
}

void TBrowserImportPage::onChosen()
{
    // The old tree and preview go before anything is read, so a failed read cannot leave the
    // former source's bookmarks ready to import.
    FPreviewed.reset();
    cBrowserbm->clear();
    cmdBrowserImport->setEnabled(false);
    if (isVisible())
        previewChosen();
}

void TBrowserImportPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A page shown again keeps the tree it has. A source that failed left none, so it is tried
    // again each time the page is shown.
    if (!FPreviewed && cBrowserSources->currentIndex() >= 0)
        previewChosen(TWarning::Later);
}

// A source that cannot be read is named with the reason, and nothing can be imported from it.
void TBrowserImportPage::previewChosen(TWarning warning)
{
    const int index = cBrowserSources->currentIndex();
    if (index < 0)
        return;
    try {
        // The wait cursor belongs to the try block and is gone before a warning box opens.
        TWaitCursor wait;
        FPreviewed = ReadBrowserSource(FSources[index]);
    } catch (const TImportError& error) {
        markFailed(index, error.Message());
        // A page is shown before its dialog has its place on the screen: a box opened now
        // would be centred on a dialog still in the corner.
        const auto tell = [dialog = &FDialog, reason = error.Message()] {
            // The reason is captured by value because the exception no longer exists when a
            // delayed call runs.
            TMessageBox::Warning(dialog, StateText("Error"), reason);
        };
        // A zero timer fires from the event loop, after the current show event has returned. With
        // the dialog as its context, the call is dropped if the dialog is destroyed first.
        if (warning == TWarning::Later)
            QTimer::singleShot(0, &FDialog, tell);
        else
            tell();
        return;
    }
    // Takes away the mark an earlier failed read of this source may have left.
    markReadable(index);
    cBrowserbm->ShowUnderRoot(*FPreviewed, FPreviewed->Title);
    cmdBrowserImport->setEnabled(true);
}

// The list keeps the source, marked with the reason, so it does not look like one that reads.
void TBrowserImportPage::markFailed(int index, const QString& reason)
{
    // The text is built from ListText each time, so repeated failures do not pile up the suffix.
    cBrowserSources->setItemText(index, FormatText(StringsText("%s (could not be read)"), ListText(FSources[index])));
    cBrowserSources->setItemIcon(index, style()->standardIcon(QStyle::SP_MessageBoxWarning));
    cBrowserSources->setItemData(index, reason, Qt::ToolTipRole);
}

void TBrowserImportPage::markReadable(int index)
{
    cBrowserSources->setItemText(index, ListText(FSources[index]));
    cBrowserSources->setItemIcon(index, QIcon());
    cBrowserSources->setItemData(index, FSources[index].Path, Qt::ToolTipRole);
}

void TBrowserImportPage::cmdBrowserImportClick()
{
    // This method is public and can be called before the page was ever shown, so the tree is read
    // now if there is none.
    if (!FPreviewed)
        previewChosen();
    const int index = cBrowserSources->currentIndex();
    // With nothing chosen, index is -1, but FPreviewed is then empty and the test stops before
    // FSources is indexed.
    if (FPreviewed && FDialog.AcceptImport(std::move(*FPreviewed), FSources[index].Path)) {
        // The source is recorded only once the dialog accepts the tree. The moved-from tree is
        // then dropped, so a later import reads the source again.
        FImported = FSources[index];
        FPreviewed.reset();
    }
}
