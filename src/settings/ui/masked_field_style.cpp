#include "settings/ui/masked_field_style.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class TStarMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void ShowMaskedAsStars(QLineEdit& field)
{
    // The style lives as long as the field; the application style stays the base.
    auto* style = new TStarMaskStyle;
    style->setParent(&field);
    field.setStyle(style);
}
