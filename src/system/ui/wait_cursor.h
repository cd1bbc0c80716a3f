#pragma once

#include <QGuiApplication>

// The wait cursor for the life of a short piece of work on the window's thread; the
// normal cursor comes back whatever way the work ends.
class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
