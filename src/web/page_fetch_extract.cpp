#include "web/page_fetch_extract.h"

#include "system/page_scanners.h"
#include "web/html_parser.h"

TPageExtract TPageExtract::FromPage(const QString& page)
{
    TPageExtract extract;
    extract.Title = ExtractPageTitle(page);
    extract.Keywords = ExtractMetaKeywords(page);
    extract.Description = ExtractMetaDescription(page);
    extract.IconLink = ExtractIconLink(page);
    if (page.trimmed().isEmpty())
        return extract;
    THTMLParser parser;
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
