#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Shows the browser's current home page and asks for a new one.
class TfrmDialog : public QDialog {
    Q_OBJECT
public:
    TfrmDialog(const QString& currentHomePage, const QString& newHomePage, QWidget* parent = nullptr);

    QString NewHomePage() const;

    QLabel* cCurrentHomePage = nullptr;
    QLineEdit* cNewHomePage = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
};
