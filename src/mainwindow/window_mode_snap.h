#pragma once

#include <QPoint>
#include <QRect>

// Where a window whose bounds are about to become `bounds` goes instead: each edge within
// 10 pixels of the matching edge of the work area is pulled flush to it (left before
// right, top before bottom).
QPoint SnapToWorkArea(const QRect& bounds, const QRect& workArea);

inline constexpr int SnapDistance = 10;
