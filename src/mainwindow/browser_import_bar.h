#pragma once

#include "exchange/browser_sources.h"

#include <QFrame>
#include <QList>

class QHBoxLayout;
class QLabel;
class QPushButton;

// A bar above the bookmark list that offers, on a first start, to bring in the bookmarks of
// the browsers found: one button per source, and "No thanks". The text takes its own line
// and the buttons the line below, so the bar stays two lines high in a narrow window.
class TBrowserImportBar : public QFrame {
    Q_OBJECT
public:
    explicit TBrowserImportBar(QWidget* parent = nullptr);

    // Shows the bar with a button for each of the first sources.
    void Offer(const QList<TBrowserSource>& sources);
    // Takes the source's button away (its bookmarks are in); with none left the bar goes.
    void Withdraw(const TBrowserSource& source);
    // The text for an empty collection, or the one offering more once bookmarks are in.
    void SetCollectionEmpty(bool empty);
    const QList<QPushButton*>& SourceButtons() const { return FSourceButtons; }

    QLabel* lBrowserImport = nullptr;
    QPushButton* cmdNoThanks = nullptr;

signals:
    void sourceChosen(const TBrowserSource& source);
    void declined();

private:
    void applyColours();

    QHBoxLayout* FButtons = nullptr;
    QList<QPushButton*> FSourceButtons;
    QList<TBrowserSource> FSources; // of the buttons, in their order
};
