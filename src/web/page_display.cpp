/*
 * Supplies the choices for showing a page (zoom, text size, encoding) and builds the scripts that
 * apply zoom and encoding inside it. Zoom choices are linked by position: entry i of ScaleEntries
 * stands for ScaleFactor(i). The tables are static, so the pointers handed out stay valid and the
 * caller must not free them.
 */
#include "web/page_display.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

constexpr double kFactors[] = {0.1, 0.25, 0.5, 0.75, 1.0, 2.0, 5.0, 10.0};

constexpr TTextSize kTextSizes[] = {
    {"Largest", 4, 24}, {"Large", 3, 19}, {"Medium", 2, 16}, {"Small", 1, 13}, {"Smallest", 0, 11},
};

} // namespace

QStringList ScaleEntries()
{
    QStringList entries;
    // Rounded rather than cut, so that a product just below a whole number still shows the right
    // percentage.
    for (double factor : kFactors)
        entries << QString::number(qRound(factor * 100)) + QLatin1Char('%');
    return entries;
}

double ScaleFactor(int index)
{
    // An index outside the table, such as -1 for no selection, means normal size.
    if (index < 0 || index >= int(std::size(kFactors)))
        return 1.0;
    return kFactors[index];
}

QString ZoomScript(double factor)
{
    // The factor is one of ours, never page or user text.
    return QStringLiteral("(function(){ if (!document.body) throw new Error('The page has no body.');"
                          " document.body.style.zoom = '%1'; return String(document.body.style.zoom); })()")
        .arg(factor);
}

const TTextSize* TextSizes(int* count)
{
    *count = int(std::size(kTextSizes));
    return kTextSizes;
}

int TextSizePixels(int tag)
{
    // Tags out of range take the nearest end: 7 is held at 4 and gives 24 pixels, -1 is held at 0
    // and gives 11.
    const int held = std::clamp(tag, 0, 4);
    for (const TTextSize& size : kTextSizes) {
        if (size.Tag == held)
            return size.FontPixels;
    }
    return 16;
}

const TBrowserEncoding* BrowserEncodings(int* count)
{
    static constexpr TBrowserEncoding kEncodings[] = {
        {"Automatic", ""},
        {"Central European (ISO)", "iso-8859-2"},
        {"Western European (ISO)", "iso-8859-1"},
        {"Unicode (UTF-8)", "utf-8"},
        {"Arabic (Windows)", "windows-1256"},
        {"Baltic (Windows)", "windows-1257"},
        {"Chinese Simplified (GB2312)", "gb2312"},
        {"Chinese Traditional (Big5)", "big5"},
        {"Greek (Windows)", "windows-1253"},
        {"Korean (ISO)", "iso-2022-kr"},
        {"Thai (Windows)", "windows-874"},
        {"Turkish (Windows)", "windows-1254"},
    };
    *count = int(std::size(kEncodings));
    return kEncodings;
}

QString ReadInEncodingScript(const QString& name)
{
    // The name comes from our own list; it is still passed as a quoted script string.
    QString quoted = name;
    // Quotes, backslashes, brackets and blanks are removed, so the name cannot end the script
    // string it is put into.
    quoted.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.:-]")));
    // Loads the page again with a synchronous request, decoded in the given charset, and writes
    // the text over the document. A page that names a charset in its header or in a meta tag
    // within the first 1024 characters is left as it is. The result begins with "declared:" or
    // "failed:", or is "decoded".
    return QStringLiteral(
               "(function (name) {"
               " try {"
               "  if (!/^https?:$/.test(location.protocol)) return 'failed:' + location.protocol;"
               "  var request = new XMLHttpRequest();"
               "  request.open('GET', location.href, false);"
               "  request.overrideMimeType('text/html; charset=' + name);"
               "  request.send();"
               "  var text = request.responseText;"
               "  var type = request.getResponseHeader('Content-Type') || '';"
               "  if (/charset\\s*=/i.test(type) || /<meta[^>]+charset/i.test(text.slice(0, 1024)))"
               "   return 'declared:' + document.characterSet;"
               "  document.open(); document.write(text); document.close();"
               "  return 'decoded';"
               " } catch (e) { return 'failed:' + e.message; }"
               "})('%1')")
        .arg(quoted);
}
