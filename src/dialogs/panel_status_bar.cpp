/*
 * Builds a status bar whose single label takes all the width; the bar owns the label handed back.
 */
#include "dialogs/panel_status_bar.h"

#include <QLabel>
#include <QStatusBar>

QStatusBar* MakePanelStatusBar(QWidget* parent, const QString& panelName, QLabel*& panel)
{
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("sb"));
    bar->setSizeGripEnabled(false);
    panel = new QLabel(bar);
    panel->setObjectName(panelName);
    bar->addWidget(panel, 1);
    return bar;
}
