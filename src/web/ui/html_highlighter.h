#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours HTML and XML in a plain-text view: tags, attribute names, quoted values,
// comments and entities. The text stays text; nothing of it is interpreted.
class THtmlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit THtmlHighlighter(QTextDocument* document);

    void SetEnabled(bool on);
    bool IsEnabled() const { return m_enabled; }

protected:
    void highlightBlock(const QString& text) override;

private:
    bool m_enabled = true;
    QTextCharFormat m_tag;
    QTextCharFormat m_attribute;
    QTextCharFormat m_value;
    QTextCharFormat m_comment;
    QTextCharFormat m_entity;
};
