/*
 * Moves a window's position onto work area edges within SnapDistance, handling the two axes
 * independently and keeping the size.
 */
#include "mainwindow/window_mode_snap.h"

#include <cstdlib>

QPoint SnapToWorkArea(const QRect& bounds, const QRect& workArea)
{
    int left = bounds.left();
    int top = bounds.top();
    // QRect::right()/bottom() are one less than the edge; work with edges proper.
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    if (std::abs(left - workArea.left()) <= SnapDistance)
        left = workArea.left();
    // Tests the already adjusted left, so the right edge wins when both tests pass; width 300 in
    // an area from 0 to 1000 turns 693 into 700.
    if (std::abs(left - (areaRight - bounds.width())) <= SnapDistance)
        left = areaRight - bounds.width();
    if (std::abs(top - workArea.top()) <= SnapDistance)
        top = workArea.top();
    if (std::abs(top - (areaBottom - bounds.height())) <= SnapDistance)
        top = areaBottom - bounds.height();
    return {left, top};
}
