#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TBackgroundJob;
class TfrmImport;
class TImportPreview;

// The favorites page of the import dialog: the desktop browser's version and program, the
// favorites folder (a folder tree of shortcut files), its preview, Organize and Import.
class TFavoritesImportPage : public QWidget {
    Q_OBJECT
public:
    explicit TFavoritesImportPage(TfrmImport& dialog);

    // Rebuilds the preview from the favorites folder.
    void FillPreview();
    // Takes the folder field as the favorites folder for the rest of the run when it names
    // another folder and is not blank; the preview follows.
    void cIEfavpathChange();
    void cmdIEImportClick();
    // Opens the favorites folder of the desktop in its file manager.
    void cmdIEOrganizeClick();

    QLabel* lBrowser = nullptr;
    QLineEdit* cIEver = nullptr;
    QLabel* lPath = nullptr;
    QLineEdit* cIEpath = nullptr;
    QLabel* lFavorites = nullptr;
    QLineEdit* cIEfavpath = nullptr;
    TImportPreview* cIEbm = nullptr;
    QPushButton* cmdIEOrganize = nullptr;
    QPushButton* cmdIEImport = nullptr;

signals:
    void browserLookupFinished();

private:
    void startBrowserLookup();

    TfrmImport& FDialog;
    TBackgroundJob* FBrowserLookup = nullptr;
};
