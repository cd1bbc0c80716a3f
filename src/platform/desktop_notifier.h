#pragma once

#include <QString>

#include <memory>

// A service of the desktop that shows a short notice outside the program's windows.
class TDesktopNotifier {
public:
    virtual ~TDesktopNotifier() = default;
    // Whether notices sent now would be seen (asked once; the answer is kept).
    virtual bool IsAvailable() = 0;
    // Sends the notice without waiting for the service: a slow one must not stall a window.
    virtual void Notify(const QString& title, const QString& text, int milliseconds) = 0;
};

// The freedesktop notification service on the session bus.
std::unique_ptr<TDesktopNotifier> MakeDesktopNotifier();
