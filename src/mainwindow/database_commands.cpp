/*
 * Runs the dialog that picks, creates or empties a database file, and switches the program to
 * another one. The constructor binds SourceFile to its menu command; SourceFile fills the dialog,
 * connects two buttons to clearDatabase and createDatabase, and calls SwitchTo once the dialog is
 * accepted. Both buttons act at once while the dialog is open, so cancelling does not undo their
 * work. Options().AppFile names the file in use throughout, and exceptions from clearing or
 * creating end as notices.
 */
#include "mainwindow/database_commands.h"

#include "dialogs/frm_source.h"
#include "dialogs/message_box.h"
#include "mainwindow/category_gate.h"
#include "mainwindow/frm_main.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/database_save.h"
#include "store/database_switch.h"
#include "store/my_bookmark.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <stdexcept>

TDatabaseCommands::TDatabaseCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    setObjectName(QStringLiteral("DatabaseCommands"));
    TMainCommands& c = *form.Commands;
    c.Provide(QStringLiteral("mnuSourcefile"), this, &TDatabaseCommands::SourceFile);
}

void TDatabaseCommands::fillDialog(TfrmSource& dialog) const
{
    QString caption = (*FForm.Commands)["mnuSourcefile"]->text();
    // The ampersand marks a menu shortcut letter and would show up in a window title: "&File"
    // becomes "File".
    caption.remove(QLatin1Char('&'));
    dialog.setWindowTitle(caption);
    dialog.cmdClear->setText(ActionText("Clear database file"));
    dialog.cmdCreate->setText(ActionText("Create new database file"));
    dialog.cCurrently->setText(ActionText("Currently used database file"));
    dialog.lSelect->setText(ActionText("Select file"));
    dialog.cmdOk->setText(ActionText("Apply"));
    dialog.cmdCancel->setText(ActionText("Cancel"));
    dialog.cFilename->setText(Options().AppFile);
    dialog.cDatabaseName->setText(DatabaseDescription(Options().AppFile));
    const TMyBookmark* collection = FForm.Collection();
    // With no collection nothing counts as locked and the button stays enabled; clearDatabase then
    // returns without clearing.
    const bool locked = collection
                        && GateStateOf(*collection, Options().EnteredPassword)
                               == TGateState::Locked;
    dialog.cmdClear->setEnabled(!locked);
}

void TDatabaseCommands::SourceFile()
{
    TfrmSource dialog(&FForm);
    fillDialog(dialog);
    connect(dialog.cmdClear, &QPushButton::clicked, this, [this, &dialog] { clearDatabase(dialog); });
    connect(dialog.cmdCreate, &QPushButton::clicked, this, [this, &dialog] { createDatabase(dialog); });
    // The refresh and root click that follow also run after a cancel, since Clear may already have
    // emptied the open database.
    if (dialog.exec() == QDialog::Accepted)
        SwitchTo(dialog.FileName());
    (*FForm.Commands)["cmdRefresh"]->trigger();
    FForm.ctvRootClick();
}

bool TDatabaseCommands::SwitchTo(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The save routine reports its own failure; switching then would drop unsaved work.
    if (!FForm.SaveDatabase())
        return false;
    // Changed only after the save succeeded, so a failed save leaves both the path and the open
    // collection as they were.
    Options().AppFile = path;
    FForm.SetCollection(std::make_unique<TMyBookmark>());
    // A file that does not read whole is reported and guarded as at start-up.
    FForm.LoadDatabase(path);
    // True means the switch was made; how the load went is not passed on.
    return true;
}

void TDatabaseCommands::clearDatabase(TfrmSource& dialog)
{
    const QString path = dialog.FileName();
    // Emptying the database in use always asks, whatever ConfirmDelete says.
    const bool inUse = SameDatabaseFile(path, Options().AppFile);
    QString question = ActionText("Clear") + QLatin1Char(' ') + path + QLatin1Char('?');
    if (inUse)
        question += QLatin1Char('\n') + FormatText(StateText("The old content is kept in %s"), BackupPath(path));
    if ((inUse || Options().ConfirmDelete) && !TMessageBox::Confirm(&dialog, StateText("Information"), question))
        return;
    TMyBookmark* collection = FForm.Collection();
    if (!collection)
        return;
    try {
        // Thrown inside the try so that an empty path is reported by the same notice as a failed
        // clearing.
        if (path.isEmpty())
            throw std::runtime_error("No database file is named");
        // Sent before the clearing, so directly connected receivers run while the old records are
        // still in place.
        if (inUse)
            emit FForm.collectionReplaced();
        ClearDatabaseFile(*collection, Options().AppFile, path, Options().DatabaseKey);
        // The label describes the file in use, so it is read from AppFile even when another file
        // was cleared.
        dialog.cDatabaseName->setText(DatabaseDescription(Options().AppFile));
        FForm.ShowNotice(StateText("Information"), QStringLiteral("Ok!"), 4);
    } catch (const std::exception& error) {
        FForm.ShowNotice(StateText("Error"), QString::fromStdString(error.what()), 4);
    }
}

void TDatabaseCommands::createDatabase(TfrmSource& dialog)
{
    const QString folder = QFileInfo(dialog.FileName()).absolutePath();
    QString name = dialog.askNewFileName ? dialog.askNewFileName(folder) : QString();
    // A missing callback, a cancelled question and a name of blanks all end here with nothing
    // written.
    if (name.trimmed().isEmpty())
        return;
    // The extension comes before the comparison below, so the open file is recognised even when
    // its name was typed without one.
    name = WithDatabaseExtension(name);
    try {
        // An empty file in place of the open database would be saved over with the old
        // records, or lose them at the next load: that is Clear's work.
        if (SameDatabaseFile(name, Options().AppFile))
            throw std::runtime_error(QStringLiteral("%1 is the database file in use; use \"%2\" to empty it")
                                         .arg(name, ActionText("Clear database file"))
                                         .toStdString());
        WriteEmptyDatabase(name, Options().DatabaseKey);
        // Reached only if the write succeeded. The new file is not opened here; that waits until
        // the dialog is accepted.
        dialog.cFilename->setText(name);
    } catch (const std::exception& error) {
        FForm.ShowNotice(StateText("Error"), QString::fromStdString(error.what()), 4);
    }
}
