#pragma once

#include <QByteArrayView>

#include <string>
#include <utility>
#include <vector>

// Splits the bytes of an HTML text into text runs and tags, in one pass and without copying
// the text. Comments, doctypes and processing instructions are passed over; a "<" that
// starts no tag is text. Tag and attribute names come back in lower case, attribute values
// as written (entities not decoded).
class TNetscapeScanner {
public:
    explicit TNetscapeScanner(QByteArrayView text);

    // Moves to the next text run or tag; false at the end of the text.
    bool Next();

    bool IsText() const { return m_isText; }
    QByteArrayView Text() const { return m_text; }

    const std::string& TagName() const { return m_name; }
    bool IsClosing() const { return m_closing; }
    // The value of the attribute with that (lower-case) name; empty when it is missing.
    QByteArrayView Attribute(std::string_view name) const;

private:
    enum class TMarkup { Tag, PassedOver, None };
    TMarkup readMarkup();
    void readTag(qsizetype nameStart);
    void readAttributes();
    qsizetype skipTo(char c, qsizetype from) const;
    qsizetype skipTo(std::string_view what, qsizetype from) const;

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_isText = false;
    QByteArrayView m_text;
    std::string m_name;
    bool m_closing = false;
    std::vector<std::pair<std::string, QByteArrayView>> m_attributes;
};
