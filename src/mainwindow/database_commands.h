#pragma once

#include <QObject>
#include <QString>

class TfrmMain;
class TfrmSource;

// The database file commands of the main window: Source file (switching to another
// database file), and in its dialog Clear and Create. Made by the main window; lives as its
// child. Save, autosave and the password commands are the window's own.
class TDatabaseCommands : public QObject {
    Q_OBJECT
public:
    explicit TDatabaseCommands(TfrmMain& form);

    // mnuSourcefile: the dialog, then the switch on OK, then a refresh either way.
    void SourceFile();
    // Saves the current collection and loads the database at path in a new one. When the
    // save fails the current database stays (its unsaved changes are not dropped) and false
    // comes back.
    bool SwitchTo(const QString& path);

private:
    void fillDialog(TfrmSource& dialog) const;
    void clearDatabase(TfrmSource& dialog);
    void createDatabase(TfrmSource& dialog);

    TfrmMain& FForm;
};
