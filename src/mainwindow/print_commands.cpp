/*
 * Prints the bookmark list, saves it as a file and sets up the page. ListReport takes a snapshot
 * of the shown rows, the preview displays it, and the preview's export signal leads back to
 * ExportReport. One lazily made QPrinter serves all of these, so a page layout chosen in the
 * set-up also governs the preview and the exported files. The last used folder is remembered in
 * the same way between exports.
 */
#include "mainwindow/print_commands.h"

#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/bookmark_list_model.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/bookmark_report.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/report_preview.h"
#include "platform/atomic_file.h"
#include "settings/my_strings.h"
#include "settings/product_info.h"
#include "store/my_bookmark.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStandardPaths>

TPrintCommands::TPrintCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    setObjectName(QStringLiteral("PrintCommands"));
    form.Commands->Provide(QStringLiteral("mnuPrint"), this, &TPrintCommands::mnuPrintClick);
    form.Commands->Provide(QStringLiteral("mnuPrintsetup"), this, &TPrintCommands::mnuPrintsetupClick);
}

// Defined here, where QPrinter is a complete type, as the unique_ptr member needs for deleting it.
TPrintCommands::~TPrintCommands() = default;

QPrinter& TPrintCommands::Printer()
{
    if (!FPrinter) {
        // Made on first use: looking up the printers can take a moment.
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The starting layout is A4 portrait with 10 mm margins. It is set only at creation, so
        // later calls keep what the user chose in the set-up.
        FPrinter->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        FPrinter->setDocName(QString::fromLatin1(kProductTitle));
    }
    return *FPrinter;
}

// Builds the report from the model's rows, not from the whole collection, so it holds what the
// list shows and in that order. The IDs are then resolved against the collection by PrintedListOf.
std::unique_ptr<TBookmarkReport> TPrintCommands::ListReport() const
{
    QList<int> ids;
    const TBookmarkListModel& rows = *FForm.pnItem->model();
    for (int row = 0; row < rows.rowCount(); ++row) {
        // A row without node data is left out.
        if (const TNodeData* node = rows.nodeData(row))
            ids << node->ID;
    }
    QString title;
    const TMyBookmark* collection = FForm.Collection();
    // Without a collection the result is an empty report and not null, so callers can use it
    // without a check.
    if (!collection)
        return std::make_unique<TBookmarkReport>(TPrintedList{}, QStringList{});
    const int category = collection->IndexOfID(FForm.SelectedCategoryID());
    // With no category selected, or one that is not in the collection, the title stays empty.
    if (FForm.SelectedCategoryID() >= 0 && category >= 0)
        title = collection->Items(category).Title;
    const QStringList footer = {ProductLineWithHomePage(),
                                QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)};
    return std::make_unique<TBookmarkReport>(PrintedListOf(*collection, ids, title), footer);
}

void TPrintCommands::mnuPrintClick()
{
    if (!FForm.Collection())
        return;
    // Declared before the preview and so destroyed after it. The preview and the lambda both refer
    // to this report, which has to live as long as the dialog runs.
    const std::unique_ptr<TBookmarkReport> report = ListReport();
    TReportPreview preview(*report, Printer(), &FForm);
    connect(&preview, &TReportPreview::exportRequested, this,
            [this, &report, &preview](TReportFileFormat format) { ExportReport(*report, format, &preview); });
    ExecCommandDialog(preview);
}

void TPrintCommands::mnuPrintsetupClick()
{
    // The dialog works on the shared printer itself, so an accepted layout needs no copying back.
    QPageSetupDialog dialog(&Printer(), &FForm);
    dialog.setWindowTitle(ActionText("Print Setup"));
    ExecCommandDialog(dialog);
}

// Returns the chosen path, or an empty string when the user cancels. The suggestion is "bookmarks"
// with the format's extension, such as bookmarks.pdf, in the last used folder.
QString TPrintCommands::askFileName(TReportFileFormat format, QWidget* parent)
{
    const TReportFileFormatInfo& info = ReportFileFormatInfo(format);
    if (FLastFolder.isEmpty()) {
        FLastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Falls back to the home folder when the documents folder is unknown or does not exist.
        if (FLastFolder.isEmpty() || !QDir(FLastFolder).exists())
            FLastFolder = QDir::homePath();
    }
    const QString suggested =
        QDir(FLastFolder).filePath(QStringLiteral("bookmarks.") + QString::fromLatin1(info.Extension));
    // A function set here replaces the dialog entirely and receives the same suggestion.
    if (askSaveFileName)
        return askSaveFileName(format, suggested);
    // For the PDF format with an untranslated label this gives "PDF document (*.pdf)".
    const QString filter = StringsText(info.Label) + QStringLiteral(" (") + QString::fromLatin1(info.Pattern)
        + QStringLiteral(")");
    QFileDialog dialog(parent, ActionText("Export"), suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets the format's own, so "list" becomes "list.pdf".
    dialog.setDefaultSuffix(QString::fromLatin1(info.Extension));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TPrintCommands::ExportReport(TBookmarkReport& report, TReportFileFormat format, QWidget* parent)
{
    const TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    const QString path = askFileName(format, parent);
    if (path.isEmpty())
        return;
    // Remembered before saving, so the next export starts in this folder even if the write fails.
    FLastFolder = QFileInfo(path).absolutePath();
    try {
        const QStringList written = SaveReportFile(report, *collection, format, path, Printer().pageLayout());
        // Image formats can write one file per page. Three pages saved as list.png are shown as
        // the full path of list-1.png, then " ... list-3.png".
        const QString shown = written.size() == 1
            ? written.constFirst()
            : written.constFirst() + QStringLiteral(" ... ") + QFileInfo(written.constLast()).fileName();
        FForm.ShowNotice(StateText("Information"), FormatText(StringsText("The report is saved in %s"), shown), 4);
    } catch (const TFileWriteError& error) {
        FForm.ShowNotice(StateText("Error"), FormatText(StateText("The file %s could not be written"), error.Path())
                             + QStringLiteral(": ") + error.Reason(),
                         4);
    }
}
