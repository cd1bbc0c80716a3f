#include "exchange/netscape_reader.h"

#include "exchange/html_entities.h"
#include "exchange/import_dates.h"
#include "exchange/import_error.h"
#include "exchange/import_source_file.h"
#include "exchange/imported_tree_builder.h"
#include "exchange/netscape_scanner.h"
#include "platform/huge_page_heap.h"
#include "web/page_decoding.h"

#include <QFileInfo>

#include <string>

namespace {

QString DecodedText(QByteArrayView bytes)
{
    return DecodeHtmlEntities(QString::fromUtf8(bytes)).trimmed();
}

TDateTime SecondsAttribute(const TNetscapeScanner& tag, std::string_view name)
{
    bool ok = false;
    const qint64 seconds = tag.Attribute(name).trimmed().toLongLong(&ok);
    return ok ? DateTimeFromUnixSeconds(seconds) : 0;
}

// "a,b, c" -> "a, b, c"
QString KeywordsOfTags(QByteArrayView tags)
{
    QStringList words;
    for (const QString& word : DecodedText(tags).split(QLatin1Char(','))) {
        if (!word.trimmed().isEmpty())
            words.append(word.trimmed());
    }
    return words.join(QStringLiteral(", "));
}

// Streams the scanner's tags to a sink. Every <DL> opens a level; one that follows a folder
// heading is that folder's list, any other only groups. Text is collected while a link
// title, a folder heading or a description is open, and ends at the next tag that starts
// another entry. A link is handed on only once nothing more can join it: a <DD> after it is
// its description.
class TNetscapeParser {
public:
    TNetscapeParser(const QString& name, TImportSink& sink)
        : m_name(name)
        , m_sink(sink)
    {
    }

    // The folders and links below the top level; the caller opens and closes the top.
    void Parse(TNetscapeScanner& scanner)
    {
        m_levels.push_back(true);
        while (scanner.Next()) {
            if (scanner.IsText()) {
                if (m_capture != TCapture::None)
                    m_text.append(scanner.Text().data(), size_t(scanner.Text().size()));
            } else {
                onTag(scanner);
            }
        }
        endEntry();
        addPendingFolder();
        while (m_levels.size() > 1)
            closeLevel();
        flushLink();
    }

    bool FoundEntries() const { return m_entries > 0; }

private:
    enum class TCapture { None, LinkTitle, FolderTitle, Description };

    void onTag(const TNetscapeScanner& tag)
    {
        const std::string& name = tag.TagName();
        if (tag.IsClosing()) {
            if (name == "a" || name == "h3")
                endEntry();
            else if (name == "dl")
                onListEnd();
            return;
        }
        if (name == "a")
            onLink(tag);
        else if (name == "h3")
            onFolderHeading(tag);
        else if (name == "dl")
            onListStart();
        else if (name == "dd")
            onDescription();
        else if (name == "dt" || name == "hr")
            onEntryStart();
        else if (name == "br" && m_capture == TCapture::Description)
            m_text += '\n';
    }

    void onEntryStart()
    {
        endEntry();
        addPendingFolder();
    }

    void onLink(const TNetscapeScanner& tag)
    {
        onEntryStart();
        flushLink();
        m_link = TImportedNode{};
        m_link.URL = DecodedText(tag.Attribute("href"));
        m_link.Created = SecondsAttribute(tag, "add_date");
        m_link.Visited = SecondsAttribute(tag, "last_visit");
        m_link.Modified = SecondsAttribute(tag, "last_modified");
        m_link.Keywords = KeywordsOfTags(tag.Attribute("tags"));
        startCapture(TCapture::LinkTitle);
    }

    void onFolderHeading(const TNetscapeScanner& tag)
    {
        onEntryStart();
        m_pending = TImportedNode{};
        m_pending.IsFolder = true;
        m_pending.Created = SecondsAttribute(tag, "add_date");
        m_pending.Modified = SecondsAttribute(tag, "last_modified");
        m_hasPending = true;
        startCapture(TCapture::FolderTitle);
    }

    void onDescription()
    {
        endEntry();
        m_described = m_hasPending ? &m_pending : m_hasLink ? &m_link : nullptr;
        if (m_described)
            startCapture(TCapture::Description);
    }

    void onListStart()
    {
        endEntry();
        flushLink();
        if (m_levels.size() > std::size_t(kMaxImportDepth))
            throw TooDeeplyNested(m_name);
        if (m_hasPending) {
            m_hasPending = false;
            openFolder();
            m_levels.push_back(true);
        } else {
            m_levels.push_back(false);
        }
    }

    void onListEnd()
    {
        onEntryStart();
        if (m_levels.size() > 1)
            closeLevel();
    }

    void closeLevel()
    {
        flushLink();
        const bool isFolder = m_levels.back();
        m_levels.pop_back();
        if (isFolder)
            m_sink.CloseFolder();
    }

    void startCapture(TCapture capture)
    {
        m_capture = capture;
        m_text.clear();
    }

    // Ends the title or description being collected.
    void endEntry()
    {
        const TCapture capture = m_capture;
        m_capture = TCapture::None;
        switch (capture) {
        case TCapture::LinkTitle:
            // Firefox's saved searches ("place:" queries) lead nowhere outside it.
            if (m_link.URL.startsWith(QLatin1StringView("place:")))
                break;
            m_link.Title = DecodedText(QByteArrayView(m_text.data(), qsizetype(m_text.size())));
            m_hasLink = true;
            break;
        case TCapture::FolderTitle:
            m_pending.Title = DecodedText(QByteArrayView(m_text.data(), qsizetype(m_text.size())));
            break;
        case TCapture::Description:
            m_described->Note = DecodedText(QByteArrayView(m_text.data(), qsizetype(m_text.size())));
            m_described = nullptr;
            break;
        case TCapture::None:
            break;
        }
    }

    // A folder heading without a list of its own is an empty folder.
    void addPendingFolder()
    {
        if (!m_hasPending)
            return;
        m_hasPending = false;
        flushLink();
        openFolder();
        m_sink.CloseFolder();
    }

    void openFolder()
    {
        ++m_entries;
        m_sink.OpenFolder(m_pending);
    }

    void flushLink()
    {
        if (!m_hasLink)
            return;
        m_hasLink = false;
        ++m_entries;
        m_sink.Link(m_link);
    }

    QString m_name;
    TImportSink& m_sink;
    std::vector<bool> m_levels; // per open level: a folder's list (true) or a mere group
    TCapture m_capture = TCapture::None;
    std::string m_text;
    TImportedNode m_link;
    bool m_hasLink = false;
    TImportedNode m_pending;
    bool m_hasPending = false;
    TImportedNode* m_described = nullptr;
    int m_entries = 0;
};

bool HasBookmarkFileMark(QByteArrayView text)
{
    constexpr qsizetype kHead = 1024;
    return text.first(std::min(kHead, text.size())).toByteArray().toUpper().contains("NETSCAPE-BOOKMARK-FILE");
}

// Parses the file's text (any encoding a page may have) into the sink. Throws TImportError
// when the text is neither marked as a bookmark file nor holds a folder or a link.
void ParseNetscape(const QByteArray& bytes, const QString& name, TImportSink& sink)
{
    const TPageEncoding encoding = PageEncoding(bytes, {});
    QByteArray converted;
    QByteArrayView utf8 = QByteArrayView(bytes).sliced(encoding.MarkLength);
    if (encoding.Encoding != "UTF-8") {
        converted = DecodeText(utf8.toByteArray(), encoding.Encoding).toUtf8();
        utf8 = converted;
    }
    TNetscapeScanner scanner(utf8);
    TNetscapeParser parser(name, sink);
    parser.Parse(scanner);
    if (!parser.FoundEntries() && !HasBookmarkFileMark(utf8))
        throw TImportError(name + QStringLiteral(": not a Netscape bookmark file"));
}

TImportedNode TopFolder(const QString& title)
{
    TImportedNode top;
    top.IsFolder = true;
    top.Title = title;
    return top;
}

} // namespace

TImportedNode ReadNetscapeBookmarks(const QByteArray& bytes, const QString& name)
{
    // The tree takes about four times the text in fresh heap.
    THugePageHeap heap(4 * bytes.size());
    TImportedTreeBuilder tree(&heap);
    tree.OpenFolder(TopFolder(QString()));
    ParseNetscape(bytes, name, tree);
    tree.CloseFolder();
    return tree.Take();
}

void StreamNetscapeFile(const QString& path, TImportSink& sink)
{
    const QByteArray bytes = ReadImportSourceFile(path);
    sink.OpenFolder(TopFolder(QFileInfo(path).completeBaseName()));
    ParseNetscape(bytes, path, sink);
    sink.CloseFolder();
}

TImportedNode ReadNetscapeFile(const QString& path)
{
    TImportedNode top = ReadNetscapeBookmarks(ReadImportSourceFile(path), path);
    top.Title = QFileInfo(path).completeBaseName();
    return top;
}
