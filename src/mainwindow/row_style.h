#pragma once

#include <QColor>
#include <QFont>

struct TNodeData;

// Painting decisions for a node of either view, kept apart from the views so they can be
// checked without a window.

// A mark colour of a record (0x00BBGGRR, red in the lowest byte) as a Qt colour.
QColor ColorFromMark(qint32 vsColor);

// The colour and style marks: a non-zero colour becomes the text colour (invalid colour
// otherwise); a style text of three or more characters adds bold, underline and italic for
// "1" at positions 1, 2 and 3.
struct TMarkStyle {
    QColor color;
    bool bold = false;
    bool underline = false;
    bool italic = false;

    // The base font with these styles added.
    QFont applyTo(QFont font) const;
};
TMarkStyle MarkStyleOf(const TNodeData& node);

// The light red of rows that may not be opened.
inline const QColor kNoOpenBackground{0xFF, 0xE0, 0xE0};
// The blue of the address column and of the category count column.
inline const QColor kLinkBlue{0x00, 0x00, 0xFF};
// The tint of the sorted column's header.
inline const QColor kSortTint{0xF7, 0xF7, 0xF7};
// The background of the marker column.
inline const QColor kMarkerColumn{0xF5, 0xF5, 0xF5};

// The status images, in the order of the rating image list after the five rating images.
// NoAnswer is the status of a bookmark never checked; Failed that of a check that got no
// answer (timed out, refused, ...).
enum class TStatusImage { Checking = 5, NoAnswer = 6, Ok = 7, OtherAnswer = 8, Failed = 9 };
TStatusImage StatusImageOf(int siteStatus);
