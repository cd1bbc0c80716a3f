#pragma once

class QMenu;

// The program's modern menu style, a flatter look with roomier entries, on a menu and its
// submenus; off gives them the desktop's own look again.
void SetModernMenuStyle(QMenu* menu, bool on);
