#pragma once

class QToolBar;

// The tool bar at the top of a panel: under a header bar it needs no edge of its own;
// without the header it closes the panel's top with a line.
void StylePanelToolBar(QToolBar& bar, bool headerShown);
