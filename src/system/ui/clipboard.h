#pragma once

#include <QString>

class QWidget;

// The desktop's plain-text clipboard. `window` is the window asking (it may be null).

// True with the clipboard's text as 8-bit text (through the system code page), up to its
// first zero character, when it holds text; false with empty text when it holds none or
// cannot be reached.
bool GetClipboardText(QWidget* window, QString& text);

// Puts `text` on the clipboard in place of what it held, marked as the program's own;
// false when it cannot be reached.
bool SetClipboardText(QWidget* window, const QString& text);

// Whether the clipboard holds what this program put there: through SetClipboardText, or a
// copy from one of its own text fields (where the desktop tells who owns the clipboard).
bool ClipboardIsOwn();
