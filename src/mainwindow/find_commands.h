#pragma once

#include "store/find_step.h"

#include <QObject>
#include <QStringList>

class TfrmMain;

// Find (mnuFindbookmark, cmdFind) and search again (mnuFindbookmarkAgain): the dialog, the
// history of searched texts and the search step on the main window. The last search is
// kept for the whole run; search again is enabled once a search was confirmed. Also the key
// to the quick search field (mnuQuickSearch).
class TFindCommands : public QObject {
    Q_OBJECT
public:
    explicit TFindCommands(TfrmMain& form);

    void mnuFindbookmarkClick();
    void mnuFindbookmarkAgainClick();
    void mnuQuickSearchClick();
    // Looks for the next match of the stored search and shows it.
    void SearchStep();

    const TFindState& State() const { return FState; }

private:
    void rememberText(const QStringList& history, const QString& text);

    TfrmMain& FForm;
    TFindState FState;
    bool FSearched = false;
};
