#pragma once

class TfrmMain;

// Shows the category chooser over the main window (the current category selected when
// RememberCursor is on, its title as the caption). The ID picked, -1 when cancelled or
// nothing was picked. Changes nothing itself.
int ChooseCategory(TfrmMain& form);
