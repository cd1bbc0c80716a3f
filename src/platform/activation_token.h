#pragma once

#include <QString>

// The desktop's leave for a window to come to the front, handed on by the launcher. While
// one of these lives, the token is where Qt's Wayland platform takes it from when a window
// asks to be activated (XDG_ACTIVATION_TOKEN); afterwards the variable is gone, so that no
// program started later inherits a spent token. Other platforms take no token this way: the
// scope leaves their environment alone.
class TActivationTokenScope {
public:
    TActivationTokenScope(const QString& token, const QString& platformName);
    ~TActivationTokenScope();
    TActivationTokenScope(const TActivationTokenScope&) = delete;
    TActivationTokenScope& operator=(const TActivationTokenScope&) = delete;

    bool Applies() const { return m_set; }

private:
    bool m_set = false;
};
