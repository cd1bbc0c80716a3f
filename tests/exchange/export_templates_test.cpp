/*
 * Checks the two web page formats, which fill placeholders in a template file with a title, the
 * exported bookmark lines and a program line. TemplatesWith writes the templates for a test and
 * returns their folder, and Page passes that folder to an in-memory export and decodes the result.
 * The tests compare the markup of both pages, the numbering of folders, the treatment of addresses
 * that must not become links, and the error for an absent template. The last one installs the
 * shipped templates and exports with them.
 */
#include "exchange/export_error.h"
#include "exchange/export_fixture.h"
#include "exchange/export_run.h"
#include "exchange/export_templates.h"
#include "platform/app_paths.h"

#include "support/isolated_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace lhtest;

namespace {

const char* const kTemplate = "<title>{%TITLE%}</title>\r\n{%EXPORTLINES%}<i>{%EXPORTINFO%}</i>\r\n";

// Pass nullptr for a template that should not be written. The text is tested before the open
// because opening with WriteOnly would already create an empty file. A template left by an earlier
// call stays in place.
QString TemplatesWith(const char* plain, const char* dynamic)
{
    const QString folder = currentHome().root() + "/Templates/";
    QDir().mkpath(folder);
    for (const auto& [name, text] : {std::pair{"plain.htm", plain}, std::pair{"dynamic.htm", dynamic}}) {
        QFile file(folder + name);
        if (text && file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    return folder;
}

// The folder is set for the Netscape format too, although that page is not built from a template.
QString Page(const TMyBookmark& c, TExportFormat format, const QString& templates)
{
    TExportRequest request = FixedRequest(format);
    request.TemplatesFolder = templates;
    return QString::fromUtf8(ExportBytes(c, request));
}

} // namespace

TEST(ExportTemplates, ThePlainPageFillsTheTemplateWithEscapedMarkup)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, "A & B");
    // AddRecord returns a reference to the new record, so the note can be set in the same
    // statement.
    AddRecord(c, 3, 1, 1, "<One>", "https://a.example/?x=1&y=\"2\"").Note = "see <here> & there";
    AddRecord(c, 5, 1, 1, "{%TITLE%}", "https://b.example/").Note = " \t ";
    AddRecord(c, 7, 0, 1, "Sub");

    const QString page = Page(c, TExportFormat::WebPage, TemplatesWith(kTemplate, nullptr));
    // The bookmark titled "{%TITLE%}" comes out as "My Bookmarks", so placeholders inside exported
    // text are filled as well. Its note holds just blanks and gives no note line. The literal uses
    // "\n" and is converted before comparing, as the page ends its lines with CR LF; the blank
    // after "</p>" is part of the expected output.
    EXPECT_EQ(page.toStdString(), QString(R"(<title>My Bookmarks</title>

<p></p><p class="level0 hd">A &amp; B</p>
<p class="level0"><br>
<a href="https://a.example/?x=1&amp;y=&quot;2&quot;">&lt;One&gt;</a><br>
<font style="6pt">&nbsp;&nbsp;see &lt;here&gt; &amp; there</font><br>
<a href="https://b.example/">My Bookmarks</a><br>

<p></p><p class="level1 hd">Sub</p>
<p class="level1"><br>

</p> 

</p> 
<i>TW Linkhoard 2.4.2.0</i>
)").replace("\n", "\r\n").toStdString());
}

TEST(ExportTemplates, TheDynamicPageNumbersFoldersUniquelyAndCapsTheLevelClass)
{
    TMyBookmark c;
    qint32 parent = -1;
    // Seven nested categories with the IDs 1, 3, ... 13, each the parent of the next; -1 puts the
    // first at the top.
    for (int depth = 0; depth < 7; ++depth) {
        AddRecord(c, 1 + 2 * depth, 0, parent, "Level " + QString::number(depth));
        parent = 1 + 2 * depth;
    }
    AddRecord(c, 101, 1, 1, "Link", "https://l.example/");

    const QString page = Page(c, TExportFormat::DynamicWebPage, TemplatesWith(nullptr, "{%EXPORTLINES%}"));
    EXPECT_TRUE(page.startsWith(
        "<br><H3 id=\"folder1\" class=\"level0 hd\"><a name=\"Anchor1\"></a><a id=\"Handle1\" class=\"handle\" "
        "href=\"#Anchor1\" onClick=\"showHide(1)\">+</a> Level 0</H3><div id=\"Section1\" style=\"display: none\">\r\n"
        "<p class=\"level0\">\r\n<a href=\"https://l.example/\">Link</a><br>\r\n<br><H3 id=\"folder3\""))
        << page.toStdString();
    EXPECT_TRUE(page.contains("class=\"level5 hd\">") && page.contains("showHide(13)\">+</a> Level 6"));
    // Levels 5 and 6 share the class "level5", hence two matches. The cap applies to the class and
    // leaves the depth itself alone, so "Level 6" is still written as a folder of its own.
    EXPECT_EQ(page.count("class=\"level5 hd\""), 2);
    EXPECT_FALSE(page.contains("level6"));
    QStringList numbers;
    // Splitting at the marker leaves the number at the start of each part, up to the closing
    // quote. The first part is the text before the first section and is skipped.
    for (const QString& part : page.split("id=\"Section").mid(1))
        numbers << part.section('"', 0, 0);
    // The link comes after the sub-categories in the collection, so the counter reaches it
    // last although the page shows it first.
    EXPECT_EQ(numbers, (QStringList{"1", "3", "5", "7", "9", "11", "13"}));
    // Nested folders close from the inside out, so the page ends with the closing markup of the
    // two outermost ones.
    EXPECT_TRUE(page.endsWith("</p><p></p> \r\n</div> \r\n\r\n</p><p></p> \r\n</div> \r\n"));
}

TEST(ExportTemplates, AddressesTheOpenFilterRefusesAreTextInThePagesAndLinksInTheNetscapeFile)
{
    TMyBookmark c;
    AddRecord(c, 1, 0, -1, "Tools");
    // The leading blank is deliberate input: the address has to be recognised as a script in spite
    // of it, and the blank is kept in the output.
    AddRecord(c, 3, 1, 1, "Mark it", " javascript:alert(1)");
    AddRecord(c, 5, 1, 1, "Inline", "data:text/html,<script>x()</script>");
    AddRecord(c, 7, 1, 1, "Web", "https://w.example/");
    const QString templates = TemplatesWith("{%EXPORTLINES%}", "{%EXPORTLINES%}");
    for (const TExportFormat format : {TExportFormat::WebPage, TExportFormat::DynamicWebPage}) {
        const QString page = Page(c, format, templates);
        SCOPED_TRACE(page.toStdString());
        // A quote right after the address would mean that it ended up in an attribute. As text it
        // is followed by "</code>" instead.
        EXPECT_FALSE(page.contains("javascript:alert(1)\""));
        EXPECT_FALSE(page.contains("href=\"data:") || page.contains("href=\" javascript:"));
        EXPECT_TRUE(page.contains("<span>Mark it</span> <code> javascript:alert(1)</code><br>"));
        EXPECT_TRUE(page.contains("<span>Inline</span> <code>data:text/html,&lt;script&gt;x()&lt;/script&gt;</code>"));
        EXPECT_TRUE(page.contains("<a href=\"https://w.example/\">Web</a>"));
    }
    // Browsers import bookmarklets from the Netscape file.
    const QString netscape = Page(c, TExportFormat::Netscape, templates);
    // The address is escaped for the attribute but otherwise unchanged, blank included.
    EXPECT_TRUE(netscape.contains("<a href=\" javascript:alert(1)\""));
    EXPECT_TRUE(netscape.contains("<a href=\"data:text/html,&lt;script&gt;x()&lt;/script&gt;\""));
}

TEST(ExportTemplates, AMissingTemplateWritesNothingAndNamesTheTemplate)
{
    TMyBookmark c;
    FillSmallTree(c);
    TExportRequest request = FixedRequest(TExportFormat::DynamicWebPage);
    // This writes plain.htm, while the format asked for needs dynamic.htm.
    request.TemplatesFolder = TemplatesWith(kTemplate, nullptr);
    request.Path = currentHome().root() + "/page.html";
    try {
        RunExport(c, request);
        ADD_FAILURE() << "exported without a template";
    } catch (const TExportError& error) {
        EXPECT_TRUE(error.Message().startsWith("The template " + request.TemplatesFolder + "dynamic.htm was not found"))
            << error.what();
    }
    // The failure must come before the output file is created, so no empty page is left behind.
    EXPECT_FALSE(QFile::exists(request.Path));

    // A template without the lines placeholder loses the bookmarks but keeps the rest.
    EXPECT_EQ(Page(c, TExportFormat::WebPage, TemplatesWith("<h1>{%TITLE%}</h1> {%EXPORTINFO%}", nullptr)),
              "<h1>My Bookmarks</h1> TW Linkhoard 2.4.2.0");
}

TEST(ExportTemplates, TheShippedTemplatesAreInstalledWhenMissingAndWork)
{
    const QString shipped = ShippedResourceFolder("templates");
    ASSERT_FALSE(shipped.isEmpty());
    const QString folder = currentHome().appHome() + "/Templates/";
    // The returned list names the files that were copied in this call, so it is empty when both
    // are already there.
    EXPECT_EQ(InstallShippedTemplates(shipped, folder), (QStringList{"dynamic.htm", "plain.htm"}));
    EXPECT_TRUE(InstallShippedTemplates(shipped, folder).isEmpty()) << "files already there are kept";

    TMyBookmark c;
    FillSmallTree(c);
    const QString dynamic = Page(c, TExportFormat::DynamicWebPage, folder);
    // The folder headings in the exported lines call showHide from onClick, and the script for it
    // has to come from the template.
    EXPECT_TRUE(dynamic.contains("function showHide(n)"));
    // Classes that the exported lines refer to. A template without these styles would still be
    // filled, but the page would lose its look.
    for (const char* style : {".level0", ".level5", ".hd", ".handle"})
        EXPECT_TRUE(dynamic.contains(style)) << style;
    EXPECT_TRUE(dynamic.contains("showHide(1)\">+</a> Cat"));
    const QString plain = Page(c, TExportFormat::WebPage, folder);
    EXPECT_TRUE(plain.contains("<title>My Bookmarks</title>"));
    EXPECT_TRUE(plain.contains("<a href=\"https://site.example/\">Site</a>"));
    for (const QString& page : {plain, dynamic})
        EXPECT_FALSE(page.contains("{%")) << "every placeholder is filled";
}
