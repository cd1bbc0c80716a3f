#pragma once

class TfrmMain;

// Puts the current language texts on the main window's commands, menus, tool bars and
// list columns. Run when the window is made and after each change of language.
void ApplyMainWindowTexts(TfrmMain& form);
