#pragma once

#include <QColor>
#include <QString>

class QTextEdit;

// Appends the text as a new line at the end of a read-only information pane, in the given
// colour, point size and styles. Throws std::runtime_error when there is no pane.
void AppendInfoLine(QTextEdit* panel, const QString& text, const QColor& color, int pointSize,
                    bool italic, bool bold, bool underline);
