#pragma once

class TfrmMain;

// Applies the whole settings record to the running program: the file and registry steps
// of the settings and the layout steps of the main window, in their fixed order.
void ApplyOptions(TfrmMain& form);
