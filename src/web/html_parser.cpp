/*
 * Scans a page character by character and sorts its anchors, images, frames, meta values and title
 * into m_parsed, calling the handlers that are set as it goes. Execute cuts the lines into text
 * and tags; HandleText and HandleTag take the pieces, and SortLink files the anchor addresses.
 * While a title is open, both handling methods write to m_titleBuffer instead of reporting. Lines
 * must be assigned with SetHTML or SetHTMLText before Execute, and a run begins by clearing the
 * lists of the previous one.
 */
#include "web/html_parser.h"

#include "system/text_helpers.h"
#include "web/html_ascii_case.h"
#include "web/html_attribute.h"
#include "web/html_link_split.h"

namespace {

bool IsOneOf(const QString& ext, std::initializer_list<const char*> choices)
{
    for (const char* choice : choices) {
        if (ext == QLatin1String(choice))
            return true;
    }
    return false;
}

// The group of an upper-cased extension; the first rule that matches wins.
TLocalRemote* GroupOf(TParsed& parsed, const QString& ext)
{
    // Matched as a substring, so ".HTML", ".SHTML" and ".HTM#TOP" count too.
    if (ext.contains(QLatin1String("HTM")))
        return &parsed.HTML;
    if (IsOneOf(ext, {".JPG", ".JPEG", ".GIF", ".TIF", ".PCX", ".PNG", ".BMP"}))
        return &parsed.Image;
    if (IsOneOf(ext, {".AVI", ".MP3", ".AU", ".MOV", ".MPG", ".MPEG"}))
        return &parsed.Media;
    if (IsOneOf(ext, {".JS", ".CLASS", ".JAVA"}))
        return &parsed.Java;
    if (ext == QLatin1String(".ASP"))
        return &parsed.ASP;
    if (IsOneOf(ext, {".PL", ".CGI"}))
        return &parsed.PERL;
    if (ext.contains(QLatin1String("PHP")))
        return &parsed.PHP;
    if (ext == QLatin1String(".CAB"))
        return &parsed.ActiveX;
    // An empty extension matches none of the rules and ends here too.
    return nullptr;
}

} // namespace

void THTMLParser::SetHTML(const QStringList& lines)
{
    m_html = lines;
}

void THTMLParser::SetHTMLText(const QString& text)
{
    m_html = SplitTextLines(text);
}

void THTMLParser::Execute()
{
    m_parsed.ClearLists();
    // A title left open by the previous page must not swallow this one.
    m_capturingTitle = false;
    m_awaitedEndTag.clear();
    m_titleBuffer.clear();

    // Both outlive the line loop, so a tag or a run of text may continue on the following lines.
    QString text;
    QString tag;
    bool inTag = false;
    // A handler may assign new lines while this run is going on; it scans the page it began.
    const QStringList lines = m_html;
    const int total = int(lines.size());
    for (int lineNo = 1; lineNo <= total; ++lineNo) {
        const QString& line = lines.at(lineNo - 1);
        for (const QChar c : line) {
            // Checked per character, so a stop takes effect in the middle of a line and leaves the
            // lists filled up to there.
            if (m_stop && m_stop->load(std::memory_order_relaxed))
                return;
            if (OnParsing)
                OnParsing(*this, lineNo, total);
            if (c == u'<') {
                if (!inTag) {
                    if (!text.isEmpty()) {
                        HandleText(text);
                        text.clear();
                    }
                    inTag = true;
                }
                // Only the part after the last "<" is the tag.
                tag.clear();
            } else if (c == u'>' && inTag) {
                HandleTag(tag);
                inTag = false;
                tag.clear();
            } else if (inTag) {
                tag.append(c);
            } else {
                // A ">" outside a tag also lands here, as ordinary text.
                text.append(c);
            }
        }
    }
}

void THTMLParser::Fire(const TTextEvent& event, const QString& text)
{
    if (event)
        event(*this, text);
}

void THTMLParser::HandleText(const QString& text)
{
    if (m_capturingTitle)
        m_titleBuffer = text;
    else
        Fire(OnFoundText, text);
}

void THTMLParser::HandleTag(const QString& tag)
{
    const QString upper = AsciiUpperCase(tag);
    // Until "/TITLE" arrives, other tags are put back together as title text; they raise no event
    // and add nothing to the lists.
    if (m_capturingTitle && !upper.contains(m_awaitedEndTag)) {
        m_titleBuffer += u'<' + tag + u'>';
        return;
    }
    if (!tag.contains(QLatin1String("!--")))
        Fire(OnFoundTag, tag);

    // The name ends at the first blank: "A HREF=x" gives "A". A closing "/A" matches no branch
    // below.
    const qsizetype blank = upper.indexOf(u' ');
    const QString name = blank < 0 ? upper : upper.left(blank);
    if (name == QLatin1String("A")) {
        // Reads from the original tag, as addresses can depend on case; the upper-cased copy
        // serves for comparing.
        SortLink(GetAttributeValue(tag, QStringLiteral("href")));
    } else if (name == QLatin1String("IMG")) {
        m_parsed.Images.append(GetAttributeValue(tag, QStringLiteral("src")));
    } else if (name == QLatin1String("FRAME")) {
        m_parsed.FramePages.append(GetAttributeValue(tag, QStringLiteral("src")));
    } else if (name == QLatin1String("META")) {
        const QString metaName = AsciiUpperCase(GetAttributeValue(tag, QStringLiteral("name")));
        const QString content = GetAttributeValue(tag, QStringLiteral("content"));
        if (metaName == QLatin1String("KEYWORD"))
            m_parsed.Keyword = content;
        else if (metaName == QLatin1String("DESCRIPTION"))
            m_parsed.Description = content;
    } else if (name == QLatin1String("TITLE")) {
        m_capturingTitle = true;
        m_awaitedEndTag = QStringLiteral("/TITLE");
    } else if (name == QLatin1String("/TITLE")) {
        m_capturingTitle = false;
        m_awaitedEndTag.clear();
        m_parsed.Title = m_titleBuffer;
        m_titleBuffer.clear();
    } else if (name == QLatin1String("!--")) {
        // "!-- words --" -> "words"
        QString words = tag.mid(4);
        words.chop(3);
        Fire(OnFoundComment, words);
    }
}

void THTMLParser::SortLink(const QString& href)
{
    const QString upper = AsciiUpperCase(href);
    const bool remote = upper.contains(QLatin1String("HTTP://"));

    // SplitURL and GroupOf compare with capitals, so they get the upper-cased copy, while the
    // lists store href as written.
    const QString ext = LinkFileExtension(SplitURL(upper).File);
    if (TLocalRemote* group = GroupOf(m_parsed, ext))
        (remote ? group->Remote : group->Local).append(href);

    // The first match decides, so a mail address is not filed under Locallinks although it has no
    // "://".
    if (upper.contains(QLatin1String("MAILTO:")))
        m_parsed.EMails.append(href.mid(7));
    else if (upper.contains(QLatin1String("FTP://")))
        m_parsed.FTPlinks.append(href);
    else if (remote)
        m_parsed.HTTPlinks.append(href);
    else if (!upper.contains(QLatin1String("://")))
        m_parsed.Locallinks.append(href);
    else
        Fire(OnFoundHyperlink, href);

    m_parsed.Hyperlinks.append(href);
}
