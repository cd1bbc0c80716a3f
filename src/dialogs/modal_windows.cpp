#include "dialogs/modal_windows.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int CloseModalWindows()
{
    int closed = 0;
    // Popups stack; each close uncovers the next one.
    for (int i = 0; i < 32; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
        ++closed;
    }
    QList<QPointer<QDialog>> dialogs;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->isModal())
            dialogs.append(dialog);
    }
    // Innermost first: the box opened last returns first.
    for (qsizetype i = dialogs.size() - 1; i >= 0; --i) {
        if (dialogs[i]) {
            dialogs[i]->done(QDialog::Rejected);
            ++closed;
        }
    }
    return closed;
}
