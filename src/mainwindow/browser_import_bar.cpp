/*
 * Builds a bar, hidden at first, that offers bookmark sources as buttons and reports the user's
 * choice by signal. Offer fills and shows it, a click emits sourceChosen or declined, and Withdraw
 * removes a source again. The bar imports nothing itself and stays open after a click; it hides
 * only when Withdraw finds no source button left.
 */
#include "mainwindow/browser_import_bar.h"

#include "settings/my_strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// More would crowd the bar; the dialog's page lists them all.
constexpr int kMostButtons = 4;

} // namespace

TBrowserImportBar::TBrowserImportBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pBrowserImport"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    lBrowserImport = new QLabel(this);
    lBrowserImport->setObjectName(QStringLiteral("lBrowserImport"));
    lBrowserImport->setWordWrap(true);
    // Has to follow the creation of lBrowserImport, whose text it sets.
    SetCollectionEmpty(true);
    cmdNoThanks = new QPushButton(ActionText("No thanks"), this);
    cmdNoThanks->setObjectName(QStringLiteral("cmdNoThanks"));
    cmdNoThanks->setFlat(true);
    connect(cmdNoThanks, &QPushButton::clicked, this, &TBrowserImportBar::declined);

    auto* text = new QHBoxLayout;
    text->addWidget(icon);
    text->addWidget(lBrowserImport, 1);
    FButtons = new QHBoxLayout;
    auto* buttons = new QHBoxLayout;
    // Indents the buttons by the icon's width and a small gap, to bring them roughly under the
    // text.
    buttons->addSpacing(size + 6);
    buttons->addLayout(FButtons);
    buttons->addStretch(1);
    buttons->addWidget(cmdNoThanks);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(text);
    layout->addLayout(buttons);
    applyColours();
    hide();
}

void TBrowserImportBar::Offer(const QList<TBrowserSource>& sources)
{
    qDeleteAll(FSourceButtons);
    FSourceButtons.clear();
    FSources.clear();
    // A shorter list is taken whole; of six sources, the first four get buttons.
    for (const TBrowserSource& source : sources.mid(0, kMostButtons)) {
        auto* button = new QPushButton(source.Title, this);
        button->setToolTip(source.Path);
        // The lambda holds its own copy of the source, so the button still works after the
        // caller's list is gone.
        connect(button, &QPushButton::clicked, this, [this, source] { emit sourceChosen(source); });
        FButtons->addWidget(button);
        FSourceButtons.append(button);
        FSources.append(source);
    }
    show();
}

void TBrowserImportBar::Withdraw(const TBrowserSource& source)
{
    for (qsizetype i = 0; i < FSources.size(); ++i) {
        // Path and Kind together identify a source; the title is not compared. Button and source
        // share an index, so both lists must lose the same entry.
        if (FSources[i].Path == source.Path && FSources[i].Kind == source.Kind) {
            delete FSourceButtons.takeAt(i);
            FSources.removeAt(i);
            break;
        }
    }
    if (FSourceButtons.isEmpty())
        hide();
}

void TBrowserImportBar::SetCollectionEmpty(bool empty)
{
    lBrowserImport->setText(empty ? StringsText("Your collection is empty. Bring in your bookmarks from:")
                                  : StringsText("Bring in more bookmarks from:"));
}

// A light tint of the highlight colour, so the bar stands out in light and dark themes.
void TBrowserImportBar::applyColours()
{
    QPalette colours = palette();
    const QColor base = colours.color(QPalette::Base);
    const QColor accent = colours.color(QPalette::Highlight);
    constexpr double kTint = 0.18;
    // Each channel moves 18% of the way from base to accent: from 1.0 towards 0.0 it becomes 0.82.
    const QColor tint = QColor::fromRgbF(float(base.redF() + (accent.redF() - base.redF()) * kTint),
                                         float(base.greenF() + (accent.greenF() - base.greenF()) * kTint),
                                         float(base.blueF() + (accent.blueF() - base.blueF()) * kTint));
    // The automatic background fill switched on in the constructor paints with the Window role, so
    // the tint goes there.
    colours.setColor(QPalette::Window, tint);
    setPalette(colours);
}
