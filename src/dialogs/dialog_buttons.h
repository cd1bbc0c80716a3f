#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

struct TDialogButtons {
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};

// The confirming button (the default, accepts) and the cancel button (rejects) of a modal
// dialog, named for tests; the caller places them and sets their texts.
TDialogButtons MakeDialogButtons(QDialog* dialog, const QString& okName,
                                 const QString& cancelName = QStringLiteral("cmdCancel"));

// A button of its own (not the dialog's default), named for tests, with its text.
QPushButton* MakeNamedButton(QWidget* parent, const QString& name, const QString& text);
