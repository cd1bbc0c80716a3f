#include "system/ui/color_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

namespace {

// Answers the colour dialog once it is up: records the colour it opened with, optionally
// picks another one, then accepts or cancels.
struct DialogAnswer {
    QColor shown;
    bool answered = false;

    void arm(std::optional<QColor> choose)
    {
        QTimer::singleShot(0, [this, choose] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answered = true;
            shown = dialog->currentColor();
            if (choose) {
                dialog->setCurrentColor(*choose);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
    }
};

} // namespace

TEST(PickColor, BasicPaletteColours)
{
    const struct {
        TColor color;
        bool basic;
    } cases[] = {
        {0x0000FF, true},                     // pure red (255, 0, 0)
        {0x0100FF, false},                    // (255, 0, 1)
        {0xC0A080, true},                     // every part on a step
        {0x404040, true},
        {0x7F7F7F, false},
        {clBlack, true},
        {clWhite, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBasicPaletteColor(c.color), c.basic) << std::hex << c.color;
}

TEST(PickColor, ReturnsTheChoiceOrNone)
{
    DialogAnswer accept;
    accept.arm(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(PickColor(clRed), TColor(0x563412));
    ASSERT_TRUE(accept.answered);
    EXPECT_EQ(accept.shown, QColor(255, 0, 0));

    DialogAnswer cancel;
    cancel.arm(std::nullopt);
    EXPECT_EQ(PickColor(0x0100FF), clNone);
    ASSERT_TRUE(cancel.answered);
    EXPECT_EQ(cancel.shown, QColor(255, 0, 1));
    // A colour off the basic palette is kept on view among the custom colours.
    EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 1));
}
