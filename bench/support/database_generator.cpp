/*
 * Builds the categories first and the bookmarks second, because each bookmark draws its parent
 * from the category ids collected in the first pass. One seeded generator feeds every random
 * choice, the helpers' included, so adding, removing or moving a draw changes the data drawn after
 * it.
 */
#include "support/database_generator.h"

#include "store/my_bookmark.h"

#include <QRandomGenerator>
#include <QStringList>

#include <vector>

namespace {

const QStringList kWords = {
    "news",    "Über",     "recipes", "Привет",   "travel", "東京",    "music",   "café",
    "linux",   "garden",   "Straße",  "science",  "games",  "español", "finance", "ωμέγα",
    "history", "Kraków",   "photo",   "naïve",    "code",   "北京",    "sports",  "weather",
    "books",   "Ångström", "health",  "education", "maps",  "日本語",  "film",    "kitchen",
};

const QStringList kHosts = {
    "example.com", "news.example.org", "blog.example.net", "wiki.example.de",
    "shop.example.co.uk", "docs.example.io", "forum.example.ru", "video.example.jp",
};

QString Words(QRandomGenerator& random, int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(kWords[random.bounded(int(kWords.size()))]);
    return words.join(' ');
}

TDateTime RandomDate(QRandomGenerator& random)
{
    // 2000-01-01 .. 2024-12-31, at any even second.
    const int day = 36526 + random.bounded(9131);
    // The time is drawn in steps of two seconds: 21600 gives 43200 / 86400 = 0.5, noon. The
    // largest draw, 43199, stops two seconds short of the next day.
    return day + random.bounded(43200) * 2 / 86400.0;
}

} // namespace

// Needs at least one category when bookmarks are wanted, and a MaxDepth of 2 or more when there
// are over 20 categories.
void TDatabaseGenerator::Fill(TMyBookmark& bookmarks, const TShape& shape)
{
    QRandomGenerator random(shape.Seed);
    std::vector<qint32> categoryIds;
    std::vector<int> depths;
    categoryIds.reserve(size_t(shape.Categories));
    for (int i = 0; i < shape.Categories; ++i) {
        TMyBookmarkItem& item = bookmarks.Add();
        item.ID = bookmarks.NextID();
        item.RootType = 0;
        int depth = 1;
        // The first 20 are top-level without a draw, so the others have parents to choose from;
        // about a tenth of those join the top level too.
        if (i < 20 || random.bounded(10) == 0) {
            item.RootID = -1;
        } else {
            int parent;
            // Redraws until the parent may still have children. Top-level categories have depth 1,
            // so with a MaxDepth of 2 or more the loop can end. With 6, a parent at depth 5 gets a
            // child at depth 6, which is then refused as a parent.
            do {
                parent = random.bounded(int(categoryIds.size()));
            } while (depths[size_t(parent)] >= shape.MaxDepth);
            item.RootID = categoryIds[size_t(parent)];
            depth = depths[size_t(parent)] + 1;
        }
        item.Title = Words(random, 1 + random.bounded(3));
        item.IconFile = QString::number(random.bounded(12));
        item.Created = item.Modified = item.Visited = item.VisitedAgo = RandomDate(random);
        item.vsStyle = QStringLiteral("000");
        item.CanOpen = true;
        item.SiteStatus = -1;
        // Stored only once the parent is chosen, so a category cannot draw itself and no cycle
        // arises. Both vectors grow together and share one index.
        categoryIds.push_back(item.ID);
        depths.push_back(depth);
    }

    for (int i = 0; i < shape.Bookmarks; ++i) {
        TMyBookmarkItem& item = bookmarks.Add();
        item.ID = bookmarks.NextID();
        item.RootType = 1;
        item.RootID = categoryIds[size_t(random.bounded(int(categoryIds.size())))];
        item.Created = RandomDate(random);
        // Keeps Created <= Modified <= Visited: 40000.5 can become at most 40099.5 and then
        // 40198.5. VisitedAgo lies up to 29 days before Visited and may precede Modified.
        item.Modified = item.Created + random.bounded(100);
        item.Visited = item.Modified + random.bounded(100);
        item.VisitedAgo = item.Visited - random.bounded(30);
        item.Title = Words(random, 2 + random.bounded(6));
        // The running number at the end makes every address distinct, though hosts and words
        // repeat.
        item.URL = QStringLiteral("https://%1/%2/page-%3.html")
                       .arg(kHosts[random.bounded(int(kHosts.size()))])
                       .arg(kWords[random.bounded(int(kWords.size()))].toLower())
                       .arg(i);
        if (random.bounded(3) == 0)
            item.Note = Words(random, 5) + QStringLiteral("\r\n") + Words(random, 8)
                + QStringLiteral("\r\n") + Words(random, 3);
        if (random.bounded(2) == 0)
            item.Keywords = Words(random, 3);
        item.Description = Words(random, 6 + random.bounded(12));
        if (random.bounded(20) == 0) {
            item.Login = QStringLiteral("user%1").arg(i);
            item.Password = QStringLiteral("pw-%1").arg(random.generate(), 0, 16);
        }
        item.Browser = QStringLiteral("0");
        item.Rating = random.bounded(6);
        item.Visits = random.bounded(500);
        item.SiteStatus = random.bounded(10) == 0 ? 404 : 200;
        item.vsStyle = random.bounded(50) == 0 ? QStringLiteral("100") : QStringLiteral("000");
        item.vsColor = random.bounded(40) == 0 ? 0x0000ff : 0;
        item.CanOpen = true;
        item.HotSite = random.bounded(30) == 0;
        item.UseProxy = true;
        item.Size = 2000 + random.bounded(200000);
        // Stays positive: the smallest result is 2000 - 999 = 1001.
        item.SizeAgo = item.Size - random.bounded(1000);
    }
}
