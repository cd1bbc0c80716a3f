#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class TBackgroundJob;
class TfrmImport;
class TImportPreview;
struct TImportedNode;

// The hotlist page of the import dialog: the hotlist files found in the application-data
// folder (or a path typed in), the preview of the chosen one and its import.
class THotlistImportPage : public QWidget {
    Q_OBJECT
public:
    explicit THotlistImportPage(TfrmImport& dialog);

    // Searches the application-data folder for hotlists away from the window's thread; the
    // list, the count and the preview of the first one follow when it ends.
    void StartSearch();
    bool SearchRunning() const;
    void cmdParseOperaFilesClick();
    void cmdOpearImportClick();

    QPushButton* cmdFindOperaFiles = nullptr;
    QLabel* LabelCount = nullptr;
    QComboBox* cOperaFiles = nullptr;
    QPushButton* cmdParseOperaFiles = nullptr;
    TImportPreview* cOperabm = nullptr;
    QPushButton* cmdOpearImport = nullptr;

signals:
    void searchFinished();

private:
    void showFound(const QStringList& files);
    // The hotlist named in the file list, shown in the preview; nothing (after telling the
    // user why) when it cannot be read.
    std::optional<TImportedNode> readSelected();

    TfrmImport& FDialog;
    TBackgroundJob* FSearch = nullptr;
};
