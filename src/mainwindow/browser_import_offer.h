#pragma once

#include <QObject>

class TBrowserImportBar;
class TfrmMain;
struct TBrowserSource;

// The first-start offer to bring in a browser's bookmarks: when the collection is empty at
// start and a Firefox or Chromium profile is found, a bar above the bookmark list names them;
// a click opens the import dialog's browser page with that source chosen. A source whose
// bookmarks came in leaves the bar, the others stay offered; the bar goes with the last one.
// "No thanks" turns the offer off for good (the setting OfferBrowserImport).
class TBrowserImportOffer : public QObject {
    Q_OBJECT
public:
    explicit TBrowserImportOffer(TfrmMain& form);

    // Shows the bar when the setting allows it, the collection is empty and a profile is
    // found (after the database is loaded at start).
    void OfferWhenEmpty();
    TBrowserImportBar* Bar() const { return FBar; }

private:
    void onSourceChosen(const TBrowserSource& source);
    void onDeclined();
    void updateText();

    TfrmMain& FForm;
    TBrowserImportBar* FBar = nullptr;
};
