#pragma once

#include "dialogs/elided_combo_box.h"
#include "exchange/browser_sources.h"
#include "exchange/imported_tree.h"

#include <QList>
#include <QWidget>

#include <optional>

class QPushButton;
class TfrmImport;
class TImportPreview;

// The page of the import dialog for today's browsers: the Firefox, Chromium and Chrome
// profiles found and any Netscape or Chromium file picked, the preview of the chosen one
// (read when the page is first shown or another source is chosen) and its import.
class TBrowserImportPage : public QWidget {
    Q_OBJECT
public:
    explicit TBrowserImportPage(TfrmImport& dialog);

    // Chooses a source (adding it to the list when it is not there) and previews it when
    // the page is on view.
    void ChooseSource(const TBrowserSource& source);
    // A file the user picked, of the kind its content shows.
    void ChooseFile(const QString& path);
    void cmdBrowserImportClick();
    // The source whose bookmarks the dialog took, once it took them.
    const std::optional<TBrowserSource>& ImportedSource() const { return FImported; }

    TElidedComboBox* cBrowserSources = nullptr;
    QPushButton* cmdBrowserFile = nullptr;
    TImportPreview* cBrowserbm = nullptr;
    QPushButton* cmdBrowserImport = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addSource(const TBrowserSource& source);
    void onChosen();
    enum class TWarning { Now, Later };
    void previewChosen(TWarning warning = TWarning::Now);
    void askForFile();
    void markFailed(int index, const QString& reason);
    void markReadable(int index);

    TfrmImport& FDialog;
    QList<TBrowserSource> FSources;  // in the order of the list
    std::optional<TImportedNode> FPreviewed;  // the tree of the chosen source, once read
    std::optional<TBrowserSource> FImported;
};
