/*
 * Builds the popup menu for the dialog's fields, once, in the constructor. It carries out no
 * command itself: the owner connects to the plain actions, while the encoding entries all report
 * through encodingChosen with their list position. Captions start as fixed English texts, and
 * ApplyCaptions later swaps most of them for the program's language. The entries that only suit an
 * address can be hidden, so one menu serves every field.
 */
#include "dialogs/frm_item_field_menu.h"

#include "dialogs/modern_menu.h"
#include "settings/my_strings.h"
#include "web/char_set_menu.h"

#include <QAction>
#include <QHash>

namespace {

// The menu owns the action it returns, so the stored pointers are valid as long as the menu lives
// and must not be deleted.
QAction* namedAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TItemFieldMenu::TItemFieldMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("pmWORK"));
    mnuOpenURL = namedAction(this, "mnuOpenURL", QStringLiteral("Open"));
    N1 = addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    mnuSelectlocalfile = namedAction(this, "mnuSelectlocalfile", QStringLiteral("Select local file"));
    addSeparator()->setObjectName(QStringLiteral("N2"));
    mnuCopy = namedAction(this, "mnuCopy", QStringLiteral("Copy"));
    mnuPaste = namedAction(this, "mnuPaste", QStringLiteral("Paste"));
    mnuAppend = namedAction(this, "mnuAppend", QStringLiteral("Append"));
    mnuClear = namedAction(this, "mnuClear", QStringLiteral("Clear"));
    addSeparator()->setObjectName(QStringLiteral("N3"));

    mnuChars = addMenu(QStringLiteral("Chars"));
    mnuChars->setObjectName(QStringLiteral("mnuChars"));
    mnuUppercase = namedAction(mnuChars, "mnuUppercase", QStringLiteral("Upper Case"));
    mnuLowercase = namedAction(mnuChars, "mnuLowercase", QStringLiteral("Lower Case"));

    mnuEncoding = addMenu(QStringLiteral("Encoding"));
    mnuEncoding->setObjectName(QStringLiteral("mnuEncoding"));
    QHash<QString, QMenu*> setMenus;
    const QList<TEncodingEntry>& entries = EncodingMenuEntries();
    for (int i = 0; i < entries.size(); ++i) {
        // Taken by reference: a name not seen yet inserts a null pointer, and the assignment below
        // fills that slot. Entries 0 and 2 with the same Menu text therefore share one submenu,
        // even with another set between them.
        QMenu*& setMenu = setMenus[entries[i].Menu];
        if (!setMenu) {
            setMenu = mnuEncoding->addMenu(entries[i].Menu);
            setMenu->setObjectName(QStringLiteral("mnu") + entries[i].Menu);
        }
        QAction* action = setMenu->addAction(entries[i].Caption);
        // Copies i, since the loop variable is gone when the entry is clicked.
        connect(action, &QAction::triggered, this, [this, i] { emit encodingChosen(i); });
    }
}

// The separator N1 goes with its two entries. N2 may then come first, but QMenu by default does
// not show a leading separator.
void TItemFieldMenu::SetUrlEntriesVisible(bool visible)
{
    mnuOpenURL->setVisible(visible);
    N1->setVisible(visible);
    mnuSelectlocalfile->setVisible(visible);
}

// Only replaces texts, so it can be called again after a language change. Entries not named here
// keep the constructor's captions.
void TItemFieldMenu::ApplyCaptions()
{
    mnuOpenURL->setText(ActionText("Open"));
    mnuCopy->setText(ActionText("Copy"));
    mnuPaste->setText(ActionText("Paste"));
    mnuAppend->setText(ActionText("Append"));
    mnuClear->setText(ActionText("Clear"));
    mnuChars->setTitle(CommonText("Chars"));
    mnuUppercase->setText(CommonText("Upper Case"));
    mnuLowercase->setText(CommonText("Lower Case"));
}

void TItemFieldMenu::SetModernStyle(bool on)
{
    SetModernMenuStyle(this, on);
    // A submenu is a QMenu widget of its own, so it is passed separately.
    SetModernMenuStyle(mnuChars, on);
}
