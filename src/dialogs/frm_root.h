#pragma once

#include <QDialog>
#include <QString>

#include <stdexcept>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class QWidget;

// The icon asked for is not in the category image list.
class EIconNotFound : public std::runtime_error {
public:
    explicit EIconNotFound(const std::string& what) : std::runtime_error(what) {}
};

// The category dialog: title, icon, note and keywords of a category, with a read-only
// block of facts. Used to add a category and to edit one; the caller fills it, shows it
// modally and, on Accepted, reads the fields back. Page 1 holds the fields, page 2 the
// icon picker (the category images, one item per image, captioned with its position).
class TfrmRoot : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRoot(QWidget* parent = nullptr);

    // Shows the icon on cmdIcon and selects it in the picker. An index outside the image
    // list selects the first icon and throws EIconNotFound (the caller reports it).
    void SetIcon(int index);
    // The icon to store: the caption of the selected picker item; with the selection
    // cleared, the icon shown on the button (so saving never loses the icon).
    QString IconText() const;
    int ShownIcon() const { return FIcon; }

    bool IconPageShown() const;
    void ShowFieldsPage();
    void ShowIconPage();       // cmdIcon
    void lvcIconsClick();      // take the selected icon, back to the fields
    void mnuUppercaseClick();
    void mnuLowercaseClick();

    // Controls, named as the callers and the tests know them.
    QStackedWidget* pcPages = nullptr;
    QWidget* tsFields = nullptr;
    QGroupBox* cCategory = nullptr;
    QToolButton* cmdIcon = nullptr;
    QLabel* lTitle = nullptr;
    QLineEdit* cTitle = nullptr;
    QToolButton* cmdTitle = nullptr;
    QGroupBox* cInformation = nullptr;
    QLabel* lNote = nullptr;
    QTextEdit* cNote = nullptr;
    QLabel* lKeywords = nullptr;
    QTextEdit* cKeywords = nullptr;
    QGroupBox* cAdvanced = nullptr;
    QLineEdit* cLayers = nullptr;
    QLineEdit* cCreated = nullptr;
    QLineEdit* cModified = nullptr;
    QWidget* pIcons = nullptr;
    QListWidget* lvcIcons = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QMenu* pmWORK = nullptr;
    QMenu* mnuChars = nullptr;
    QAction* mnuUppercase = nullptr;
    QAction* mnuLowercase = nullptr;

private:
    void BuildFieldsPage();
    void BuildIconPage();
    void BuildMenu();
    void ApplyTexts();
    void ShowIconOnButton(int index);

    int FIcon = 0;
};
