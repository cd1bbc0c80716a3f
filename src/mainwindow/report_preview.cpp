/*
 * Wraps Qt's print preview dialog around the bookmark report, adding an Export menu and a fixed
 * opening zoom. Whenever Qt wants pages it emits paintRequested, and paintReport has the report
 * draw itself on the printer it is handed. Picking a file format only emits exportRequested;
 * nothing is saved here. The report is held by reference, so it must outlive the dialog, and so
 * must the printer. The zoom is set on the first show and left alone afterwards.
 */
#include "mainwindow/report_preview.h"

#include "mainwindow/bookmark_report.h"
#include "settings/my_strings.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

TReportPreview::TReportPreview(TBookmarkReport& report, QPrinter& printer, QWidget* parent)
    : QPrintPreviewDialog(&printer, parent)
    , FReport(report)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(ActionText("Print") + QStringLiteral(" - ") + report.List().Title);
    // The base constructor has already built the preview widget, so it can be looked up here. The
    // result may be null, which showEvent checks before it uses the pointer.
    FPreview = findChild<QPrintPreviewWidget*>();
    // A page range chosen for an earlier print would otherwise cut the preview short.
    printer.setPrintRange(QPrinter::AllPages);
    // Qt emits this signal both to fill the preview and to print from the dialog, so one slot
    // serves both.
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TReportPreview::paintReport);
    addExportButton();
    // At most 960 by 1000, and never more than nine tenths of the free screen area. With 1920 by
    // 1080 available the window becomes 960 by 972.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableSize();
        resize(qMin(960, available.width() * 9 / 10), qMin(1000, available.height() * 9 / 10));
    }
}

void TReportPreview::addExportButton()
{
    pmExport = new QMenu(this);
    pmExport->setObjectName(QStringLiteral("pmExport"));
    for (int i = 0; i < kReportFileFormatCount; ++i) {
        const TReportFileFormat format = ReportFileFormatAt(i);
        QAction* action = pmExport->addAction(StringsText(ReportFileFormatInfo(format).Label));
        // The object name ends in the file extension, so two formats sharing an extension would
        // also share a name.
        action->setObjectName(QStringLiteral("mnuExport") + QString::fromLatin1(ReportFileFormatInfo(format).Extension));
        // The format is captured by value because the loop variable is gone when the action fires.
        connect(action, &QAction::triggered, this, [this, format] { emit exportRequested(format); });
        if (format == TReportFileFormat::Odf || format == TReportFileFormat::Xml)
            pmExport->addSeparator();
    }
    cmdExport = new QToolButton(this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdExport->setText(ActionText("Export"));
    cmdExport->setToolTip(ActionText("Export"));
    cmdExport->setIcon(QIcon::fromTheme(QStringLiteral("document-export"),
                                        QIcon::fromTheme(QStringLiteral("document-save-as"))));
    cmdExport->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button has no action of its own, so a plain click opens the menu.
    cmdExport->setPopupMode(QToolButton::InstantPopup);
    cmdExport->setMenu(pmExport);
    // Qt's preview has one tool bar; the button goes at its end.
    if (QToolBar* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addWidget(cmdExport);
    }
}

void TReportPreview::showEvent(QShowEvent* event)
{
    QPrintPreviewDialog::showEvent(event);
    if (FZoomSet || !FPreview)
        return;
    // Set before the zoom is touched, so a later show keeps whatever zoom the user has chosen
    // since.
    FZoomSet = true;
    // Through the dialog's own zoom field, so that its fit buttons let go as well.
    QComboBox* zoom = findChild<QComboBox*>();
    if (zoom && zoom->lineEdit()) {
        // Setting the text does not emit editingFinished, so the signal is raised by hand to make
        // the dialog apply the new value.
        zoom->lineEdit()->setText(QStringLiteral("100%"));
        emit zoom->lineEdit()->editingFinished();
    }
    // If the dialog has no zoom field, or the field did not bring the view to 100 %, the zoom is
    // set on the preview widget directly.
    if (FPreview->zoomMode() != QPrintPreviewWidget::CustomZoom || !qFuzzyCompare(FPreview->zoomFactor(), 1.0)) {
        FPreview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        FPreview->setZoomFactor(1.0);
    }
    // Zooming keeps the middle of the page in view; the report is read from its top.
    QTimer::singleShot(0, this, [this] {
        // This runs from the event loop, after the current show handling has returned, so the
        // scroll bars are moved after the zoom change.
        if (auto* view = FPreview->findChild<QGraphicsView*>()) {
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        }
    });
}

void TReportPreview::paintReport(QPrinter* printer)
{
    // A first page of 0 means that no range was set, so the whole report is drawn in that case
    // too. A range of 2 to 3 passes just those two numbers on.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0)
        FReport.PrintTo(*printer, printer->fromPage(), printer->toPage());
    else
        FReport.PrintTo(*printer);
}
