#pragma once

#include "mainwindow/report_export.h"

#include <QObject>

#include <functional>
#include <memory>

class QPrinter;
class TBookmarkReport;
class TfrmMain;

// The File menu's Print (mnuPrint) and Print Setup (mnuPrintsetup): the bookmark list as a
// report in the print preview, from which it is printed or saved as a file, and the page
// set-up of the printer. The printer and its settings are kept for the run.
class TPrintCommands : public QObject {
    Q_OBJECT
public:
    explicit TPrintCommands(TfrmMain& form);
    ~TPrintCommands() override;

    void mnuPrintClick();
    void mnuPrintsetupClick();

    // The report of the bookmark list as it is shown now: every row in list order, titled
    // with the selected category.
    std::unique_ptr<TBookmarkReport> ListReport() const;
    // Saves the report in the format after asking for the file; reports the outcome.
    void ExportReport(TBookmarkReport& report, TReportFileFormat format, QWidget* parent);

    QPrinter& Printer();
    // Asks for the file to save the report in; empty when cancelled. Tests put an answer
    // in its place.
    std::function<QString(TReportFileFormat format, const QString& suggested)> askSaveFileName;

private:
    QString askFileName(TReportFileFormat format, QWidget* parent);

    TfrmMain& FForm;
    std::unique_ptr<QPrinter> FPrinter;
    QString FLastFolder;
};
