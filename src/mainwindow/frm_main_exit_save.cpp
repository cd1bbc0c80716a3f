#include "mainwindow/frm_main.h"

#include "dialogs/frm_source.h"
#include "dialogs/message_box.h"
#include "mainwindow/link_check_commands.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "store/my_bookmark.h"
#include "store/recovery_file.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

// What becomes of changes that cannot be saved when the window closes, and of the recovery
// file an unattended close leaves behind.

namespace {

QString askNewDatabaseFile(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent, QString(), folder, TfrmSource::FileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

bool TfrmMain::SaveOnExit()
{
    if (!Options().AlwaysSaveOnExit || !FCollection || !FCollection->Changed)
        return true;
    const QString failure = saveDatabaseOrReason();
    if (failure.isEmpty())
        return true;
    if (FUnattended) {
        keepInRecoveryFile();
        return true;
    }
    return askAfterFailedSave(failure);
}

bool TfrmMain::askAfterFailedSave(QString reason)
{
    const QString database = Options().AppFile;
    for (;;) {
        TMessageBoxRequest request;
        request.icon = QMessageBox::Warning;
        request.caption = StateText("Error");
        request.text = FormatText(StateText("The database file %s could not be saved"), database)
            + QStringLiteral(":\n") + reason + QStringLiteral("\n\n")
            + StateText("Save the bookmarks to another file, or close without saving?");
        request.buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Cancel;
        request.buttonTexts = {{QMessageBox::Save, ActionText("Save elsewhere...")},
                               {QMessageBox::Discard, ActionText("Close without saving")}};
        const QMessageBox::StandardButton answer = TMessageBox::Ask(this, request);
        if (answer == QMessageBox::Discard)
            return true;
        if (answer != QMessageBox::Save)
            return false; // the program keeps running with its changes
        const QString folder = QFileInfo(database).absolutePath();
        const QString path = askSaveFileName ? askSaveFileName(folder) : askNewDatabaseFile(this, folder);
        if (path.isEmpty())
            continue;
        try {
            const auto earlier = FLinkChecks->EarlierStatusForSave();
            FCollection->SaveToFile(path, Options().DatabaseKey, path);
        } catch (const std::exception& error) {
            reason = QString::fromStdString(error.what());
            continue;
        }
        // The bookmarks live there now: that file is the database from here on.
        FCollection->Changed = false;
        Options().AppFile = path;
        return true;
    }
}

void TfrmMain::keepInRecoveryFile()
{
    // Nobody is there to ask: the changes go where the next start finds them.
    QTextStream err(stderr);
    try {
        const auto earlier = FLinkChecks->EarlierStatusForSave();
        const QString kept = WriteRecoveryFile(*FCollection, Options().AppFile, Options().DatabaseKey);
        err << "linkhoard: the database " << Options().AppFile << " could not be saved; the bookmarks are kept in "
            << kept << Qt::endl;
    } catch (const std::exception& error) {
        err << "linkhoard: the bookmarks could not be saved: " << error.what() << Qt::endl;
    }
}

void TfrmMain::OfferRecovery()
{
    if (FCollection && FCollection->AwaitsPassword) {
        // A sealed recovery file opens with the database's key, once the password gave it.
        FRecoveryAfterUnlock = true;
        return;
    }
    const QString found = FindRecoveryFile(Options().AppFile, Options().DatabaseKey,
                                           FCollection ? FCollection->FileKey : nullptr);
    if (found.isEmpty() || !FCollection)
        return;
    TMessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.caption = StateText("Information");
    request.text = FormatText(
        StateText("Bookmarks that could not be saved at the last close are kept in %s. Open them or discard them?"),
        found);
    request.buttons = QMessageBox::Open | QMessageBox::Discard;
    request.defaultButton = QMessageBox::Open;
    request.buttonTexts = {{QMessageBox::Open, ActionText("Open")}, {QMessageBox::Discard, ActionText("Discard")}};
    const QMessageBox::StandardButton answer = TMessageBox::Ask(this, request);
    if (answer == QMessageBox::Discard) {
        QFile::remove(found);
        return;
    }
    if (answer != QMessageBox::Open)
        return; // closed unanswered: asked again at the next start
    auto recovered = std::make_unique<TMyBookmark>();
    recovered->FileKey = FCollection->FileKey;
    if (recovered->LoadFromFile(found, Options().DatabaseKey) != TLoadStatus::Loaded) {
        ShowNotice(StateText("Error"), FormatText(StateText("The recovery file %s does not read; it is left as it is"), found),
                   10);
        return;
    }
    // The recovered bookmarks are the database's unsaved changes: the database's guard
    // stays, and the file goes once they are saved.
    FCollection = std::move(recovered);
    FCollection->Changed = true;
    FRecoveryFile = found;
    emit collectionReplaced();
}
