#pragma once

#include <QString>

class QTableWidget;
class QWidget;

// The one-column list of the alphabet and domain views: no headers, whole rows selected,
// several at once, read-only; grid lines as the setting says.
QTableWidget* MakeOneColumnList(const QString& name, QWidget* parent);
