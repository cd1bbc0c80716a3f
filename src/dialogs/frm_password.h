#pragma once

#include "store/password_text.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The password prompt: one or two masked fields in a group, OK and Cancel. Enter anywhere
// in it closes it with OK. The caller puts the texts on it and hides the second field when
// it asks for one password only.
class TfrmPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    // Shows or hides the second field and its label.
    void SetSecondFieldVisible(bool visible);
    // The entries trimmed of blanks at both ends.
    QString FirstEntry() const;
    QString SecondEntry() const;
    // The entry trimmed as above, taken out of its field (which is left empty).
    TPassword TakeFirstEntry();
    TPassword TakeSecondEntry();

    QGroupBox* gpPass = nullptr;
    QLabel* lPass1 = nullptr;
    QLineEdit* cPass1 = nullptr;
    QLabel* lPass2 = nullptr;
    QLineEdit* cPass2 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};
