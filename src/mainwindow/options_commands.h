#pragma once

#include <QObject>

class TfrmMain;
class TfrmOptions;

// The preferences command (mnuPreferences, cmdOptions, mnuTPreferences): the options
// dialog, and on Save the new settings taken over, written and applied to the window.
class TOptionsCommands : public QObject {
    Q_OBJECT
public:
    explicit TOptionsCommands(TfrmMain& form);

    void mnuPreferencesClick();

private:
    void takeOver(const TfrmOptions& dialog);
    void saveSettingsFile();

    TfrmMain& FForm;
};
