/*
 * Switches a menu and its submenus between one fixed style sheet and none; the sheet's colours
 * come from the palette, so they follow the colour scheme.
 */
#include "dialogs/modern_menu.h"

#include <QMenu>

void SetModernMenuStyle(QMenu* menu, bool on)
{
    static const QString kModern = QStringLiteral(
        "QMenu { padding: 4px; }"
        "QMenu::item { padding: 5px 24px 5px 20px; border-radius: 3px; }"
        "QMenu::item:selected { background: palette(highlight); color: palette(highlighted-text); }"
        "QMenu::separator { height: 1px; background: palette(mid); margin: 4px 8px; }");
    const QString sheet = on ? kModern : QString();
    menu->setStyleSheet(sheet);
    // The search is recursive, so submenus of submenus are reached too.
    for (QMenu* submenu : menu->findChildren<QMenu*>())
        submenu->setStyleSheet(sheet);
}
