#include "store/quick_search.h"

#include "store/my_bookmark.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The same text buffer: the field was not assigned since the copy was taken.
bool SameBuffer(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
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
    return entry.Item == &item && SameBuffer(entry.Title, item.Title) && SameBuffer(entry.URL, item.URL)
        && SameBuffer(entry.Note, item.Note) && SameBuffer(entry.Keywords, item.Keywords);
}

void TQuickSearchIndex::rebuild(TEntry& entry, const TMyBookmarkItem& item) const
{
    entry.Item = &item;
    entry.Title = item.Title;
    entry.URL = item.URL;
    entry.Note = item.Note;
    entry.Keywords = item.Keywords;
    // Fields are joined by a line break, which no word holds, so no match spans two fields.
    QString text;
    for (const auto& [wanted, field] : {std::pair{m_options.InTitle, &item.Title}, std::pair{m_options.InURL, &item.URL},
                                        std::pair{m_options.InNote, &item.Note},
                                        std::pair{m_options.InKeywords, &item.Keywords}}) {
        if (wanted && !field->isEmpty())
            text += *field + QLatin1Char('\n');
    }
    entry.Text = m_options.ExactCase ? text : FoldForSearch(text);
}

void TQuickSearchIndex::Update(const TMyBookmark& bookmarks)
{
    const int count = bookmarks.Count();
    bool aligned = int(m_entries.size()) == count;
    for (int i = 0; aligned && i < count; ++i)
        aligned = m_entries[size_t(i)].Item == &bookmarks.Items(i);
    if (!aligned) {
        // Records were added, deleted or reordered: keep the texts of those still there.
        QHash<const TMyBookmarkItem*, TEntry> kept;
        kept.reserve(qsizetype(m_entries.size()));
        for (TEntry& entry : m_entries)
            kept.insert(entry.Item, std::move(entry));
        m_entries.assign(size_t(count), TEntry());
        for (int i = 0; i < count; ++i) {
            const auto found = kept.find(&bookmarks.Items(i));
            if (found != kept.end())
                m_entries[size_t(i)] = std::move(*found);
        }
    }
    for (int i = 0; i < count; ++i) {
        const TMyBookmarkItem& item = bookmarks.Items(i);
        TEntry& entry = m_entries[size_t(i)];
        if (item.RootType != 1)
            entry.Item = &item; // holds its place; only bookmarks are searched
        else if (!isCurrent(entry, item))
            rebuild(entry, item);
    }
}

bool TQuickSearchIndex::holdsWord(const QString& text, const QString& word) const
{
    if (!m_options.WholeWords)
        return text.contains(word);
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !IsWordChar(text.at(at - 1))) && (end == text.size() || !IsWordChar(text.at(end))))
            return true;
    }
    return false;
}

QList<int> TQuickSearchIndex::Find(const TMyBookmark& bookmarks, const QString& text)
{
    const QStringList words = WordsOf(text);
    QList<int> found;
    if (words.isEmpty())
        return found;
    Update(bookmarks);
    for (int i = 0; i < int(m_entries.size()); ++i) {
        const TMyBookmarkItem& item = bookmarks.Items(i);
        if (item.RootType != 1 || item.Deleted)
            continue;
        const QString& searchText = m_entries[size_t(i)].Text;
        if (std::all_of(words.cbegin(), words.cend(), [&](const QString& w) { return holdsWord(searchText, w); }))
            found.append(i);
    }
    return found;
}
