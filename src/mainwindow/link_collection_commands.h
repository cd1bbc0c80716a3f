#pragma once

#include <QObject>

class TfrmMain;

// Addresses from outside the collection: the open tabs of the user's browsers and of the
// internal panel plus the clipboard (mnuGetURLs), and the panel's typed addresses
// (mnuExplorerTyped, also the tool button cmdExplorerTyped).
class TLinkCollectionCommands : public QObject {
    Q_OBJECT
public:
    explicit TLinkCollectionCommands(TfrmMain& form);

    void mnuGetURLsClick();
    void mnuExplorerTypedClick();

private:
    QString captionOf(const char* command) const;

    TfrmMain& FForm;
};
