#include "mainwindow/browser_import_bar.h"

#include "settings/my_strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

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
    lBrowserImport = new QLabel(StringsText("Your collection is empty. Bring in your bookmarks from:"), this);
    lBrowserImport->setObjectName(QStringLiteral("lBrowserImport"));
    lBrowserImport->setWordWrap(true);
    cmdNoThanks = new QPushButton(ActionText("No thanks"), this);
    cmdNoThanks->setObjectName(QStringLiteral("cmdNoThanks"));
    cmdNoThanks->setFlat(true);
    connect(cmdNoThanks, &QPushButton::clicked, this, &TBrowserImportBar::declined);

    FButtons = new QHBoxLayout;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->addWidget(icon);
    layout->addWidget(lBrowserImport, 1);
    layout->addLayout(FButtons);
    layout->addWidget(cmdNoThanks);
    applyColours();
    hide();
}

void TBrowserImportBar::Offer(const QList<TBrowserSource>& sources)
{
    qDeleteAll(FSourceButtons);
    FSourceButtons.clear();
    for (const TBrowserSource& source : sources.mid(0, kMostButtons)) {
        auto* button = new QPushButton(source.Title, this);
        button->setToolTip(source.Path);
        connect(button, &QPushButton::clicked, this, [this, source] { emit sourceChosen(source); });
        FButtons->addWidget(button);
        FSourceButtons.append(button);
    }
    show();
}

// A light tint of the highlight colour, so the bar stands out in light and dark themes.
void TBrowserImportBar::applyColours()
{
    QPalette colours = palette();
    const QColor base = colours.color(QPalette::Base);
    const QColor accent = colours.color(QPalette::Highlight);
    constexpr double kTint = 0.18;
    const QColor tint = QColor::fromRgbF(float(base.redF() + (accent.redF() - base.redF()) * kTint),
                                         float(base.greenF() + (accent.greenF() - base.greenF()) * kTint),
                                         float(base.blueF() + (accent.blueF() - base.blueF()) * kTint));
    colours.setColor(QPalette::Window, tint);
    setPalette(colours);
}
