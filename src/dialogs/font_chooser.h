#pragma once

#include <QFont>

#include <functional>
#include <optional>

class QWidget;

// Asks for a font with the desktop's font dialog, starting at `initial`; nullopt when
// cancelled.
std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial);

using TFontChooser = std::function<std::optional<QFont>(const QFont& initial)>;

// While one lives, ChooseFont asks `chooser` instead (tests).
class TFontChooserOverride {
public:
    explicit TFontChooserOverride(TFontChooser chooser);
    ~TFontChooserOverride();
    TFontChooserOverride(const TFontChooserOverride&) = delete;
    TFontChooserOverride& operator=(const TFontChooserOverride&) = delete;

private:
    TFontChooser m_previous;
};
