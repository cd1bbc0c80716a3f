#pragma once

class QWidget;

// Restores a minimised window, raises it and asks for it to become the active window.
// The desktop has the last word on focus, so a window that is shown, raised and not
// minimised counts as in front; a window not shown yet counts too (it is activated when
// it is shown). Returns false only when the window stays minimised or is null.
bool ForceForegroundWindow(QWidget* window);

// Enables or disables an edit control; its background follows: the base colour when
// enabled, the button colour when disabled.
void EnableEdit(QWidget* control, bool on);
