/*
 * Colours markup one text block at a time by running patterns over it in a fixed order; where two
 * formats meet on the same characters, the later one wins. What passes from one block to the next
 * is the block state, which says whether a comment is still open.
 */
#include "web/ui/html_highlighter.h"

#include <QRegularExpression>

namespace {

// A first block has no predecessor and reports -1, which counts as outside a comment.
enum BlockState { Plain = 0, InComment = 1 };

} // namespace

THtmlHighlighter::THtmlHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    m_tag.setForeground(QColor(0x00, 0x00, 0x99));
    m_tag.setFontWeight(QFont::Bold);
    m_attribute.setForeground(QColor(0x99, 0x00, 0x00));
    m_value.setForeground(QColor(0x00, 0x66, 0x00));
    m_comment.setForeground(QColor(0x80, 0x80, 0x80));
    m_comment.setFontItalic(true);
    m_entity.setForeground(QColor(0x99, 0x00, 0x99));
}

void THtmlHighlighter::SetEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    rehighlight();
}

void THtmlHighlighter::highlightBlock(const QString& text)
{
    // Set before the early return, so that switching off also clears a comment state left from the
    // last pass.
    setCurrentBlockState(Plain);
    if (!m_enabled)
        return;
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z!?][^\\s>/]*|/?>"));
    static const QRegularExpression attribute(QStringLiteral("\\s([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*="));
    // The closing quote is optional: a value still open at the end of the block is coloured up to
    // there.
    static const QRegularExpression value(QStringLiteral("=\\s*(\"[^\"]*\"?|'[^']*'?)"));
    static const QRegularExpression entity(QStringLiteral("&[#A-Za-z0-9]+;"));
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), m_tag);
    }
    for (auto it = attribute.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(int(m.capturedStart(1)), int(m.capturedLength(1)), m_attribute);
    }
    for (auto it = value.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(int(m.capturedStart(1)), int(m.capturedLength(1)), m_value);
    }
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), m_entity);
    }
    // Comments last: everything inside one is a comment, and one may span lines.
    qsizetype start = previousBlockState() == InComment ? 0 : text.indexOf(QStringLiteral("<!--"));
    while (start >= 0) {
        const qsizetype end = text.indexOf(QStringLiteral("-->"), start);
        if (end < 0) {
            setFormat(int(start), int(text.size() - start), m_comment);
            setCurrentBlockState(InComment);
            break;
        }
        // The 3 is the length of the end mark, which is coloured too and skipped before the next
        // search.
        setFormat(int(start), int(end + 3 - start), m_comment);
        start = text.indexOf(QStringLiteral("<!--"), end + 3);
    }
}
