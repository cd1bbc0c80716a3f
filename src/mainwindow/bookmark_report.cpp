/*
 * Measures a list of bookmark rows in hundredths of a millimetre, spreads it over pages and paints
 * them. Paginate turns each row into a block of text lines, then fills m_pages with placements
 * that refer to m_blocks by row and line number. Painting works from these stored results, so
 * Paginate has to come first; PrintTo and PageImage call it themselves, then pass pages to
 * PaintPage, which scales units to device dots. BuildDocument stands apart and reads the rows and
 * footer directly.
 */
#include "mainwindow/bookmark_report.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <array>

namespace {

constexpr double kUnits = TBookmarkReport::kUnitsPerMm;
constexpr double kNumberWidth = 12.0 * kUnits;  // the left column with the running number
constexpr double kFieldGap = 0.6 * kUnits;
constexpr double kBlockGap = 2.5 * kUnits;
constexpr double kTitleGap = 4.0 * kUnits;     // below the title band's line
constexpr double kFooterGap = 3.0 * kUnits;    // between the last block and the footer
constexpr double kRuleWidth = 0.2 * kUnits;
constexpr int kFieldCount = 4;

const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGrey(0x80, 0x80, 0x80);

// The style of one field, found by the same index that FieldText takes, so the order of the table
// below has to match the cases there.
struct TFieldStyle {
    bool Bold;
    bool Italic;
    bool Underline;
    QColor Color;
};

// Title, address, notes, keywords.
const std::array<TFieldStyle, kFieldCount> kFieldStyles = {{
    {true, false, false, Qt::black},
    {false, false, true, kNavy},
    {false, true, false, kGreen},
    {false, true, false, kPurple},
}};

// Sized in report units, unhinted, so that text measures the same on every device.
QFont ReportFont(double points, bool bold = false, bool italic = false, bool underline = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // A point is 1/72 inch, so 11 points give 11 * 25.4 / 72 * 100 = 388 units. The size is set in
    // pixels because PaintPage scales the painter; a point size would bring in the device's own
    // resolution as well.
    font.setPixelSize(qRound(points * 25.4 / 72.0 * kUnits));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont FieldFont(int field)
{
    const TFieldStyle& style = kFieldStyles[static_cast<std::size_t>(field)];
    return ReportFont(11, style.Bold, style.Italic, style.Underline);
}

// Line breaks of any kind become breaks inside the one paragraph of a layout.
QString LayoutText(QString text)
{
    // The pair has to go first, or a carriage return with its line feed would end up as two
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// Breaks the text into lines of the width (long addresses anywhere); returns its height.
double LayOut(QTextLayout& layout, double width, Qt::Alignment alignment = Qt::AlignLeft)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    double height = 0;
    layout.beginLayout();
    // A line needs its width before its height is known, and it stands below the sum of the
    // heights before it. Empty text still yields one line, which is how an empty title or address
    // keeps its room.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

QString FieldText(const TPrintedRow& row, int field)
{
    switch (field) {
    case 0: return row.Title;
    case 1: return row.URL;
    case 2: return row.Notes;
    default: return row.Keywords;
    }
}

QPen Rule(const QColor& color, Qt::PenStyle style)
{
    QPen pen(color, kRuleWidth, style);
    // A flat cap ends the rule exactly at its end points; the default square cap would reach
    // beyond them.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

double LineHeight(const QFont& font)
{
    QTextLayout layout(QStringLiteral("0"), font);
    return LayOut(layout, 1e6);
}

} // namespace

// One line of a block, whichever field it belongs to. Field and Line lead back to the text to
// draw, while Top and Height let Paginate split the block without going through the layouts.
struct TBookmarkReport::TBlockLine {
    int Field = 0;
    int Line = 0;   // in that field's layout
    double Top = 0; // below the top of the block
    double Height = 0;
};

// One measured row. Lines strings the lines of its fields together from top to bottom, and the
// FirstLine and LineCount of a placement count in it. Fields keeps the layouts alive for painting.
struct TBookmarkReport::TBlock {
    std::array<std::unique_ptr<QTextLayout>, kFieldCount> Fields; // empty notes and keywords have none
    std::vector<TBlockLine> Lines;
    double Height = 0; // with the gap below
};

TBookmarkReport::TBookmarkReport(TPrintedList list, QStringList footer)
    : m_list(std::move(list))
    , m_footer(std::move(footer))
{
}

// Defined here because deleting the elements of m_blocks needs the full TBlock, which the header
// only declares.
TBookmarkReport::~TBookmarkReport() = default;

void TBookmarkReport::layoutBlocks(double width)
{
    m_blocks.clear();
    m_blocks.reserve(m_list.Rows.size());
    for (const TPrintedRow& row : m_list.Rows) {
        auto block = std::make_unique<TBlock>();
        double y = 0;
        for (int field = 0; field < kFieldCount; ++field) {
            const QString text = FieldText(row, field);
            // Title and address keep their place even when empty; empty notes and keywords
            // take no room.
            if (field >= 2 && text.trimmed().isEmpty())
                continue;
            auto layout = std::make_unique<QTextLayout>(LayoutText(text), FieldFont(field));
            const double height = LayOut(*layout, width);
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                block->Lines.push_back({field, i, y + line.y(), line.height()});
            }
            // The title gets a double gap, 120 units, to hold the dotted rule that paintBlockPiece
            // draws 48 units below it. A title 450 units high thus puts the address at 570.
            y += height + (field == 0 ? 2 * kFieldGap : kFieldGap);
            block->Fields[static_cast<std::size_t>(field)] = std::move(layout);
        }
        block->Height = y + kBlockGap;
        m_blocks.push_back(std::move(block));
    }
}

void TBookmarkReport::Paginate(const QSizeF& areaMm)
{
    const QSizeF area = areaMm * kUnits;
    // m_pages is empty only before the first call, since each layout makes at least one page. A
    // new area replaces blocks and pages, so references taken from PageBlocks earlier no longer
    // hold.
    if (!m_pages.empty() && area == m_area)
        return;
    m_area = area;
    // An area 190 mm wide leaves 19000 - 1200 = 17800 units for the text. The lower limit of 10 mm
    // keeps the width positive on a very narrow area.
    const double textWidth = std::max(area.width() - kNumberWidth, 10 * kUnits);
    layoutBlocks(textWidth);

    QTextLayout title(LayoutText(m_list.Title), ReportFont(13, true));
    // Text, font, width and gaps have to agree with paintTitle, or the first block would not start
    // where the title band ends.
    m_titleHeight = LayOut(title, area.width(), Qt::AlignHCenter) + kFieldGap + kTitleGap;
    // One line more than the footer holds, for the page number: two footer lines take 60 units and
    // three line heights.
    m_footerHeight = kFieldGap + (m_footer.size() + 1) * LineHeight(ReportFont(11));
    const double bottom = std::max(area.height() - m_footerHeight - kFooterGap, 10 * kUnits);

    // Even a list without rows gets one page, for the title and footer; PrintTo relies on this for
    // a valid range to clamp to.
    m_pages.assign(1, {});
    double y = m_titleHeight;
    const auto newPage = [&] {
        m_pages.emplace_back();
        y = 0;
    };
    for (std::size_t row = 0; row < m_blocks.size(); ++row) {
        const TBlock& block = *m_blocks[row];
        const int rowNumber = static_cast<int>(row);
        // The gap below a block may run past the bottom, as nothing is drawn in it.
        const double need = block.Height - kBlockGap;
        // A page that holds no block yet is not left behind, or it would stay without one; a block
        // that does not fit there goes on to the split below.
        if (y + need > bottom && !m_pages.back().empty())
            newPage();
        if (y + need <= bottom) {
            m_pages.back().push_back({rowNumber, 0, static_cast<int>(block.Lines.size()), y});
            y += block.Height;
            continue;
        }
        // Taller than a whole page: the block goes on line by line.
        const int lineCount = static_cast<int>(block.Lines.size());
        int first = 0;
        while (first < lineCount) {
            // Taken off each line's Top, so that the piece starts at y and not at its depth inside
            // the block.
            const double offset = block.Lines[static_cast<std::size_t>(first)].Top;
            int count = 0;
            while (first + count < lineCount) {
                const TBlockLine& line = block.Lines[static_cast<std::size_t>(first + count)];
                // Testing count puts at least one line on a page, so a line taller than the page
                // cannot stall the loop. With bottom at 1000, y at 0 and adjoining lines of 400,
                // two lines end at 800; the third would end at 1200 and opens the next page.
                if (y + line.Top + line.Height - offset > bottom && count > 0)
                    break;
                ++count;
            }
            m_pages.back().push_back({rowNumber, first, count, y});
            first += count;
            const TBlockLine& last = block.Lines[static_cast<std::size_t>(first - 1)];
            y += last.Top + last.Height - offset;
            if (first < lineCount)
                newPage();
        }
        y += kBlockGap;
    }
}

// Needs a layout from Paginate; at() throws std::out_of_range for a row that has no block.
double TBookmarkReport::BlockHeight(int row) const
{
    return m_blocks.at(static_cast<std::size_t>(row))->Height - kBlockGap;
}

int TBookmarkReport::BlockLineCount(int row) const
{
    return static_cast<int>(m_blocks.at(static_cast<std::size_t>(row))->Lines.size());
}

void TBookmarkReport::paintTitle(QPainter& painter) const
{
    QTextLayout title(LayoutText(m_list.Title), ReportFont(13, true));
    const double height = LayOut(title, m_area.width(), Qt::AlignHCenter);
    painter.setPen(Qt::black);
    title.draw(&painter, QPointF(0, 0));
    const double ruleY = height + kFieldGap;
    painter.setPen(Rule(kGrey, Qt::SolidLine));
    painter.drawLine(QPointF(0, ruleY), QPointF(m_area.width(), ruleY));
}

void TBookmarkReport::paintBlockPiece(QPainter& painter, const TPlacement& placement) const
{
    const TBlock& block = *m_blocks.at(static_cast<std::size_t>(placement.Row));
    // Only the piece with the block's first line shows the row number, so a block continued on the
    // next page does not repeat it.
    if (placement.FirstLine == 0) {
        painter.setFont(ReportFont(11));
        painter.setPen(kMaroon);
        painter.drawText(QRectF(0, placement.Top, kNumberWidth, LineHeight(ReportFont(11))),
                         Qt::AlignLeft | Qt::AlignTop, QString::number(placement.Row + 1));
    }
    const double offset = block.Lines[static_cast<std::size_t>(placement.FirstLine)].Top;
    for (int i = placement.FirstLine; i < placement.FirstLine + placement.LineCount; ++i) {
        const TBlockLine& line = block.Lines[static_cast<std::size_t>(i)];
        const QTextLayout& layout = *block.Fields[static_cast<std::size_t>(line.Field)];
        const double top = placement.Top + line.Top - offset;
        painter.setPen(kFieldStyles[static_cast<std::size_t>(line.Field)].Color);
        // Drawing a line adds its own position within the layout to the given point, so that y is
        // taken off first and top alone decides where the line lands.
        layout.lineAt(line.Line).draw(&painter, QPointF(kNumberWidth, top - layout.lineAt(line.Line).y()));
        // The dotted rule closes the title.
        if (line.Field == 0 && line.Line == layout.lineCount() - 1) {
            const double ruleY = top + line.Height + kFieldGap * 0.8;
            painter.setPen(Rule(kSilver, Qt::DotLine));
            painter.drawLine(QPointF(kNumberWidth, ruleY), QPointF(m_area.width(), ruleY));
        }
    }
}

void TBookmarkReport::paintFooter(QPainter& painter, int page) const
{
    const double top = m_area.height() - m_footerHeight;
    painter.setPen(Rule(kGrey, Qt::DotLine));
    painter.drawLine(QPointF(0, top), QPointF(m_area.width(), top));
    const QFont font = ReportFont(11);
    const double lineHeight = LineHeight(font);
    painter.setFont(font);
    painter.setPen(kGrey);
    double y = top + kFieldGap;
    for (const QString& text : m_footer) {
        painter.drawText(QRectF(0, y, m_area.width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, text);
        y += lineHeight;
    }
    painter.drawText(QRectF(0, y, m_area.width(), lineHeight), Qt::AlignRight | Qt::AlignTop,
                     QString::number(page + 1));
}

void TBookmarkReport::PaintPage(QPainter& painter, int page, double dotsPerMm) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here one painter unit is a hundredth of a millimetre: 300 dots per inch are about 11.81
    // dots per millimetre, a factor of about 0.118. The restore below gives the caller its own
    // scale back.
    painter.scale(dotsPerMm / kUnits, dotsPerMm / kUnits);
    if (page == 0)
        paintTitle(painter);
    for (const TPlacement& placement : PageBlocks(page))
        paintBlockPiece(painter, placement);
    paintFooter(painter, page);
    painter.restore();
}

bool TBookmarkReport::PrintTo(QPagedPaintDevice& device, int fromPage, int toPage)
{
    Paginate(device.pageLayout().paintRect(QPageLayout::Millimeter).size());
    const int first = std::clamp(fromPage, 1, PageCount());
    // The end never falls before the start: with 8 pages, a range from 5 to 3 prints page 5 alone.
    const int last = toPage <= 0 ? PageCount() : std::clamp(toPage, first, PageCount());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int page = first; page <= last; ++page) {
        // Beginning to paint already opens the first page, so a new one is requested only between
        // pages.
        if (page > first)
            device.newPage();
        PaintPage(painter, page - 1, dotsPerMm);
    }
    return painter.end();
}

QImage TBookmarkReport::PageImage(int page, const QPageLayout& layout, int dotsPerInch)
{
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    Paginate(area.size());
    const double dotsPerMm = dotsPerInch / 25.4;
    // The size covers the sheet with its margins: A4 at 150 dots per inch gives 1240 by 1754 dots.
    QImage image(qRound(paper.width() * dotsPerMm), qRound(paper.height() * dotsPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the origin to the printable area, as PaintPage expects. The distance is in dots
    // because the scaling comes only afterwards.
    painter.translate(area.left() * dotsPerMm, area.top() * dotsPerMm);
    PaintPage(painter, page, dotsPerMm);
    return image;
}

// Follows the field order and styles of the painted pages, but sets fonts in points because no
// scaled painter is involved. It works without Paginate, and the caller owns the result.
std::unique_ptr<QTextDocument> TBookmarkReport::BuildDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setMetaInformation(QTextDocument::DocumentTitle, m_list.Title);
    QTextCursor cursor(document.get());
    const auto format = [](double points, const QColor& color, bool bold = false, bool italic = false,
                           bool underline = false) {
        QTextCharFormat chars;
        chars.setFontFamilies({QStringLiteral("Arial"), QStringLiteral("sans-serif")});
        chars.setFontPointSize(points);
        chars.setForeground(color);
        chars.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        chars.setFontItalic(italic);
        chars.setFontUnderline(underline);
        return chars;
    };
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat plain;
    QTextBlockFormat spaced;
    spaced.setTopMargin(10);

    // Every value goes in as text, never as markup.
    cursor.setBlockFormat(centred);
    cursor.insertText(m_list.Title, format(13, Qt::black, true));
    for (std::size_t i = 0; i < m_list.Rows.size(); ++i) {
        const TPrintedRow& row = m_list.Rows[i];
        // Each new paragraph is given its format, so the rows do not take over the centring of the
        // title.
        cursor.insertBlock(spaced);
        cursor.insertText(QString::number(i + 1) + QStringLiteral(". "), format(11, kMaroon));
        cursor.insertText(row.Title, format(11, Qt::black, true));
        for (int field = 1; field < kFieldCount; ++field) {
            const QString text = FieldText(row, field);
            // The same rule as in layoutBlocks: an empty address still gets its paragraph.
            if (field >= 2 && text.trimmed().isEmpty())
                continue;
            const TFieldStyle& style = kFieldStyles[static_cast<std::size_t>(field)];
            cursor.insertBlock(plain);
            cursor.insertText(text, format(11, style.Color, style.Bold, style.Italic, style.Underline));
        }
    }
    QTextBlockFormat footerStart = centred;
    footerStart.setTopMargin(20);
    for (int i = 0; i < m_footer.size(); ++i) {
        cursor.insertBlock(i == 0 ? footerStart : centred);
        cursor.insertText(m_footer[i], format(11, kGrey));
    }
    return document;
}
