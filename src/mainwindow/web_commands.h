#pragma once

#include <QObject>

class TfrmMain;

// The internal browser panel's commands: navigation, the tool bars' buttons, the page
// views of pmWebView, and the mail and picture menus (pmWebMail, pmWebImage).
class TWebCommands : public QObject {
    Q_OBJECT
public:
    explicit TWebCommands(TfrmMain& form);

private:
    void fillMailMenu();
    void fillImageMenu();

    TfrmMain& FForm;
};
