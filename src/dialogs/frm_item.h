#pragma once

#include "system/tdatetime.h"
#include "web/char_set_menu.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QWidget;
class TItemFieldMenu;
class TMyBookmarkItem;
class TPageFetch;
struct TEncodingEntry;
struct TPageFetchResult;

// The field the field menu works on, in the order of the field buttons.
enum class TItemField { Title, URL, Note, Keywords, Information, Login, Password };

// The bookmark dialog used to add a bookmark and to edit one. It never touches the
// collection: the caller fills it from a record (PrepareNew or LoadFromRecord), shows it
// modally and, on Accepted, copies it back (StoreToRecord).
//
// "Get From Web" runs asynchronously: the dialog stays responsive, Cancel (or Escape) while
// a fetch runs ends the fetch and keeps the dialog open with the fields as they were;
// closing the window or saving ends a running fetch first.
class TfrmItem : public QDialog {
    Q_OBJECT
public:
    // How errors reach the user: the main window's balloon notice (title, text, seconds).
    using TNotice = std::function<void(const QString& title, const QString& text, int seconds)>;
    // Asks for a local file; returns its path, or empty text when cancelled.
    using TFileChooser = std::function<QString(QWidget* parent)>;

    explicit TfrmItem(QWidget* parent = nullptr);
    ~TfrmItem() override;

    void SetNotice(TNotice notice);
    // The program's menu styling for the field menu (the ModernMenus setting).
    void SetModernMenus(bool on);

    // The add command's starting values: status -1 ("Unknown Response"), no visits, every
    // date now, sizes 0, the check boxes unticked.
    void PrepareNew();
    // Every shown field from the record.
    void LoadFromRecord(const TMyBookmarkItem& item);
    // Copies the editable fields back: texts, Browser (index as text), SiteStatus, CanOpen,
    // HotSite, UseProxy, Size, SizeAgo (-1 when not a number), and Rating (0 when adding).
    // Visits, the dates and the record's identity are left to the caller.
    void StoreToRecord(TMyBookmarkItem& item, bool adding) const;

    // Text of one of the seven menu fields.
    QString FieldText(TItemField field) const;
    void SetFieldText(TItemField field, const QString& text);
    TItemField TargetField() const { return FTargetField; }
    // Sets the target field and pops the field menu up beside the field's button.
    void PopupFieldMenu(TItemField field);

    bool IsFetching() const;
    // The text of the status bar's only panel.
    QString StatusBarText() const;

    // Replaces the open-file dialog of "Select local file" (tests); empty restores it.
    static void SetFileChooser(TFileChooser chooser);
    // Dates as the dialog shows them: the system's short date and time form.
    static QString DateText(TDateTime value);

    // Commands.
    void cmdParseClick();
    void mnuOpenURLClick();
    void mnuSelectlocalfileClick();
    void mnuCopyClick();
    void mnuPasteClick();
    void mnuAppendClick();
    void mnuClearClick();
    void mnuUppercaseClick();
    void mnuLowercaseClick();
    void EncodingClick(const TEncodingEntry& entry);
    void TntSpeedButton1Click();

    // Controls, named as the rest of the program and the tests know them.
    QTabWidget* pcMain = nullptr;
    QWidget* tsGeneral = nullptr;
    QWidget* tsLogin = nullptr;
    QWidget* tsActions = nullptr;
    QWidget* tsSources = nullptr;
    QGroupBox* gbBookmark = nullptr;
    QGroupBox* gbInformation = nullptr;
    QGroupBox* gbAdditional = nullptr;
    QTabWidget* pcInformation = nullptr;

    QLineEdit* cURL = nullptr;
    QLineEdit* cTitle = nullptr;
    QComboBox* cRating = nullptr;
    QPlainTextEdit* cNotes = nullptr;
    QPlainTextEdit* cKeywords = nullptr;
    QPlainTextEdit* cDescription = nullptr;
    QLineEdit* cSiteStatus = nullptr;
    QLineEdit* cStatusCode = nullptr; // hidden
    QLineEdit* cVisits = nullptr;
    QLineEdit* cCreated = nullptr;
    QLineEdit* cModified = nullptr;
    QLineEdit* cVisited = nullptr;
    QLineEdit* cVisitedAgo = nullptr;
    QLineEdit* cSrcSize = nullptr;
    QLineEdit* cSrcSizeAgo = nullptr;
    QLineEdit* cLogin = nullptr;
    QLineEdit* cPassword = nullptr;
    QAction* actRevealPassword = nullptr;
    QComboBox* cBrowser = nullptr;
    QCheckBox* cCanOpen = nullptr;
    QCheckBox* cHotSite = nullptr;
    QCheckBox* cUseProxy = nullptr;
    QTabWidget* pcSources = nullptr;
    QListWidget* lbHyperlinks = nullptr;
    QListWidget* lbHTTPLinks = nullptr;
    QListWidget* lbEmails = nullptr;
    QListWidget* lbImages = nullptr;
    QListWidget* lbLocal = nullptr;
    QStatusBar* cStatusBar = nullptr;
    QLabel* lStatusPanel = nullptr;
    QProgressBar* cProgressBar = nullptr;

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdParse = nullptr;
    QToolButton* TntSpeedButton1 = nullptr; // help
    QToolButton* cmdTitle = nullptr;
    QToolButton* cmdURL = nullptr;
    QToolButton* cmdDesc = nullptr;   // the note
    QToolButton* cmdKeys = nullptr;
    QToolButton* cmdInfo = nullptr;   // the description
    QToolButton* SpeedButton3 = nullptr; // login
    QToolButton* SpeedButton4 = nullptr; // password

    // Labels that take language texts.
    QLabel* lTitle = nullptr;
    QLabel* lURL = nullptr;
    QLabel* lRating = nullptr;
    QLabel* lStatus = nullptr;
    QLabel* lVisits = nullptr;
    QLabel* lCreated = nullptr;
    QLabel* lModified = nullptr;
    QLabel* lVisited = nullptr;
    QLabel* lVisitedAgo = nullptr;
    QLabel* lSrcSize = nullptr;
    QLabel* lSrcSizeAgo = nullptr;
    QLabel* lLogin = nullptr;
    QLabel* lPassword = nullptr;
    QLabel* lBrowser = nullptr;

    TItemFieldMenu* pmWORK = nullptr;

public slots:
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ApplyCaptions();
    void ConnectCommands();
    QToolButton* FieldButton(TItemField field) const;
    void ShowStatus(const QString& text);
    void ShowError(const QString& message);
    void RunFieldCommand(const std::function<void()>& command);
    void FillFromLocalFile(const QString& path, bool fromGetFromWeb);
    void StartWebFetch(const QString& address);
    void ApplyLocalResult(const TPageFetchResult& result, bool fromGetFromWeb);
    void OnFetchProgress(qint64 bytesRead, qint64 bytesExpected);
    void OnFetchFinished();
    void ApplyWebResult(const TPageFetchResult& result);
    void EndFetch();
    void AbortFetch();

    TNotice FNotice;
    TItemField FTargetField = TItemField::Title;
    TPageFetch* FFetch = nullptr;
    bool FFetching = false;
    // The bytes behind fields a fetch or an encoding entry filled, for the encoding entries.
    std::map<TItemField, TFieldBytes> FFieldBytes;
};
