/*
 * Lets the user choose a format, a source and a path, and writes the export. Choosing a format
 * sets the path to that format's default. OK goes through cmdOkClick, which may ask first, then
 * calls RunExport and closes the window only if that returns true. RunExport turns the controls
 * into a request, runs the export with the progress bar shown and the buttons disabled, and either
 * sends an error notice or leaves the success text in FDoneText for cmdOkClick to show.
 */
#include "dialogs/frm_export.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/folder_chooser.h"
#include "dialogs/message_box.h"
#include "dialogs/radio_group.h"
#include "exchange/export_run.h"
#include "platform/ui/desktop_services_launcher.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/my_bookmark.h"
#include "system/ui/wait_cursor.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString ListText(TExportFormat format)
{
    return QString::fromLatin1(ExportFormatInfo(format).ListText);
}

} // namespace

TfrmExport::TfrmExport(const TMyBookmark& collection, int categoryID, QWidget* parent)
    : QDialog(parent)
    , FCollection(collection)
    , FCategoryID(categoryID)
{
    setObjectName(QStringLiteral("frmExport"));
    // The format is read when the dialog is opened, so filter and extension follow the current
    // choice. A name typed without an extension gets the format's default one.
    askSaveFileName = [this](const QString& start) {
        const TExportFormatInfo& info = ExportFormatInfo(Format());
        QFileDialog dialog(this, QString(), start, QString::fromLatin1(info.Filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QString::fromLatin1(info.DefaultExtension));
        dialog.selectFile(start);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    buildControls();
    if (categoryID >= 0) {
        const int position = collection.IndexOfID(categoryID);
        // An ID that is not in the collection gives a negative position and leaves the title field
        // empty.
        if (position >= 0)
            cSelected->setText(collection.Items(position).Title);
    }
    // The source starts at the selected category even when none was given; RunExport then refuses
    // with a notice. The two reactions are run here so that the visible fields and the path match
    // the starting choices.
    rgSelected->SetItemIndex(1);
    rgSelectedClick();
    cExportFormatChange();
    ApplyTexts(ActionText("Export"));
}

void TfrmExport::buildControls()
{
    const auto named = [this](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    lExportFormat = named(new QLabel(this), "lExportFormat");
    cExportFormat = named(new QComboBox(this), "cExportFormat");
    // The entries follow the order of ExportFormatAt, because Format() turns the list index
    // straight back into a format. Sorting the list or inserting an entry would break that.
    for (int i = 0; i < kExportFormatCount; ++i)
        cExportFormat->addItem(ListText(ExportFormatAt(i)));
    lExportFormat->setBuddy(cExportFormat);
    // Connected after the entries are added: the first one moves the index from -1 to 0, which
    // would run cExportFormatChange while cFileFolder is still null.
    connect(cExportFormat, &QComboBox::currentIndexChanged, this, &TfrmExport::cExportFormatChange);

    rgSelected = named(new TRadioGroup(this), "rgSelected");
    // Both items must exist before ApplyTexts runs, since it reaches them by index.
    rgSelected->SetItems({CommonText("All bookmarks"), CommonText("Only selected category")}, 2);
    connect(rgSelected, &TRadioGroup::itemClicked, this, &TfrmExport::rgSelectedClick);

    lSelected = named(new QLabel(this), "lSelected");
    cSelected = named(new QLineEdit(this), "cSelected");
    cSelected->setReadOnly(true);
    lFileFolder = named(new QLabel(this), "lFileFolder");
    cFileFolder = named(new QLineEdit(this), "cFileFolder");
    lFileFolder->setBuddy(cFileFolder);
    cmdOpern = named(new QToolButton(this), "cmdOpern");
    cmdOpern->setText(QStringLiteral("..."));
    connect(cmdOpern, &QToolButton::clicked, this, &TfrmExport::cmdOpernClick);
    pb = named(new QProgressBar(this), "pb");
    pb->setTextVisible(false);
    pb->hide();

    const TDialogButtons made = MakeDialogButtons(this, QStringLiteral("cmdOk"));
    cmdOk = made.Ok;
    cmdCancel = made.Cancel;
    // OK exports first; it closes the window only once the export is written.
    disconnect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdOk, &QPushButton::clicked, this, &TfrmExport::cmdOkClick);

    auto* grid = new QGridLayout;
    grid->addWidget(lExportFormat, 0, 0);
    grid->addWidget(cExportFormat, 0, 1);
    grid->addWidget(rgSelected, 1, 0, 1, 2);
    grid->addWidget(lSelected, 2, 0);
    grid->addWidget(cSelected, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* file = new QHBoxLayout;
    file->setSpacing(2);
    file->addWidget(cFileFolder, 1);
    file->addWidget(cmdOpern);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(4);
    layout->addWidget(lFileFolder);
    layout->addLayout(file);
    layout->addWidget(pb);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(520);
}

void TfrmExport::ApplyTexts(const QString& caption)
{
    // Action texts may mark a shortcut key, which a title bar would show as it stands: "&Export"
    // becomes "Export".
    setWindowTitle(QString(caption).remove(QLatin1Char('&')));
    rgSelected->setTitle(CommonText("Source"));
    rgSelected->Item(0)->setText(CommonText("All bookmarks"));
    rgSelected->Item(1)->setText(CommonText("Only selected category"));
    lSelected->setText(CommonText("Source"));
    lExportFormat->setText(CommonText("Export format"));
    lFileFolder->setText(CommonText("File or folder to export"));
    cmdOpern->setToolTip(ActionText("Open"));
    cmdOk->setText(ActionText("Export"));
    cmdCancel->setText(ActionText("Cancel"));
}

TExportFormat TfrmExport::Format() const
{
    return ExportFormatAt(cExportFormat->currentIndex());
}

bool TfrmExport::OnlySelectedCategory() const
{
    // Index 1 is the second item given to SetItems in buildControls.
    return rgSelected->ItemIndex() == 1;
}

void TfrmExport::cExportFormatChange()
{
    // Overwrites a path typed or chosen earlier, even one the user meant to keep for the new
    // format.
    cFileFolder->setText(DefaultExportPath(Format(), Options().AppDataFolder));
}

void TfrmExport::rgSelectedClick()
{
    lSelected->setVisible(OnlySelectedCategory());
    cSelected->setVisible(OnlySelectedCategory());
}

void TfrmExport::cmdOpernClick()
{
    const QString current = cFileFolder->text().trimmed();
    // One format asks for a folder, the others for a file name. Either way an empty answer means
    // cancelled and leaves the path alone.
    const QString chosen = Format() == TExportFormat::InternetExplorer
        ? ChooseFolder(this, ListText(Format()), current)
        : askSaveFileName(current);
    if (!chosen.isEmpty())
        cFileFolder->setText(chosen);
}

void TfrmExport::cmdOkClick()
{
    // The question is asked only while ConfirmDelete is set. It names the format and the path on a
    // line each, then asks to export; a refusal leaves the window open and nothing written.
    if (Options().ConfirmDelete) {
        const QString question = CommonText("Export format") + QStringLiteral(" : ") + ListText(Format())
            + QLatin1Char('\n') + CommonText("File or folder to export") + QStringLiteral(" : ")
            + cFileFolder->text() + QLatin1Char('\n') + ActionText("Export") + QLatin1Char('?');
        if (!TMessageBox::Confirm(this, StateText("Information"), question))
            return;
    }
    if (!RunExport())
        return;
    // Told once the window is gone: drawn on it, the notice would go with it.
    accept();
    notify(StateText("Information"), FDoneText, 10);
}

void TfrmExport::setBusy(bool busy)
{
    // Range and value are reset at both the start and the end of a run. The limit comes from the
    // whole collection, also when one category is exported.
    pb->setRange(0, ExportCounterLimit(FCollection));
    pb->setValue(0);
    pb->setVisible(busy);
    cmdOk->setEnabled(!busy);
    cmdCancel->setEnabled(!busy);
    // Lays out and paints the bar before the work starts; clicks wait until it ends.
    if (busy)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmExport::notify(const QString& title, const QString& text, int seconds) const
{
    if (FNotice)
        FNotice(title, text, seconds);
}

bool TfrmExport::RunExport()
{
    // Checked before the busy state begins, so a refusal has nothing to undo.
    if (OnlySelectedCategory() && FCategoryID < 0) {
        notify(StateText("Error"), StateText("No category is selected"), 4);
        return false;
    }
    TExportRequest request;
    request.Format = Format();
    request.Path = cFileFolder->text().trimmed();
    // For all bookmarks the request keeps its default CategoryID.
    if (OnlySelectedCategory())
        request.CategoryID = FCategoryID;
    request.TemplatesFolder = Options().tmpFolder;
    QElapsedTimer shown;
    shown.start();
    // The timer is captured by reference, which holds because the export runs to its end inside
    // this function.
    request.Progress = [this, &shown](int counter) {
        // A bar that repaints for every one of 100,000 bookmarks costs more than the export.
        if (shown.elapsed() >= 50) {
            pb->setValue(qMin(counter, pb->maximum()));
            shown.restart();
        }
    };

    QString written;
    QString failure;
    {
        const TWaitCursor wait;
        setBusy(true);
        try {
            // The leading :: picks the free function; without it the name would mean this method.
            written = ::RunExport(FCollection, request);
        } catch (const std::exception& error) {
            failure = QString::fromStdString(error.what());
        }
        // Reached after a caught failure too, so the buttons work again and the window can be used
        // for another try.
        setBusy(false);
    }
    if (!failure.isEmpty()) {
        notify(StateText("Error"), failure, 4);
        return false;
    }
    // The field takes the path the export returned, which is also the one opened and named in the
    // done text.
    cFileFolder->setText(written);
    // Opening is a courtesy: a desktop without a program for the file changes nothing.
    DesktopLauncher().OpenUrl(QUrl::fromLocalFile(written));
    FDoneText = ActionText("Export") + QStringLiteral(" Ok.\n") + CommonText("Export format") + QStringLiteral(" : ")
        + ListText(request.Format) + QLatin1Char('\n') + CommonText("File or folder to export")
        + QStringLiteral(" : ") + written;
    return true;
}
