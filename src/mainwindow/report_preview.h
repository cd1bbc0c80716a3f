#pragma once

#include "mainwindow/report_export.h"

#include <QPrintPreviewDialog>

class QMenu;
class QPrintPreviewWidget;
class QToolButton;
class TBookmarkReport;

// The print preview of the bookmark list report: Qt's preview (print, zoom, page set-up,
// page navigation) opening at 100 %, with an Export button on its tool bar that offers
// the report's file formats.
class TReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    TReportPreview(TBookmarkReport& report, QPrinter& printer, QWidget* parent = nullptr);

    QPrintPreviewWidget* PreviewWidget() const { return FPreview; }

    // Named as the tests find them.
    QToolButton* cmdExport = nullptr;
    QMenu* pmExport = nullptr;

signals:
    void exportRequested(TReportFileFormat format);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addExportButton();
    void paintReport(QPrinter* printer);

    TBookmarkReport& FReport;
    QPrintPreviewWidget* FPreview = nullptr;
    bool FZoomSet = false;
};
