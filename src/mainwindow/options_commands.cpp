/*
 * Runs the options dialog and carries an accepted result into the live settings. takeOver notes a
 * few old values, lets the dialog overwrite the shared Options(), saves them, and then refreshes
 * only the parts of the window whose settings differ. Saving reports its own errors, so a file
 * that cannot be written does not keep the new settings from being applied.
 */
#include "mainwindow/options_commands.h"

#include "mainwindow/bookmark_commands_modal.h"
#include "mainwindow/clipboard_monitor.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_window_texts.h"
#include "mainwindow/window_layout.h"
#include "settings/ini_file.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "settings/ui/apply_options.h"
#include "settings/ui/frm_options.h"

TOptionsCommands::TOptionsCommands(TfrmMain& form)
    : QObject(&form)
    , FForm(form)
{
    TMainCommands& c = *form.Commands;
    for (const char* name : {"mnuPreferences", "cmdOptions", "mnuTPreferences"})
        c.Provide(QString::fromLatin1(name), this, &TOptionsCommands::mnuPreferencesClick);
}

void TOptionsCommands::mnuPreferencesClick()
{
    TfrmOptions dialog(&FForm);
    // The dialog is filled from the live settings, which stay untouched until takeOver, so
    // cancelling needs no undoing.
    dialog.SetValues(Options());
    if (ExecCommandDialog(dialog) != QDialog::Accepted)
        return;
    takeOver(dialog);
}

void TOptionsCommands::takeOver(const TfrmOptions& dialog)
{
    // This is a reference to the live settings, not a copy. The old values below must therefore be
    // copied before TakeValues, or each comparison would find no difference.
    TOptions& o = Options();
    // The window's bounds, state and splitters go to the file as they are now.
    FForm.Layout->Store();
    const QString oldLanguage = LanguageFileName(o.lngFolder, o.lngFile);
    const QString oldIcons = o.icoFolder;
    const bool wasWatching = o.WatchClipboard;
    dialog.TakeValues(o);
    // Runs before the comparisons and the save, so both see the folders in their normalized form.
    NormalizeFolders();
    // The texts are read again only when another file is chosen (by name or by folder).
    if (LanguageFileName(o.lngFolder, o.lngFile) != oldLanguage) {
        LoadLanguage();
        ApplyMainWindowTexts(FForm);
        FForm.UpdateStatusAndCaption();
    }
    saveSettingsFile();
    ApplyOptions(FForm);
    // Site icons are looked up in the icon folder when the list is filled.
    if (o.icoFolder != oldIcons)
        FForm.FillBookmarkList();
    // Only a change from off to on resumes the monitor; a watch that was already on is left alone
    // here.
    if (o.WatchClipboard && !wasWatching && FForm.ClipboardMonitor)
        FForm.ClipboardMonitor->Resume();
}

void TOptionsCommands::saveSettingsFile()
{
    try {
        SaveOptions();
    } catch (const EIniFileError& error) {
        // An error that carries no path of its own is reported with the path of the options file.
        const QString path = error.Path().isEmpty() ? OptionsFilePath() : error.Path();
        QString text = FormatText(StateText("The file %s could not be written"), path);
        if (!error.Reason().isEmpty())
            text += QStringLiteral(": ") + error.Reason();
        FForm.ShowNotice(StateText("Error"), text, 10);
    } catch (const std::exception& error) {
        FForm.ShowNotice(StateText("Error"),
                         FormatText(StateText("The file %s could not be written"), OptionsFilePath()) + QStringLiteral(": ")
                             + QString::fromStdString(error.what()),
                         10);
    }
}
