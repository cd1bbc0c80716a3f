#pragma once

#include "exchange/printed_list.h"

#include <QSizeF>
#include <QStringList>

#include <memory>
#include <vector>

class QImage;
class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QTextDocument;
class QTextLayout;

// The printed bookmark list: a title band on the first page, one numbered block per row
// (title, address, notes, keywords, each in its own font and colour) and a footer on every
// page. Blocks stay whole on a page; only a block taller than a whole page is split between
// its lines. Lengths are in hundredths of a millimetre, so the pages break the same way
// on the preview, a printer, a PDF file and page images.
class TBookmarkReport {
public:
    static constexpr double kUnitsPerMm = 100.0;

    // Where a block (or a piece of a split one) stands on its page.
    struct TPlacement {
        int Row = 0;
        int FirstLine = 0;  // of the block's lines, all fields counted together
        int LineCount = 0;
        double Top = 0;     // below the top of the printable area
    };

    // footer: the lines centred at the foot of every page.
    TBookmarkReport(TPrintedList list, QStringList footer);
    ~TBookmarkReport();
    TBookmarkReport(const TBookmarkReport&) = delete;
    TBookmarkReport& operator=(const TBookmarkReport&) = delete;

    const TPrintedList& List() const { return m_list; }
    const QStringList& Footer() const { return m_footer; }

    // Lays the pages out for a printable area of this size (millimetres); nothing is redone
    // for the size of the last call.
    void Paginate(const QSizeF& areaMm);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    const std::vector<TPlacement>& PageBlocks(int page) const { return m_pages.at(static_cast<std::size_t>(page)); }
    // The height of a row's block with all its lines (hundredths of a millimetre).
    double BlockHeight(int row) const;
    int BlockLineCount(int row) const;

    // Paints one page; the painter's origin is the top-left corner of the printable area
    // and dotsPerMm the device's resolution.
    void PaintPage(QPainter& painter, int page, double dotsPerMm) const;
    // Paints the pages from..to (1-based, 0 for the last page) onto a printer or PDF
    // writer, laid out for its page. False when the device could not be painted on.
    bool PrintTo(QPagedPaintDevice& device, int fromPage = 1, int toPage = 0);
    // One page (0-based) as a white image of the whole sheet at this resolution.
    QImage PageImage(int page, const QPageLayout& layout, int dotsPerInch);
    // The report as a flowing document (for the HTML, ODF and plain-text files).
    std::unique_ptr<QTextDocument> BuildDocument() const;

private:
    struct TBlock;
    struct TBlockLine;

    void layoutBlocks(double width);
    void paintBlockPiece(QPainter& painter, const TPlacement& placement) const;
    void paintTitle(QPainter& painter) const;
    void paintFooter(QPainter& painter, int page) const;

    TPrintedList m_list;
    QStringList m_footer;
    QSizeF m_area;       // in units; empty until paginated
    double m_titleHeight = 0;
    double m_footerHeight = 0;
    std::vector<std::unique_ptr<TBlock>> m_blocks;
    std::vector<std::vector<TPlacement>> m_pages;
};
