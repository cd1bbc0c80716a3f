#pragma once

#include <QObject>
#include <QString>

class TfrmMain;

// The Help menu: the help pages (mnuHelp1, F1), the product's home page (mnuHomepage, the
// help contents), how to report a problem (mnuBagreport, the about-and-support page), the
// browser button that sends pages from any browser (mnuCopythebrowserbutton) and the about
// box (mnuAbout).
class THelpCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int HelpContextMain = 1001;
    static constexpr const char* HomePage = "index.html";
    static constexpr const char* SupportPage = "support.html";

    explicit THelpCommands(TfrmMain& form);

    void mnuHelp1Click();
    void mnuHomepageClick();
    void mnuBagreportClick();
    void mnuCopythebrowserbuttonClick();
    void mnuAboutClick();

    // The about box's text.
    static QString AboutText();

private:
    TfrmMain& FForm;
};
