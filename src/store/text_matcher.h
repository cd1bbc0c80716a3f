#pragma once

#include <QString>

// Decides whether a field value matches a search text for the find command: equal, or
// containing the text (anywhere, or as a whole word between delimiters). Without case
// sensitivity both sides are upper-cased by the user's locale.
class TTextMatcher {
public:
    TTextMatcher(const QString& text, bool caseSensitive, bool wholeWord);

    bool Matches(const QString& value) const;

    // The characters that end a word for a whole-word search.
    static bool IsDelimiter(QChar c);
    // The form two texts are compared in without regard to case: upper case by the user's
    // locale, for every script (the find history's "same text" test uses it too).
    static QString FoldCase(const QString& text);

private:
    QString m_text; // already upper-cased when not case-sensitive
    bool m_caseSensitive;
    bool m_wholeWord;
};
