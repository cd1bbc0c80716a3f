#pragma once

#include "web/html_parsed.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// A small non-validating scanner: splits a page into text runs and tags and sorts the
// page's links into the lists of TParsed. It keeps all state in the instance, so one
// parser per thread is enough for parallel use.
//
// Deliberately simple: the first ">" ends a tag even inside quotes, a "<" inside a tag
// starts it anew, comments are ordinary tags, line ends vanish, and text after the last
// tag is dropped. The lists shown to the user depend on these rules.
class THTMLParser {
public:
    using TTextEvent = std::function<void(THTMLParser& sender, const QString& text)>;
    using TParsingEvent = std::function<void(THTMLParser& sender, int Lines, int Total)>;

    const QStringList& HTML() const { return m_html; }
    void SetHTML(const QStringList& lines);
    // Splits at CR LF, LF or CR; a final line break adds no empty line.
    void SetHTMLText(const QString& text);

    const TParsed& Parsed() const { return m_parsed; }

    // Scans HTML and fills Parsed; the events fire on the calling thread, in page order.
    void Execute();
    // Another thread may set this flag to end a running Execute early; Parsed then holds
    // what was found so far.
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }

    TTextEvent OnFoundComment;   // the words between "<!-- " and " -->"
    TTextEvent OnFoundHyperlink; // an anchor that is neither mail, ftp, http nor local
    TTextEvent OnFoundTag;       // every tag but comments, without "<" and ">"
    TTextEvent OnFoundText;      // every text run outside the title that a tag ends
    TParsingEvent OnParsing;     // once per character: line number (from 1), line count

private:
    void HandleText(const QString& text);
    void HandleTag(const QString& tag);
    void SortLink(const QString& href);
    void Fire(const TTextEvent& event, const QString& text);

    QStringList m_html;
    TParsed m_parsed;
    bool m_capturingTitle = false;
    QString m_awaitedEndTag;
    QString m_titleBuffer;
    const std::atomic<bool>* m_stop = nullptr;
};
