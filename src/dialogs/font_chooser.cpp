/*
 * Picks a font through an installed chooser, else through Qt's dialog.
 */
#include "dialogs/font_chooser.h"

#include <QFontDialog>

#include <utility>

namespace {

TFontChooser& ActiveChooser()
{
    static TFontChooser chooser;
    return chooser;
}

} // namespace

std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial)
{
    if (ActiveChooser())
        return ActiveChooser()(initial);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    // A cancelled getFont returns the initial font, so only the flag tells cancelling from
    // choosing that font again.
    if (!ok)
        return std::nullopt;
    return chosen;
}

TFontChooserOverride::TFontChooserOverride(TFontChooser chooser)
    : m_previous(std::exchange(ActiveChooser(), std::move(chooser)))
{
}

TFontChooserOverride::~TFontChooserOverride()
{
    // Nested overrides must end in reverse order.
    ActiveChooser() = std::move(m_previous);
}
