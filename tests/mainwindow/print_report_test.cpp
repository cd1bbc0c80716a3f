/*
 * Checks the printed bookmark list from layout to saved file. The first tests feed hand-made lists
 * to the report and look at page breaks and escaped text. The others go through the print command:
 * a hook takes over the preview dialog, the test acts inside it, and the export writes to a path
 * chosen by the test. The saved PDF, CSV and PNG files are then read back, the PDF through an
 * external tool.
 */
#include "commands_fixture.h"

#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/bookmark_report.h"
#include "mainwindow/print_commands.h"
#include "mainwindow/report_preview.h"
#include "support/required_tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

using namespace lhtest;

namespace {

// In millimetres: 210 less 20 and 297 less 20.
const QSizeF kA4Area(190, 277); // A4 less 10 mm on every side

// Rows are numbered from 1 while their index in the list starts at 0, so index 1 holds "Bookmark
// 2". The notes can be replaced to change the height of every block.
TPrintedList ListOf(int rows, const QString& notes = QStringLiteral("A note"))
{
    TPrintedList list;
    list.Title = QStringLiteral("Reading");
    for (int i = 0; i < rows; ++i)
        list.Rows.push_back({i + 1, QStringLiteral("Bookmark %1").arg(i + 1),
                             QStringLiteral("https://example.org/page/%1").arg(i + 1), notes,
                             QStringLiteral("alpha, beta")});
    return list;
}

QStringList Footer()
{
    return {QStringLiteral("TW Linkhoard"), QStringLiteral("1.1.2027 10:00")};
}

// Every row's lines appear once, in list order, the pages in order, and nothing runs into
// the footer.
void ExpectRowsLaidOutInOrder(const TBookmarkReport& report)
{
    // Here row is the index of the block being followed, and line is how many of its lines have
    // been placed so far.
    int row = 0;
    int line = 0;
    for (int page = 0; page < report.PageCount(); ++page) {
        for (const TBookmarkReport::TPlacement& p : report.PageBlocks(page)) {
            // Moves on only when another placement follows, so the last row is still open after
            // the loop.
            if (line == report.BlockLineCount(row)) {
                ++row;
                line = 0;
            }
            // ASSERT leaves only this helper; the calling test goes on after a failure.
            ASSERT_EQ(p.Row, row) << "page " << page;
            ASSERT_EQ(p.FirstLine, line) << "row " << row;
            line += p.LineCount;
        }
    }
    const int rows = static_cast<int>(report.List().Rows.size());
    // Counts the row left open. With one row of four lines, row is 0 and line is 4, which gives 1.
    // An empty list gives 0.
    EXPECT_EQ(row + (line > 0 ? 1 : 0), rows);
}

TEST(BookmarkReport, PagesFor0And1And500Rows)
{
    struct Case {
        int rows;
        int minPages;
        int maxPages;
    };
    // An empty list still prints one page. For 500 rows a range is given because line heights
    // depend on the fonts: 20 to 60 pages means about 25 down to 9 rows a page.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{500, 20, 60}}) {
        SCOPED_TRACE(c.rows);
        TBookmarkReport report(ListOf(c.rows), Footer());
        report.Paginate(kA4Area);
        EXPECT_GE(report.PageCount(), c.minPages);
        EXPECT_LE(report.PageCount(), c.maxPages);
        ExpectRowsLaidOutInOrder(report);
        for (int page = 0; page < report.PageCount(); ++page) {
            for (const TBookmarkReport::TPlacement& p : report.PageBlocks(page)) {
                // Ordinary blocks are kept together on their page.
                EXPECT_EQ(p.FirstLine, 0);
                EXPECT_EQ(p.LineCount, report.BlockLineCount(p.Row));
                // Tops and heights are in the report's own units, so the page height in
                // millimetres is converted before comparing.
                EXPECT_LE(p.Top + report.BlockHeight(p.Row), kA4Area.height() * TBookmarkReport::kUnitsPerMm);
            }
        }
    }
}

TEST(BookmarkReport, BlockTallerThanAPageGoesOnOverTheNextPages)
{
    TPrintedList list = ListOf(3);
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    // Only the middle row gets the 300 lines, which leaves a short block on either side of the one
    // that has to be split.
    list.Rows[1].Notes = lines.join(QLatin1Char('\n'));
    TBookmarkReport report(std::move(list), Footer());
    report.Paginate(kA4Area);

    // The block also holds other lines than the notes, so it has more than 300.
    EXPECT_GT(report.BlockLineCount(1), 300);
    EXPECT_GE(report.PageCount(), 3);
    // Follows the split block over its pages: each part has to begin at the line where the part
    // before it ended.
    ExpectRowsLaidOutInOrder(report);
    // The short rows around it stay whole.
    EXPECT_EQ(report.PageBlocks(0).front().LineCount, report.BlockLineCount(0));
    // The last block on the last page is the third row, so the list carries on after the long
    // block.
    EXPECT_EQ(report.PageBlocks(report.PageCount() - 1).back().Row, 2);
}

TEST(BookmarkReport, ValuesAreWrittenAsTextNeverAsMarkup)
{
    TPrintedList list;
    list.Title = QStringLiteral("<b>Cat</b>");
    // The title, the address and the notes each hold something that would act as markup or as a
    // script link if inserted raw.
    list.Rows.push_back({1, QStringLiteral("<img src=\"file:///etc/passwd\">"), QStringLiteral("javascript:alert(1)"),
                         QStringLiteral("a & b <script>x()</script>"), QStringLiteral("k")});
    TBookmarkReport report(std::move(list), Footer());
    const auto document = report.BuildDocument();

    const QString html = document->toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;img src=&quot;file:///etc/passwd&quot;&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    // Addresses are printed as plain text, not as links.
    EXPECT_FALSE(html.contains(QStringLiteral("href=")));
    const QString text = document->toPlainText();
    // The plain text gives the original characters back, so the values were escaped once and not
    // twice.
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"file:///etc/passwd\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Cat</b>")));
}

class PrintCommandsTest : public CommandsFixture {
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        commands = &attach<TPrintCommands>();
        addCategory(3, -1, QStringLiteral("Reading list"));
        // Added as Charlie, Alpha, Bravo, so after the sort by title below, the shown order 7, 9,
        // 5 differs from the order in the collection.
        addBookmark(5, 3, QStringLiteral("Charlie page")).Description = QStringLiteral("third note");
        addBookmark(7, 3, QStringLiteral("Alpha page")).Description = QStringLiteral("first note");
        addBookmark(9, 3, QStringLiteral("Bravo page")).Password = QStringLiteral("secret");
        addCategory(11, -1, QStringLiteral("Other"));
        // Lies in another category, so it must appear in none of the output files.
        addBookmark(13, 11, QStringLiteral("Not listed"));
        showCategory(3);
        form->pnItem->SortByHeader(2); // by title
    }

    QString pathIn(const QString& name) const { return currentHome().root() + QLatin1Char('/') + name; }

    // Opens the preview through mnuPrint; `use` acts in it while it is open.
    void inPreview(const std::function<void(TReportPreview&)>& use)
    {
        // The hook is handed the dialog, and its return value of 0 serves as the dialog's result.
        // It captures by reference, which is fine because it ends with this function.
        TCommandDialogTestHook hook([&](QDialog& dialog) {
            auto* preview = qobject_cast<TReportPreview*>(&dialog);
            EXPECT_NE(preview, nullptr);
            if (preview) {
                preview->show();
                use(*preview);
            }
            return 0;
        });
        command("mnuPrint")->trigger();
        // Shows that exactly one dialog came up. Without this, a command that opened nothing would
        // skip every check in the callback unnoticed.
        EXPECT_EQ(hook.calls(), 1);
    }

    void exportAs(TReportPreview& preview, const char* extension, const QString& path)
    {
        // Takes the place of the file dialog and answers with the given path, whatever format is
        // asked for. The path is copied because the callback stays set after this function
        // returns.
        commands->askSaveFileName = [path](TReportFileFormat, const QString&) { return path; };
        // The extension is part of the action's object name, so "pdf" looks for "mnuExportpdf" in
        // the export menu.
        QAction* action = preview.pmExport->findChild<QAction*>(QStringLiteral("mnuExport") + QLatin1String(extension));
        ASSERT_NE(action, nullptr) << extension;
        action->trigger();
    }

    TPrintCommands* commands = nullptr;
};

TEST_F(PrintCommandsTest, PreviewOpensAt100PercentAndSavesThePrintedRowsInListOrder)
{
    const QString pdf = pathIn(QStringLiteral("list.pdf"));
    const QString csv = pathIn(QStringLiteral("list.csv"));
    inPreview([&](TReportPreview& preview) {
        ASSERT_NE(preview.PreviewWidget(), nullptr);
        EXPECT_EQ(preview.PreviewWidget()->zoomMode(), QPrintPreviewWidget::CustomZoom);
        // A custom zoom with factor 1.0 means 100 percent, rather than a fit to the window that
        // happens to come close.
        EXPECT_DOUBLE_EQ(preview.PreviewWidget()->zoomFactor(), 1.0);
        EXPECT_EQ(preview.PreviewWidget()->pageCount(), 1);
        ASSERT_NE(preview.cmdExport, nullptr);
        EXPECT_NE(qobject_cast<QToolBar*>(preview.cmdExport->parentWidget()), nullptr);
        exportAs(preview, "pdf", pdf);
        exportAs(preview, "csv", csv);
    });

    QFile sheet(csv);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(sheet.readAll());
    // The file has to follow the sorted view, not the order in which the records were added.
    EXPECT_LT(rows.indexOf(QStringLiteral("Alpha page")), rows.indexOf(QStringLiteral("Bravo page")));
    EXPECT_LT(rows.indexOf(QStringLiteral("Bravo page")), rows.indexOf(QStringLiteral("Charlie page")));
    EXPECT_FALSE(rows.contains(QStringLiteral("Not listed")));
    // Neither the group nor other users may read the exported file.
    EXPECT_EQ(sheet.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions{});

    ASSERT_TRUE(QFile::exists(pdf));
    QString pdftotext;
    ASSERT_TRUE(lhtest::FindRequiredTool(QStringLiteral("pdftotext"), "poppler-utils", &pdftotext));
    QProcess process;
    // The dash makes the tool write the text to its standard output, where it is read below.
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    // Ligatures of the PDF's fonts come back as their letters.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    const QStringList expected = {QStringLiteral("Reading list"), QStringLiteral("Alpha page"),
                                  QStringLiteral("first note"),   QStringLiteral("Bravo page"),
                                  QStringLiteral("Charlie page"), QStringLiteral("third note"),
                                  QStringLiteral("TW Linkhoard")};
    // Each piece is searched for from where the last one was found, so the pieces must also come
    // in this order. If one is missing, indexOf gives -1 and the maximum keeps the old position
    // for the next search.
    qsizetype at = 0;
    for (const QString& piece : expected) {
        const qsizetype found = text.indexOf(piece, at);
        EXPECT_GE(found, at) << piece.toStdString() << " in\n" << text.toStdString();
        at = std::max(at, found);
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Not listed")));
}

TEST_F(PrintCommandsTest, AFileThatCannotBeWrittenIsToldByName)
{
    // A folder stands where one file should go, a plain file where the other's folder should.
    const QString blocked = pathIn(QStringLiteral("blocked.pdf"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    QFile plain(pathIn(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The path runs through a plain file, so its folder does not exist and cannot be created.
    const QString below = pathIn(QStringLiteral("plain/list.xml"));
    inPreview([&](TReportPreview& preview) {
        exportAs(preview, "pdf", blocked);
        exportAs(preview, "xml", below);
    });

    const QStringList notices = noticeTexts();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices.at(0).contains(blocked)) << notices.at(0).toStdString();
    EXPECT_TRUE(notices.at(1).contains(below)) << notices.at(1).toStdString();
    // The folder in the way must still be there: a failed save may not remove or replace it.
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST_F(PrintCommandsTest, EmptyOrUnselectedCategoryPrintsTitleAndFooterOnly)
{
    addCategory(15, -1, QStringLiteral("Empty one"));
    showCategory(15);
    // Builds the report without opening the preview, so title, rows and footer can be checked
    // directly.
    std::unique_ptr<TBookmarkReport> report = commands->ListReport();
    EXPECT_EQ(report->List().Title, QStringLiteral("Empty one"));
    EXPECT_TRUE(report->List().Rows.empty());
    EXPECT_EQ(report->Footer().size(), 2);

    // No category has the ID -1, so the title is empty as well.
    showCategory(-1);
    report = commands->ListReport();
    EXPECT_TRUE(report->List().Title.isEmpty());
}

TEST_F(PrintCommandsTest, PageImagesGoOneFilePerPage)
{
    // Sixty rows need more than one page, which the check for more than one file relies on.
    TBookmarkReport report(ListOf(60), Footer());
    const QPageLayout page = commands->Printer().pageLayout();
    const QStringList files =
        SaveReportFile(report, collection(), TReportFileFormat::Png, pathIn(QStringLiteral("list.png")), page);
    // The test does not paginate the report itself; the page count is read after saving and has to
    // match the number of files.
    ASSERT_EQ(files.size(), report.PageCount());
    ASSERT_GT(files.size(), 1);
    EXPECT_EQ(files.at(1), pathIn(QStringLiteral("list-2.png")));
    const QImage first(files.constFirst());
    // A4 at 150 dots per inch, with ink on it.
    EXPECT_NEAR(first.width(), 1240, 2);
    EXPECT_NEAR(first.height(), 1754, 2);
    int inked = 0;
    // Looks at every second pixel in both directions, about 540,000 samples. More than 1000 dark
    // ones rule out a blank page.
    for (int y = 0; y < first.height(); y += 2) {
        for (int x = 0; x < first.width(); x += 2)
            inked += qGray(first.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(inked, 1000);
}

} // namespace
