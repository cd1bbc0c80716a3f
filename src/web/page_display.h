#pragma once

#include <QString>
#include <QStringList>

// The browser panel's zoom list: the page body's CSS zoom, which reaches further (10 % to
// 1000 %) than the engine's own zoom factor.
QStringList ScaleEntries();           // "10%" ... "1000%"
inline constexpr int kDefaultScaleIndex = 4;  // "100%"
// The zoom of an entry; 1 for an index outside the list.
double ScaleFactor(int index);
// A script that sets the body's zoom and gives back the zoom now in effect (a text).
QString ZoomScript(double factor);

// The text-size entries, largest first, and the default font size in pixels each stands for.
struct TTextSize {
    const char* Caption;
    int Tag;
    int FontPixels;
};
const TTextSize* TextSizes(int* count);
inline constexpr int kDefaultTextSizeTag = 2;  // "Medium"
// The font size for a tag, held within the range of tags.
int TextSizePixels(int tag);

// The character-set entries: caption and the encoding name the engine is given ("" for
// "Automatic": the page's own declaration or the engine's guess).
struct TBrowserEncoding {
    const char* Caption;
    const char* Name;
};
const TBrowserEncoding* BrowserEncodings(int* count);

// A script that reads the page in the named set when the page declares none: it fetches the
// page again and writes it back decoded in that set (the engine's own guess would otherwise
// win over the chosen default). It gives back "declared:<set>" for a page that names its own
// set (left as it is), "decoded" when the page was written back, "failed:<reason>" otherwise.
QString ReadInEncodingScript(const QString& name);
