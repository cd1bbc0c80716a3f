#pragma once

#include <QObject>

// The program's hints: shown 100 ms after the pointer comes to rest and kept up to 30
// seconds. Installed once on the application by the main window.
class TMyHintWindow : public QObject {
    Q_OBJECT
public:
    static constexpr int HintPauseMs = 100;
    static constexpr int HintHidePauseMs = 30000;

    // Makes this the application's hint handler (again: a second call replaces the first).
    static TMyHintWindow* Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TMyHintWindow(QObject* parent);
};
