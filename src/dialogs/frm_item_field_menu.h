#pragma once

#include <QMenu>

class QAction;

// The bookmark dialog's field menu (pmWORK): open and local-file entries for the address
// field, clipboard entries, case changes and the encoding submenus. It only offers the
// entries; the dialog carries them out on its target field.
class TItemFieldMenu : public QMenu {
    Q_OBJECT
public:
    explicit TItemFieldMenu(QWidget* parent = nullptr);

    // The open and local-file entries belong to the address field only.
    void SetUrlEntriesVisible(bool visible);
    // Captions from the current language texts.
    void ApplyCaptions();
    // A flatter look for the program's modern menu style.
    void SetModernStyle(bool on);

    QAction* mnuOpenURL = nullptr;
    QAction* N1 = nullptr;
    QAction* mnuSelectlocalfile = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuAppend = nullptr;
    QAction* mnuClear = nullptr;
    QMenu* mnuChars = nullptr;
    QAction* mnuUppercase = nullptr;
    QAction* mnuLowercase = nullptr;
    QMenu* mnuEncoding = nullptr;

signals:
    // An encoding entry was chosen: its index in EncodingMenuEntries().
    void encodingChosen(int entry);
};
