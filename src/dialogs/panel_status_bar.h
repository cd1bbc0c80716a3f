#pragma once

#include <QString>

class QLabel;
class QStatusBar;
class QWidget;

// A tool dialog's status bar ("sb", no size grip) holding one stretching text panel with the
// given object name; the panel is handed back through panel.
QStatusBar* MakePanelStatusBar(QWidget* parent, const QString& panelName, QLabel*& panel);
