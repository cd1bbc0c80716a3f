#pragma once

class QWidget;

// Restores a minimised window, raises it and asks for it to become the active window.
// The desktop has the last word on focus, so a window that is shown, raised and not
// minimised counts as in front; a window not shown yet counts too (it is activated when
// it is shown). Returns false only when the window stays minimised or is null.
bool ForceForegroundWindow(QWidget* window);

// The width a window needs so that the window manager shows its whole title: the title in
// a bold font plus room for the frame's buttons, at most the screen's width.
int WidthForTitle(const QWidget& window);
// From now on each new title of the window widens it (its minimum width) to WidthForTitle.
void KeepTitleWhole(QWidget* window);

// Enables or disables an edit control; its background follows: the base colour when
// enabled, the button colour when disabled.
void EnableEdit(QWidget* control, bool on);
