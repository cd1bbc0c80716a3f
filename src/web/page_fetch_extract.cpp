#include "web/page_fetch_extract.h"

#include "system/page_scanners.h"
#include "web/html_parser.h"
#include "web/page_decoding.h"

TPageExtract TPageExtract::FromPage(const QString& page, const std::atomic<bool>* stop)
{
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    TPageExtract extract;
    // Each scanner is one pass over the page; the parser looks at the flag as it goes.
    extract.Title = ExtractPageTitle(page);
    if (stopped())
        return extract;
    extract.Keywords = ExtractMetaKeywords(page);
    if (stopped())
        return extract;
    extract.Description = ExtractMetaDescription(page);
    if (stopped())
        return extract;
    extract.IconLink = ExtractIconLink(page);
    if (stopped() || page.trimmed().isEmpty())
        return extract;
    THTMLParser parser;
    parser.SetStopFlag(stop);
    parser.SetHTMLText(page);
    parser.Execute();
    const TParsed& parsed = parser.Parsed();
    extract.Hyperlinks = parsed.Hyperlinks;
    extract.HTTPLinks = parsed.HTTPlinks;
    extract.EMails = parsed.EMails;
    extract.Images = parsed.Images;
    extract.Local = parsed.HTML.Local;
    return extract;
}

void TPageExtract::FindFieldBytes(const QByteArray& pageBytes, const QByteArray& encoding)
{
    if (encoding.startsWith("UTF-16")) {
        // Not ASCII-compatible: its text is read losslessly, so the text gives the bytes back.
        TitleBytes = EncodeText(Title, encoding);
        KeywordsBytes = EncodeText(Keywords, encoding);
        DescriptionBytes = EncodeText(Description, encoding);
        return;
    }
    // Read one byte per character, the scanners see the same tags (they look for ASCII only)
    // and cut out the same fields, byte for byte.
    const QString bytesAsText = QString::fromLatin1(pageBytes);
    TitleBytes = ExtractPageTitle(bytesAsText).toLatin1();
    KeywordsBytes = ExtractMetaKeywords(bytesAsText).toLatin1();
    DescriptionBytes = ExtractMetaDescription(bytesAsText).toLatin1();
}
