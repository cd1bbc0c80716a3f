#pragma once

#include <QObject>
#include <QString>

class TfrmMain;

// The Help menu: the help pages (mnuHelp1, F1), the product's home page (mnuHomepage), a
// new bug-report e-mail (mnuBagreport) and the about box (mnuAbout).
class THelpCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int HelpContextMain = 1001;

    explicit THelpCommands(TfrmMain& form);

    void mnuHelp1Click();
    void mnuHomepageClick();
    // A new message to the support address through the desktop's mail program
    // (xdg-email), else a mailto: address handed to the desktop.
    void mnuBagreportClick();
    void mnuAboutClick();

    // The about box's text.
    static QString AboutText();

private:
    TfrmMain& FForm;
};
