#pragma once

#include <QObject>

class TfrmMain;

// The Service menu's shortcuts to other programs, each mapped to the desktop's own tool:
// the internal browser's version, the desktop's settings, the program folder in the file
// manager, a terminal and the mail program. A tool that is missing is not reported.
class TServiceCommands : public QObject {
    Q_OBJECT
public:
    explicit TServiceCommands(TfrmMain& form);

    void mnuShowInternetExplorerversionClick();
    void mnuShowInternetOptionsClick();
    void mnuOpenFoldersClick();
    void mnuOpenRegistryClick();
    void mnuOpenOutlookClick();

private:
    TfrmMain& FForm;
};
