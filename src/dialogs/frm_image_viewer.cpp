/*
 * Shows a picture scaled to the window and saves the unscaled original to a file. The constructor
 * and each resize go through showScaled, which derives the visible pixmap from m_image. Saving
 * runs from cmdSaveClick, which picks and completes the name and asks about replacing, to
 * SaveImage, which writes and reports failure by throwing. The dialog is accepted only after a
 * successful save.
 */
#include "dialogs/frm_image_viewer.h"

#include "dialogs/dialog_buttons.h"
#include "dialogs/message_box.h"
#include "settings/my_strings.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// One chooser shared by all viewers, created at first use. While it is empty, cmdSaveClick shows
// the real file dialog.
TfrmImageViewer::TChooser& saveChooser()
{
    static TfrmImageViewer::TChooser chooser;
    return chooser;
}

QString BmpFilter()
{
    return StringsText("Bitmap files (*.bmp)");
}

// The same text is offered in the file dialog and compared with the filter it returns, so both
// places have to take it from here.
QString PngFilter()
{
    return StringsText("PNG files (*.png)");
}

} // namespace

TfrmImageViewer::TfrmImageViewer(const QImage& image, QWidget* parent)
    : QDialog(parent)
    , m_image(image)
{
    setObjectName(QStringLiteral("frmImageViewer"));
    setWindowTitle(StringsText("Image Viewer"));
    cImage = new QLabel(this);
    cImage->setObjectName(QStringLiteral("cImage"));
    cImage->setAlignment(Qt::AlignCenter);
    cImage->setMinimumSize(160, 120);
    // Keeps the pixmap's own size out of the layout: the label follows the window and the picture
    // is fitted to it, not the other way round.
    cImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("cmdSave"));
    cmdSave = buttons.Ok;
    cmdSave->setText(ActionText("Save"));
    cmdCancel = buttons.Cancel;
    cmdCancel->setText(ActionText("Cancel"));
    // Drops the connections the helper may have made from this button to the dialog, so a click
    // cannot close it before the save succeeded. It must precede the connect below, which it would
    // otherwise undo too.
    disconnect(cmdSave, nullptr, this, nullptr);
    connect(cmdSave, &QPushButton::clicked, this, &TfrmImageViewer::cmdSaveClick);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdSave);
    row->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cImage, 1);
    layout->addLayout(row);
    // Each side is limited on its own: a 1920x1080 picture starts from 800x600, a 100x50 or null
    // one from 320x240. The next line adds room for margins and buttons.
    const QSize start = image.size().boundedTo(QSize(800, 600)).expandedTo(QSize(320, 240));
    resize(start + QSize(24, 64));
    showScaled();
}

void TfrmImageViewer::SetSaveChooser(TChooser chooser)
{
    saveChooser() = std::move(chooser);
}

void TfrmImageViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    showScaled();
}

// Scales from m_image each time, not from the pixmap on show, so shrinking and enlarging the
// window loses no detail. A 1000x500 picture in a 400x400 label becomes 400x200.
void TfrmImageViewer::showScaled()
{
    if (m_image.isNull()) {
        cImage->clear();
        return;
    }
    cImage->setPixmap(QPixmap::fromImage(
        m_image.scaled(cImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QString TfrmImageViewer::NameWithExtension(const QString& chosenName, const QString& defaultExtension)
{
    // An empty name stays empty, so a cancelled choice is still recognisable. "page" becomes
    // "page.bmp", while "page.v2" counts as having an extension and stays.
    if (chosenName.isEmpty() || !QFileInfo(chosenName).suffix().isEmpty())
        return chosenName;
    return chosenName + QLatin1Char('.') + defaultExtension;
}

QString TfrmImageViewer::SaveImage(const QImage& image, const QString& chosenName)
{
    const QString name = NameWithExtension(chosenName, QStringLiteral("bmp"));
    QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
    // Other extensions keep their name but get BMP data.
    if (format != "png" && format != "bmp" && format != "jpg" && format != "jpeg")
        format = "bmp";
    // The data goes to a temporary file that replaces the target only at commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Cannot write " + name + ": " + file.errorString()).toStdString());
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        file.cancelWriting();
        throw std::runtime_error(("Cannot write " + name + ": " + writer.errorString()).toStdString());
    }
    if (!file.commit())
        throw std::runtime_error(("Cannot write " + name + ": " + file.errorString()).toStdString());
    return name;
}

void TfrmImageViewer::cmdSaveClick()
{
    QString chosen;
    QString filter = BmpFilter();
    if (saveChooser()) {
        chosen = saveChooser()();
    } else {
        // The dialog does not ask about replacing: the extension may still be added below.
        chosen = QFileDialog::getSaveFileName(this, windowTitle(), QDir::homePath(),
                                              BmpFilter() + QStringLiteral(";;") + PngFilter(), &filter,
                                              QFileDialog::DontConfirmOverwrite);
    }
    if (chosen.isEmpty())
        return;
    // The name is completed before the check for an existing file: "page" with the PNG filter has
    // to be looked up as "page.png".
    const QString name = NameWithExtension(chosen, filter == PngFilter() ? QStringLiteral("png") : QStringLiteral("bmp"));
    if (QFileInfo::exists(name)
        && !TMessageBox::Confirm(this, windowTitle(), FormatText(StringsText("%s already exists. Replace it?"), name)))
        return;
    try {
        SaveImage(m_image, name);
    } catch (const std::exception& error) {
        // The dialog stays open after a failure, so another name can be tried.
        TMessageBox::Warning(this, windowTitle(), QString::fromStdString(error.what()));
        return;
    }
    accept();
}
