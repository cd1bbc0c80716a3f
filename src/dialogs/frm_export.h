#pragma once

#include "exchange/export_formats.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TMyBookmark;
class TRadioGroup;

// The export window: a format, the source (all bookmarks or the selected category with
// everything below it) and the file or folder to write. OK writes the export, opens the
// result with the desktop's program for it, tells the outcome in a notice and closes; a
// failed export is told in an error notice and leaves the window as it was.
class TfrmExport : public QDialog {
    Q_OBJECT
public:
    using TNotice = std::function<void(const QString& title, const QString& text, int seconds)>;

    // The collection is only read. categoryID is the category selected in the tree (-1
    // for none), shown by its title.
    TfrmExport(const TMyBookmark& collection, int categoryID, QWidget* parent = nullptr);

    void SetNotice(TNotice notice) { FNotice = std::move(notice); }
    // Caption and control texts from the language texts.
    void ApplyTexts(const QString& caption);

    TExportFormat Format() const;
    bool OnlySelectedCategory() const;

    // Reactions, public for tests.
    void cExportFormatChange();
    void rgSelectedClick();
    void cmdOpernClick();
    void cmdOkClick();
    // The export itself, without the confirmation. True when it was written; the notice
    // that tells so is DoneText().
    bool RunExport();
    const QString& DoneText() const { return FDoneText; }

    // Asks for the file to write, starting at the path; empty when cancelled (tests put an
    // answer in its place).
    std::function<QString(const QString& start)> askSaveFileName;

    QLabel* lExportFormat = nullptr;
    QComboBox* cExportFormat = nullptr;
    TRadioGroup* rgSelected = nullptr; // 0 all bookmarks, 1 only the selected category
    QLabel* lSelected = nullptr;
    QLineEdit* cSelected = nullptr;
    QLabel* lFileFolder = nullptr;
    QLineEdit* cFileFolder = nullptr;
    QToolButton* cmdOpern = nullptr;
    QProgressBar* pb = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void buildControls();
    void setBusy(bool busy);
    void notify(const QString& title, const QString& text, int seconds) const;

    const TMyBookmark& FCollection;
    int FCategoryID;
    TNotice FNotice;
    QString FDoneText;
};
