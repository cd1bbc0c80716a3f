#pragma once

#include "settings/font_text.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;
struct TOptions;

// The preferences: six pages chosen from a tree, Save and Cancel. The dialog edits only its
// own controls; the caller copies the settings in (SetValues) and, after Save, back out
// (TakeValues).
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent = nullptr);

    // Fills the controls from the settings; the enabling rule then matches the values.
    void SetValues(const TOptions& options);
    // Copies every control back into its field (folders and proxy texts as typed).
    void TakeValues(TOptions& options) const;

    // The page on view (0 General ... 5 Directories).
    int CurrentPage() const;
    // The font the sample panel shows; becomes ListFont on Save.
    const TFontData& SampleFont() const { return FSampleFont; }
    void SetSampleFont(const TFontData& font);

    // Makes the enabled state and background of the proxy and auto-save fields follow the
    // check boxes they depend on.
    void UpdateEnabling();
    // Lists the "*.lng" files of the folder typed in cFldLanguage; the language text is
    // emptied.
    void FillLanguageList();

    QTreeWidget* ctvOptions = nullptr;
    QStackedWidget* pages = nullptr;
    QList<QLabel*> pageHeaders;
    // General
    QCheckBox* cRunStart = nullptr;
    QCheckBox* cStartPrgMin = nullptr;
    QCheckBox* cAutoMiniOnOpen = nullptr;
    QCheckBox* cOpenOneClick = nullptr;
    QCheckBox* cRememberCursor = nullptr;
    QCheckBox* cOnlyOneInstanse = nullptr;
    QCheckBox* cConfirmDelete = nullptr;
    QCheckBox* cConfirmExit = nullptr;
    QCheckBox* cWatchClipboard = nullptr;
    // Interface
    QCheckBox* cItemAdv = nullptr;
    QCheckBox* cRootHdr = nullptr;
    QCheckBox* cRootPnl = nullptr;
    QCheckBox* cItemHdr = nullptr;
    QCheckBox* cItemPnl = nullptr;
    QCheckBox* cShowItemCount = nullptr;
    QLabel* pSampleFont = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdFontColor = nullptr;
    // System tray
    QCheckBox* cDisplayTrayIcon = nullptr;
    QCheckBox* cMinimizeToTray = nullptr;
    // Advanced
    QCheckBox* cAutoSave = nullptr;
    QSpinBox* cAutoSaveMin = nullptr;
    QCheckBox* cCreateBakup = nullptr;
    QCheckBox* cAlwaysSaveOnExit = nullptr;
    QCheckBox* cModernMenus = nullptr;
    QCheckBox* cShowGridLines = nullptr;
    QCheckBox* cUpdateTitle = nullptr;
    QCheckBox* cUpdateProperties = nullptr;
    // Connections
    QCheckBox* cProxyEnable = nullptr;
    QLineEdit* cProxyServer = nullptr;
    QSpinBox* cProxyPort = nullptr;
    QCheckBox* cProxyAuthentication = nullptr;
    QLineEdit* cProxyUsername = nullptr;
    QLineEdit* cProxyPassword = nullptr;
    QCheckBox* cBasicAuthentication = nullptr;
    QSpinBox* cCheckRequests = nullptr;
    QSpinBox* cCheckRequestsPerHost = nullptr;
    QSpinBox* cCheckDeadline = nullptr;
    // Directories
    QLineEdit* cTemplates = nullptr;
    QLineEdit* cIcons = nullptr;
    QLineEdit* cFldLanguage = nullptr;
    QComboBox* cLanguage = nullptr;

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void buildTree();
    QWidget* buildGeneralPage();
    QWidget* buildInterfacePage();
    QWidget* buildTrayPage();
    QWidget* buildAdvancedPage();
    QWidget* buildConnectionsPage();
    QWidget* buildDirectoriesPage();
    QWidget* newPage(int index, QVBoxLayout*& body);
    QCheckBox* newCheck(const char* name, const QString& text);
    QLineEdit* newFolderField(const char* name, const QString& label, QLayout* into);
    void selectFont();
    void selectFontColor();

    TFontData FSampleFont;
};
