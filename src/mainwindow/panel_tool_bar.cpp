/*
 * Sets a panel tool bar's height and style; the edge rule selects by objectName, so name the bar
 * before calling this.
 */
#include "mainwindow/panel_tool_bar.h"

#include <QToolBar>

void StylePanelToolBar(QToolBar& bar, bool headerShown)
{
    bar.setFixedHeight(headerShown ? 22 : 24);
    QString sheet = QStringLiteral("QToolButton { padding: 0px 2px; }");
    if (!headerShown)
        sheet += QStringLiteral("QToolBar#") + bar.objectName()
            + QStringLiteral(" { border-bottom: 1px solid palette(mid); }");
    bar.setStyleSheet(sheet);
}
