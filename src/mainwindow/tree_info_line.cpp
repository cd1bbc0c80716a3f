/*
 * Writes one formatted entry at the end of a text pane, using a cursor of its own on the pane's
 * document.
 */
#include "mainwindow/tree_info_line.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <stdexcept>

void AppendInfoLine(QTextEdit* panel, const QString& text, const QColor& color, int pointSize,
                    bool italic, bool bold, bool underline)
{
    if (!panel)
        throw std::runtime_error("No information panel to write to");
    QTextCursor cursor(panel->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block; a new one here would leave a blank first line.
    if (!panel->document()->isEmpty())
        cursor.insertBlock();
    // Styles are cleared first, then the requested ones added.
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontPointSize(pointSize);
    format.setFontItalic(italic);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(underline);
    QString line = text;
    // Turns each Windows line end into a single break: "a\r\nb" is inserted as two lines, both in
    // the same format.
    line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    cursor.insertText(line, format);
}
