#include "store/quick_search.h"

#include "store/byte_search.h"
#include "store/my_bookmark.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {

// The same text buffer: the field was not assigned since the copy was taken.
bool SameBuffer(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// One character without accents, case folded: its compatibility decomposition without the
// combining marks (accents), then case folding (final sigma, ß). Each character is worked
// out once; texts use few distinct ones.
const QString& FoldedChar(QChar c)
{
    thread_local QHash<char16_t, QString> known;
    const auto found = known.constFind(c.unicode());
    if (found != known.cend())
        return *found;
    QString folded;
    if (c.isSurrogate()) {
        folded = c; // outside the basic plane: kept as it is
    } else if (c == u'ß' || c == u'ẞ') {
        folded = QStringLiteral("ss");
    } else {
        for (QChar part : QString(c).normalized(QString::NormalizationForm_KD)) {
            if (part.category() != QChar::Mark_NonSpacing)
                folded += part.toCaseFolded();
        }
    }
    return *known.insert(c.unicode(), folded);
}

// The code point of the UTF-8 sequence starting at `at` (0 for a cut-off one).
char32_t CodePointAt(const char* text, qsizetype length, qsizetype at)
{
    const auto byte = [text](qsizetype i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || at + extra >= length)
        return 0;
    char32_t code = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
        code = (code << 6) | (byte(at + i) & 0x3F);
    return code;
}

bool IsWordCode(char32_t code)
{
    return QChar::isLetterOrNumber(code) || QChar::isMark(code);
}

} // namespace

QString FoldForSearch(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80)
            folded += QChar(unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit);
        else
            folded += FoldedChar(c);
    }
    return folded;
}

TQuickSearchIndex::TQuickSearchIndex(TQuickSearchOptions options)
    : m_options(options)
{
}

QStringList TQuickSearchIndex::WordsOf(const QString& text) const
{
    const QString words = m_options.ExactCase ? text : FoldForSearch(text);
    return words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

bool TQuickSearchIndex::isCurrent(const TEntry& entry, const TMyBookmarkItem& item) const
{
    return entry.Item == &item && entry.Segment >= 0 && SameBuffer(entry.Title, item.Title)
        && SameBuffer(entry.URL, item.URL) && SameBuffer(entry.Note, item.Note)
        && SameBuffer(entry.Keywords, item.Keywords);
}

void TQuickSearchIndex::rebuild(TEntry& entry, const TMyBookmarkItem& item, int position)
{
    entry.Item = &item;
    entry.Title = item.Title;
    entry.URL = item.URL;
    entry.Note = item.Note;
    entry.Keywords = item.Keywords;
    // Fields are joined by a line break, which no word holds, so no match spans two fields
    // (nor two records).
    QString text;
    for (const auto& [wanted, field] : {std::pair{m_options.InTitle, &item.Title}, std::pair{m_options.InURL, &item.URL},
                                        std::pair{m_options.InNote, &item.Note},
                                        std::pair{m_options.InKeywords, &item.Keywords}}) {
        if (wanted && !field->isEmpty())
            text += *field + QLatin1Char('\n');
    }
    const QByteArray bytes = (m_options.ExactCase ? text : FoldForSearch(text)).toUtf8();
    if (entry.Segment >= 0) {
        TSegment& old = m_segments[size_t(entry.Segment)];
        old.Live = false;
        m_deadBytes += old.Length + 1;
    }
    entry.Segment = qsizetype(m_segments.size());
    m_segments.push_back({m_text.size(), qint32(bytes.size()), qint32(position), true, true});
    m_text += bytes;
    m_text += '\n';
}

void TQuickSearchIndex::realign(const TMyBookmark& bookmarks)
{
    // Records were added, deleted or reordered: keep the texts of those still there.
    const int count = bookmarks.Count();
    QHash<const TMyBookmarkItem*, TEntry> kept;
    kept.reserve(qsizetype(m_entries.size()));
    for (TEntry& entry : m_entries)
        kept.insert(entry.Item, std::move(entry));
    m_entries.assign(size_t(count), TEntry());
    for (int i = 0; i < count; ++i) {
        const auto found = kept.find(&bookmarks.Items(i));
        if (found != kept.end())
            m_entries[size_t(i)] = std::move(*found);
        else
            m_entries[size_t(i)].Item = &bookmarks.Items(i);
    }
    compact();
}

void TQuickSearchIndex::compact()
{
    // The live texts again in one block, in collection order.
    QByteArray text;
    text.reserve(m_text.size() - m_deadBytes);
    std::vector<TSegment> segments;
    segments.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        TEntry& entry = m_entries[i];
        if (entry.Segment < 0)
            continue;
        const TSegment& old = m_segments[size_t(entry.Segment)];
        entry.Segment = qsizetype(segments.size());
        segments.push_back({text.size(), old.Length, int(i), true, old.Listed});
        text.append(m_text.constData() + old.Offset, old.Length + 1);
    }
    m_text = std::move(text);
    m_segments = std::move(segments);
    m_deadBytes = 0;
}

void TQuickSearchIndex::Update(const TMyBookmark& bookmarks)
{
    const TMyBookmark::TChangeStamp stamp = bookmarks.ChangeStamp();
    if (stamp.Collection == m_seenCollection && stamp.Changes == m_seenChanges)
        return;
    const int count = bookmarks.Count();
    bool aligned = int(m_entries.size()) == count;
    for (int i = 0; aligned && i < count; ++i)
        aligned = m_entries[size_t(i)].Item == &bookmarks.Items(i);
    if (!aligned)
        realign(bookmarks);
    m_ids.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const TMyBookmarkItem& item = bookmarks.Items(i);
        m_ids[size_t(i)] = item.ID;
        TEntry& entry = m_entries[size_t(i)];
        const bool listed = item.RootType == 1 && !item.Deleted;
        if (listed && !isCurrent(entry, item))
            rebuild(entry, item, i);
        if (entry.Segment >= 0)
            m_segments[size_t(entry.Segment)].Listed = listed;
    }
    if (m_deadBytes > m_text.size() / 2)
        compact();
    m_seenCollection = stamp.Collection;
    m_seenChanges = stamp.Changes;
}

bool TQuickSearchIndex::standsWhole(const char* text, qsizetype length, qsizetype at, qsizetype size) const
{
    if (at > 0) {
        qsizetype start = at - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        if (IsWordCode(CodePointAt(text, length, start)))
            return false;
    }
    return at + size >= length || !IsWordCode(CodePointAt(text, length, at + size));
}

bool TQuickSearchIndex::holdsWord(const char* text, qsizetype length, const QByteArray& word) const
{
    for (qsizetype at = FindBytes(text, length, 0, word.constData(), word.size()); at >= 0;
         at = FindBytes(text, length, at + 1, word.constData(), word.size())) {
        if (!m_options.WholeWords || standsWhole(text, length, at, word.size()))
            return true;
    }
    return false;
}

QList<int> TQuickSearchIndex::Find(const TMyBookmark& bookmarks, const QString& text)
{
    QList<QByteArray> words;
    for (const QString& word : WordsOf(text))
        words.append(word.toUtf8());
    QList<int> found;
    if (words.isEmpty())
        return found;
    Update(bookmarks);
    // One pass over all texts for the longest word (the fewest hits); the other words are
    // looked for in the texts it hit.
    std::sort(words.begin(), words.end(), [](const QByteArray& a, const QByteArray& b) { return a.size() > b.size(); });
    const QByteArray& longest = words.first();
    const char* all = m_text.constData();
    const qsizetype total = m_text.size();
    const qsizetype size = longest.size();
    const auto next = [&](qsizetype from) { return FindBytes(all, total, from, longest.constData(), size); };
    // Hits come in the block's order, and so do the segments: a cursor finds each hit's.
    auto segment = m_segments.cbegin();
    const auto segmentsEnd = m_segments.cend();
    for (qsizetype at = next(0); at >= 0;) {
        while (std::next(segment) != segmentsEnd && std::next(segment)->Offset <= at)
            ++segment;
        const char* own = all + segment->Offset;
        const qsizetype ownEnd = segment->Offset + segment->Length;
        // A replaced text, or a record no longer listed, is passed over whole.
        if (!segment->Live || !segment->Listed) {
            at = next(ownEnd);
            continue;
        }
        if (m_options.WholeWords && !standsWhole(own, segment->Length, at - segment->Offset, size)) {
            at = next(at + 1);
            continue;
        }
        if (std::all_of(words.cbegin() + 1, words.cend(),
                        [&](const QByteArray& word) { return holdsWord(own, segment->Length, word); }))
            found.append(segment->Position);
        // The record is decided: on to the next one.
        at = next(ownEnd);
    }
    // In collection order; texts made again since the last compaction stand at the end.
    if (!std::is_sorted(found.cbegin(), found.cend()))
        std::sort(found.begin(), found.end());
    return found;
}

QList<qint32> TQuickSearchIndex::FindIDs(const TMyBookmark& bookmarks, const QString& text)
{
    const QList<int> positions = Find(bookmarks, text);
    QList<qint32> ids;
    ids.reserve(positions.size());
    for (int position : positions)
        ids.append(m_ids[size_t(position)]);
    return ids;
}
