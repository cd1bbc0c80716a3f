#include "web/html_attribute.h"
#include "web/html_parser.h"

#include <gtest/gtest.h>

namespace {

// Every non-empty list of a run as "Name=[entry|entry]", in a fixed order, plus the links
// handed to OnFoundHyperlink.
QString Describe(const TParsed& parsed, const QStringList& hyperlinkEvents)
{
    QStringList parts;
    const auto add = [&](const char* name, const QStringList& list) {
        if (!list.isEmpty())
            parts << QString::fromLatin1(name) + QStringLiteral("=[") + list.join(u'|') + u']';
    };
    const std::pair<const char*, const TLocalRemote*> groups[] = {
        {"HTML", &parsed.HTML},   {"Image", &parsed.Image},     {"Media", &parsed.Media},
        {"Java", &parsed.Java},   {"ActiveX", &parsed.ActiveX}, {"ASP", &parsed.ASP},
        {"PHP", &parsed.PHP},     {"PERL", &parsed.PERL},
    };
    for (const auto& [name, group] : groups) {
        add((std::string(name) + ".Local").c_str(), group->Local);
        add((std::string(name) + ".Remote").c_str(), group->Remote);
    }
    add("Hyperlinks", parsed.Hyperlinks);
    add("Images", parsed.Images);
    add("EMails", parsed.EMails);
    add("HTTPlinks", parsed.HTTPlinks);
    add("FTPlinks", parsed.FTPlinks);
    add("Locallinks", parsed.Locallinks);
    add("FramePages", parsed.FramePages);
    add("OnFoundHyperlink", hyperlinkEvents);
    return parts.join(QStringLiteral("; "));
}

QString Parse(const QString& page)
{
    THTMLParser parser;
    QStringList events;
    parser.OnFoundHyperlink = [&](THTMLParser&, const QString& link) { events << link; };
    parser.SetHTMLText(page);
    parser.Execute();
    return Describe(parser.Parsed(), events);
}

} // namespace

TEST(HTMLParserLinks, AnchorsAreSortedByKindAndFileGroup)
{
    struct Case {
        const char* page;
        const char* lists;
    };
    const Case cases[] = {
        {R"(<a href="page.html">)", "HTML.Local=[page.html]; Hyperlinks=[page.html]; Locallinks=[page.html]"},
        {R"(<a href="http://host/x.htm">)",
         "HTML.Remote=[http://host/x.htm]; Hyperlinks=[http://host/x.htm]; HTTPlinks=[http://host/x.htm]"},
        // Only "HTTP://" counts as remote, and https is no http link.
        {R"(<a href="https://host/x.html">)",
         "HTML.Local=[https://host/x.html]; Hyperlinks=[https://host/x.html]; OnFoundHyperlink=[https://host/x.html]"},
        {R"(<A HREF="HTTP://Host/Pic.JPG">)",
         "Image.Remote=[HTTP://Host/Pic.JPG]; Hyperlinks=[HTTP://Host/Pic.JPG]; HTTPlinks=[HTTP://Host/Pic.JPG]"},
        {R"(<a href="mailto:me@host.org">)", "Hyperlinks=[mailto:me@host.org]; EMails=[me@host.org]"},
        {R"(<a href="ftp://host/pub/file.zip">)", "Hyperlinks=[ftp://host/pub/file.zip]; FTPlinks=[ftp://host/pub/file.zip]"},
        // Named and bare anchors still add an (empty) link.
        {R"(<a name="top">)", "Hyperlinks=[]; Locallinks=[]"},
        {"<A>", "Hyperlinks=[]; Locallinks=[]"},
        // An unquoted value keeps the blank that ends it.
        {"<a href=x.html target=_top>", "HTML.Local=[x.html ]; Hyperlinks=[x.html ]; Locallinks=[x.html ]"},
        {R"(<a href="song.mp3">)", "Media.Local=[song.mp3]; Hyperlinks=[song.mp3]; Locallinks=[song.mp3]"},
        {R"(<a href="applet.class">)", "Java.Local=[applet.class]; Hyperlinks=[applet.class]; Locallinks=[applet.class]"},
        {R"(<a href="http://h/setup.cab">)",
         "ActiveX.Remote=[http://h/setup.cab]; Hyperlinks=[http://h/setup.cab]; HTTPlinks=[http://h/setup.cab]"},
        {R"(<a href="default.asp">)", "ASP.Local=[default.asp]; Hyperlinks=[default.asp]; Locallinks=[default.asp]"},
        {R"(<a href="index.php3">)", "PHP.Local=[index.php3]; Hyperlinks=[index.php3]; Locallinks=[index.php3]"},
        // The query is cut off the file part, so the extension is the script's.
        {R"(<a href="cgi-bin/run.cgi?x=1">)",
         "PERL.Local=[cgi-bin/run.cgi?x=1]; Hyperlinks=[cgi-bin/run.cgi?x=1]; Locallinks=[cgi-bin/run.cgi?x=1]"},
        // ...unless the query holds a "/": then its tail is taken for the file.
        {R"(<a href="page.php?dir=a/b.html">)",
         "HTML.Local=[page.php?dir=a/b.html]; Hyperlinks=[page.php?dir=a/b.html]; Locallinks=[page.php?dir=a/b.html]"},
        // A host without a path is taken for a file ".com"; a folder has no file: no group.
        {R"(<a href="http://www.host.com">)", "Hyperlinks=[http://www.host.com]; HTTPlinks=[http://www.host.com]"},
        {R"(<a href="http://host/dir">)", "Hyperlinks=[http://host/dir]; HTTPlinks=[http://host/dir]"},
        // An extension with a backslash after its dot is none.
        {R"(<a href="dir.v2\readme">)", R"(Hyperlinks=[dir.v2\readme]; Locallinks=[dir.v2\readme])"},
        // Pictures shown and frames loaded are lists of their own.
        {R"(<img src="a.gif">)", "Images=[a.gif]"},
        {R"(<frame name="top" src="top.html">)", "FramePages=[top.html]"},
        {R"(<iframe src="x.html">)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(QString::fromUtf8(c.page)), QString::fromUtf8(c.lists)) << c.page;
}

TEST(HTMLParserLinks, EntriesKeepDocumentOrderAndDuplicates)
{
    EXPECT_EQ(Parse(R"(<a href="b.htm"><img src="i.png"><a href="a.htm"><a href="b.htm">)"),
              "HTML.Local=[b.htm|a.htm|b.htm]; Hyperlinks=[b.htm|a.htm|b.htm]; Images=[i.png]; "
              "Locallinks=[b.htm|a.htm|b.htm]");
}

TEST(HTMLParserLinks, AttributeLookup)
{
    struct Case {
        const char* tag;
        const char* name;
        const char* attribute;
        const char* value;
    };
    const Case cases[] = {
        {R"(a href="x.htm")", "href", R"(href="x.htm")", "x.htm"},
        {R"(a HREF="two words.htm" id=1)", "href", R"(HREF="two words.htm" )", "two words.htm"},
        {"a href=x.html target=_top", "href", "href=x.html ", "x.html "},
        {"a href='x.htm' id=1", "href", "href='x.htm' ", "'x.htm' "},
        {R"(a href="open)", "href", R"(href="open)", "open"},
        {R"(img alt="x" src=a.gif)", "src", "src=a.gif", "a.gif"},
        {"a name=top", "href", "", ""},
        {"a href", "href", "href", ""},
        // The name is found anywhere, even inside another attribute: the real one is missed.
        {"a class=nohref href=y.htm", "href", "href ", ""},
        // Blanks around "=" end the attribute before its value.
        {R"(a href = "x.htm")", "href", "href ", ""},
    };
    for (const Case& c : cases) {
        const QString tag = QString::fromUtf8(c.tag);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(GetAttribute(tag, name), QString::fromUtf8(c.attribute)) << c.tag;
        EXPECT_EQ(GetAttributeValue(tag, name), QString::fromUtf8(c.value)) << c.tag;
    }
}
