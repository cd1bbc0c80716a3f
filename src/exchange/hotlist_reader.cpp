#include "exchange/hotlist_reader.h"

#include "exchange/import_error.h"
#include "exchange/import_source_file.h"
#include "platform/code_page.h"
#include "settings/my_strings.h"
#include "store/utf8_check.h"
#include "system/text_helpers.h"
#include "web/page_decoding.h"

#include <vector>

namespace {

// Reads the lines of a hotlist with one running position. An item's attribute lines run
// from its marker to the next empty line; a folder's items follow until its "-".
class THotlistParser {
public:
    explicit THotlistParser(const QString& name)
        : m_name(name)
    {
        TImportedNode top;
        top.IsFolder = true;
        top.Title = QStringLiteral("Opera HotList");
        m_folders.push_back(std::move(top));
    }

    void Line(const QString& line)
    {
        if (m_attributes) {
            if (line.isEmpty())
                endAttributes();
            else
                applyAttribute(line);
        } else if (line == u"#FOLDER") {
            // The top folder is the file, not a level of nesting.
            if (m_folders.size() > std::size_t(kMaxImportDepth))
                throw TooDeeplyNested(m_name);
            m_folders.push_back(newItem(true));
            m_attributes = &m_folders.back();
        } else if (line == u"#URL") {
            m_link = newItem(false);
            m_attributes = &m_link;
        } else if (line == u"-" && m_folders.size() > 1) {
            // The top folder is the file itself: a stray "-" at the outermost level cannot close it.
            closeFolder();
        }
    }

    TImportedNode Finish()
    {
        endAttributes();
        while (m_folders.size() > 1)
            closeFolder();
        return std::move(m_folders.front());
    }

private:
    static TImportedNode newItem(bool folder)
    {
        TImportedNode item;
        item.IsFolder = folder;
        item.Title = QStringLiteral("undefined");
        item.Browser = QStringLiteral("0");
        return item;
    }

    void applyAttribute(const QString& line)
    {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return;
        const QStringView name = QStringView(line).left(equals);
        const QString value = line.mid(equals + 1);
        if (name == u"NAME")
            m_attributes->Title = value;
        else if (name == u"URL")
            m_attributes->URL = value;
        else if (name == u"DESCRIPTION")
            m_attributes->Note = value;
    }

    void endAttributes()
    {
        if (m_attributes == &m_link)
            m_folders.back().Children.push_back(std::move(m_link));
        m_attributes = nullptr;
    }

    void closeFolder()
    {
        TImportedNode folder = std::move(m_folders.back());
        m_folders.pop_back();
        m_folders.back().Children.push_back(std::move(folder));
    }

    QString m_name;
    // The open folders, the top one first; the last one receives the items read.
    std::vector<TImportedNode> m_folders;
    TImportedNode m_link;
    // The item whose attribute lines are being read, or none.
    TImportedNode* m_attributes = nullptr;
};

} // namespace

QString DecodeHotlistText(const QByteArray& bytes)
{
    if (const TPageEncoding marked = ByteOrderMark(bytes); marked.MarkLength > 0)
        return DecodeText(bytes.mid(marked.MarkLength), marked.Encoding);
    if (IsValidUtf8(bytes.constData(), bytes.size()))
        return QString::fromUtf8(bytes);
    return FromSystemCodePage(bytes);
}

TImportedNode ParseHotlist(const QByteArray& bytes, const QString& name)
{
    THotlistParser parser(name);
    for (QString line : SplitTextLines(DecodeHotlistText(bytes))) {
        line.remove(u'\t');
        parser.Line(TrimBlanks(line));
    }
    return parser.Finish();
}

TImportedNode ReadHotlist(const QString& path)
{
    const QByteArray bytes = ReadImportSourceFile(path);
    if (bytes.isEmpty())
        throw TImportError(FormatText(StringsText("%s: is empty, it holds no hotlist"), path));
    return ParseHotlist(bytes, path);
}
