#include "exchange/netscape_reader.h"

#include "exchange/html_entities.h"
#include "exchange/import_dates.h"
#include "exchange/import_error.h"
#include "exchange/import_source_file.h"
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

// Builds the tree from the scanner's tags. Every <DL> opens a level; one that follows a
// folder heading is that folder's list, any other only groups. Text is collected while a
// link title, a folder heading or a description is open, and ends at the next tag that
// starts another entry.
class TNetscapeTreeBuilder {
public:
    TNetscapeTreeBuilder(const QString& name, THugePageHeap& heap)
        : m_name(name)
        , m_heap(heap)
    {
    }

    TImportedNode Build(TNetscapeScanner& scanner)
    {
        TImportedNode top;
        top.IsFolder = true;
        pushLevel(std::move(top), true);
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
        return std::move(m_levels.front().Node);
    }

    bool FoundEntries() const { return m_entries > 0; }

private:
    enum class TCapture { None, LinkTitle, FolderTitle, Description };

    struct TLevel {
        TImportedNode Node;
        bool IsFolder;
        std::size_t Folder;  // the level whose folder takes this level's entries
    };

    void pushLevel(TImportedNode&& node, bool isFolder)
    {
        // Far beyond any real file; deeper trees would exhaust the stack of the walks over them.
        constexpr std::size_t kDeepest = 1000;
        const std::size_t index = m_levels.size();
        if (index > kDeepest)
            throw TImportError(m_name + QStringLiteral(": lists nested more than 1000 deep"));
        m_levels.push_back({std::move(node), isFolder, isFolder || index == 0 ? index : m_levels.back().Folder});
    }

    TImportedNode& currentFolder() { return m_levels[m_levels.back().Folder].Node; }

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
        m_described = m_hasPending ? &m_pending : m_lastLink;
        if (m_described)
            startCapture(TCapture::Description);
    }

    void onListStart()
    {
        endEntry();
        if (m_hasPending) {
            pushLevel(std::move(m_pending), true);
            m_hasPending = false;
        } else {
            pushLevel(TImportedNode{}, false);
        }
        m_lastLink = nullptr;
    }

    void onListEnd()
    {
        onEntryStart();
        if (m_levels.size() > 1)
            closeLevel();
    }

    void closeLevel()
    {
        TLevel level = std::move(m_levels.back());
        m_levels.pop_back();
        if (level.IsFolder)
            addChild(std::move(level.Node));
        m_lastLink = nullptr;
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
            addChild(std::move(m_link));
            m_lastLink = &currentFolder().Children.back();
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
        addChild(std::move(m_pending));
    }

    void addChild(TImportedNode&& node)
    {
        constexpr int kAdviseEvery = 1024;
        if (++m_entries % kAdviseEvery == 0)
            m_heap.Advise();
        m_lastLink = nullptr;
        currentFolder().Children.push_back(std::move(node));
    }

    QString m_name;
    THugePageHeap& m_heap;
    std::vector<TLevel> m_levels;
    TCapture m_capture = TCapture::None;
    std::string m_text;
    TImportedNode m_link;
    TImportedNode m_pending;
    bool m_hasPending = false;
    TImportedNode* m_lastLink = nullptr;
    TImportedNode* m_described = nullptr;
    int m_entries = 0;
};

bool HasBookmarkFileMark(QByteArrayView text)
{
    constexpr qsizetype kHead = 1024;
    return text.first(std::min(kHead, text.size())).toByteArray().toUpper().contains("NETSCAPE-BOOKMARK-FILE");
}

} // namespace

TImportedNode ReadNetscapeBookmarks(const QByteArray& bytes, const QString& name)
{
    const TPageEncoding encoding = PageEncoding(bytes, {});
    QByteArray converted;
    QByteArrayView utf8 = QByteArrayView(bytes).sliced(encoding.MarkLength);
    if (encoding.Encoding != "UTF-8") {
        converted = DecodeText(utf8.toByteArray(), encoding.Encoding).toUtf8();
        utf8 = converted;
    }
    TNetscapeScanner scanner(utf8);
    // The tree takes about four times the text in fresh heap.
    THugePageHeap heap(4 * utf8.size());
    TNetscapeTreeBuilder builder(name, heap);
    TImportedNode top = builder.Build(scanner);
    if (!builder.FoundEntries() && !HasBookmarkFileMark(utf8))
        throw TImportError(name + QStringLiteral(": not a Netscape bookmark file"));
    return top;
}

TImportedNode ReadNetscapeFile(const QString& path)
{
    TImportedNode top = ReadNetscapeBookmarks(ReadImportSourceFile(path), path);
    top.Title = QFileInfo(path).completeBaseName();
    return top;
}
