/*
 * Loads, saves and password-protects the bookmark collection behind the main window.
 * LoadDatabase() reads a file into FCollection and marks one that does not read in FUnreadable,
 * which is handed to later saves. A sealed file leaves FCollection waiting for its password until
 * the prompt leads to openWithPassword(), which puts a freshly loaded collection in its place.
 * Setting or removing a password changes the key in memory and marks the collection changed; the
 * file follows with the next save. Manual, timed and closing saves share saveDatabaseOrReason().
 */
#include "mainwindow/frm_main.h"

#include "dialogs/frm_password.h"
#include "dialogs/message_box.h"
#include "mainwindow/bookmark_panel.h"
#include "mainwindow/category_gate.h"
#include "mainwindow/category_panel.h"
#include "mainwindow/handover_receiver.h"
#include "mainwindow/link_check_commands.h"
#include "mainwindow/main_web_panel.h"
#include "mainwindow/main_window_texts.h"
#include "mainwindow/status_keyboard_locks.h"
#include "mainwindow/status_panel.h"
#include "mainwindow/window_mode_snap.h"
#include "platform/registry.h"
#include "product_version.h"
#include "settings/ini_file.h"
#include "settings/my_strings.h"
#include "settings/options.h"
#include "settings/ui/apply_options.h"
#include "settings/ui/my_hint_window.h"
#include "store/database_save.h"
#include "store/my_bookmark.h"
#include "store/older_password.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString CaptionPrefix = QString::fromLatin1(kProductLine);

// The phrases complete the sentence in reportUnreadable(), so they start in lower case and carry
// no full stop. A status without a phrase, such as Loaded, gives an empty string.
QString loadStatusText(TLoadStatus status)
{
    switch (status) {
    case TLoadStatus::BadKey:
        return QStringLiteral("it does not decrypt with the database key");
    case TLoadStatus::BadMac:
        return QStringLiteral("its content is damaged (the authentication code does not match)");
    case TLoadStatus::NotUtf8:
        return QStringLiteral("its text does not decode");
    case TLoadStatus::TooShort:
        return QStringLiteral("it is too short to be a database file");
    case TLoadStatus::Unreadable:
        return QStringLiteral("it cannot be read");
    case TLoadStatus::BadPassword:
        return QStringLiteral("the file is damaged or the password is wrong");
    case TLoadStatus::Damaged:
        return QStringLiteral("its text is damaged (it ends at a zero byte before its end)");
    default:
        return {};
    }
}

} // namespace

// ---- collection and database ----

void TfrmMain::SetCollection(std::unique_ptr<TMyBookmark> collection)
{
    FCollection = std::move(collection);
    // Both belong to the collection being replaced. A recovery file name left standing would let
    // the next save delete a file whose bookmarks the new collection does not hold.
    // OfferRecovery() needs the guard to stay, so it moves its collection in without this method.
    FUnreadable.Clear();
    FRecoveryFile.clear();
    emit collectionReplaced();
}

TLoadStatus TfrmMain::LoadDatabase(const QString& path)
{
    // An existing collection object is reused and filled in place; collectionReplaced() is not
    // emitted from here.
    if (!FCollection)
        FCollection = std::make_unique<TMyBookmark>();
    // Tells other programs (the command-line companion) that this file is open here.
    if (FDatabaseLock.Hold(path) == TDatabaseLockState::InUse)
        ShowNotice(StateText("Information"),
                   FormatText(StateText("The database file %s is open in another running program too; the last one to save wins"),
                              QFileInfo(path).absoluteFilePath()),
                   10);
    const TLoadStatus status = FCollection->LoadFromFile(path, Options().DatabaseKey);
    // A sealed file waits for its password behind the locked gate; nothing of it is loaded,
    // so nothing is saved over it.
    if (status != TLoadStatus::Loaded && status != TLoadStatus::NoFile && !FCollection->AwaitsPassword) {
        // A missing file is no damage and gets no mark. The mark travels to
        // SaveChangedCollection() with the next save, and the message about keeping the file
        // relies on it.
        FUnreadable.MarkUnreadable(path);
        reportUnreadable(path, status);
    }
    return status;
}

void TfrmMain::reportUnreadable(const QString& path, TLoadStatus status)
{
    // This form of arg() fills all three places in one pass, so a path that itself contains %2 is
    // not substituted again.
    const QString text =
        QStringLiteral("The database file %1 could not be read: %2. It is left as it is; before anything is "
                       "saved to that name, the file is kept as %3.")
            .arg(QFileInfo(path).absoluteFilePath(), loadStatusText(status),
                 TUnreadableGuard::FreeKeepName(QFileInfo(path).absoluteFilePath()));
    ShowNotice(StateText("Error"), text, 10);
    TMessageBox::Warning(this, StateText("Error"), text);
}

bool TfrmMain::SaveDatabase()
{
    const QString failure = saveDatabaseOrReason();
    if (failure.isEmpty())
        return true;
    ShowNotice(StateText("Error"), failure, 10);
    return false;
}

// Returns an empty string on success and otherwise the reason, which leaves the reporting to the
// caller: SaveDatabase() shows a notice, while SaveOnExit() asks the user or writes the recovery
// file.
QString TfrmMain::saveDatabaseOrReason()
{
    if (!FCollection)
        return QStringLiteral("No collection is open");
    try {
        // Not read again, but it must stay a named variable: it lives until the try block ends and
        // so spans the whole save.
        const auto earlier = FLinkChecks->EarlierStatusForSave();
        // A false result is not a failure and still ends in an empty reason; failures arrive as
        // exceptions. It only keeps the encryption notice waiting for a save that returns true.
        const bool saved = SaveChangedCollection(*FCollection, Options().AppFile, Options().DatabaseKey,
                                                 Options().CreateBakup, FUnreadable);
        if (saved && FSealNoticeDue) {
            FSealNoticeDue = false;
            ShowNotice(StateText("Information"),
                       QStringLiteral("The database file is now encrypted with the password"), 10);
        }
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    // OfferRecovery() sets Changed with the recovered bookmarks. While it is still set the
    // recovery file may be their only copy on disk, so the file stays.
    if (!FRecoveryFile.isEmpty() && !FCollection->Changed) {
        // The recovered bookmarks are in the database now.
        QFile::remove(FRecoveryFile);
        FRecoveryFile.clear();
    }
    return {};
}

void TfrmMain::onSaveCommand()
{
    if (SaveDatabase())
        ShowNotice(StateText("Information"), QStringLiteral("Database is saved"), 4);
}

void TfrmMain::onAutoSave()
{
    // A failure shows as a passing notice rather than a box, so the timer never stops the user's
    // work with a question.
    if (SaveDatabase())
        ShowNotice(QStringLiteral(">>"), QStringLiteral("Auto save bookmarks list to hard disk"), 4);
}

// ---- password ----

void TfrmMain::onGateStateChanged(TGateState state)
{
    TMainCommands& c = *Commands;
    // A state that is neither Locked nor Unlocked leaves "Set password" on and "Remove password"
    // off, as there is nothing to remove.
    const bool locked = state == TGateState::Locked;
    // With a password set, "Set password" changes it (after the current one).
    c.Enable(QStringLiteral("mnuSetpassword"), !locked);
    c.Enable(QStringLiteral("mnuRemovepassword"), state == TGateState::Unlocked);
    for (const char* name : {"mnuSavetofile", "mnuSave", "mnuExport", "mnuImport", "mnuPrint", "cmdRootAdd"})
        c.Enable(QString::fromLatin1(name), !locked);
    mnuEdit->setEnabled(!locked);
    mnuService->setEnabled(!locked);
    pnItem->tbItem->setEnabled(!locked);
    if (locked) {
        // What the panels showed before locking must not stay readable behind the gate.
        pnRoot->cRootMem->clear();
        pnItem->ClearInfo();
        pnItem->SetHeaderText(QString());
    } else {
        FHandOver->GateOpened();
    }
}

void TfrmMain::onPasswordRequired()
{
    // Asked once the tree has been built, not from inside the build.
    if (FPromptQueued || FPromptOpen)
        return;
    // A tree built several times before the event loop runs again still leads to one prompt.
    FPromptQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the prompt opens, so a later request can queue again. The gate is asked
        // anew because the collection may have been replaced or unlocked since the timer was set.
        FPromptQueued = false;
        if (FCollection && GateStateOf(*FCollection, Options().EnteredPassword) == TGateState::Locked)
            RunPasswordPrompt();
    });
}

void TfrmMain::RunPasswordPrompt()
{
    if (FPromptOpen || !FCollection)
        return;
    // exec() runs its own event loop, in which another request can arrive; the flag turns it away.
    // For the same reason FCollection is tested again after the dialog closes.
    FPromptOpen = true;
    TfrmPassword dialog(this);
    dialog.setWindowTitle(CaptionPrefix + QStringLiteral(" : ") + ActionText("Enter password"));
    dialog.gpPass->setTitle(CommonText("Password"));
    dialog.lPass1->setText(ActionText("Enter password"));
    dialog.cmdOk->setText(ActionText("Apply"));
    dialog.cmdCancel->setText(ActionText("Cancel"));
    dialog.SetSecondFieldVisible(false);
    const bool ok = dialog.exec() == QDialog::Accepted;
    FPromptOpen = false;
    if (!ok || !FCollection)
        return;
    // Two kinds of protection part here. A sealed file has not been loaded and must be read again
    // with the password; in the older form the bookmarks are already in memory and only the gate
    // has to open.
    if (FCollection->AwaitsPassword) {
        openWithPassword(dialog.TakeFirstEntry());
        return;
    }
    // The older form: the password line of the file, checked as it always was.
    Options().EnteredPassword = dialog.FirstEntry();
    if (GateStateOf(*FCollection, Options().EnteredPassword) == TGateState::Locked) {
        ShowNotice(StateText("Error"), StateText("The password is wrong"), 5);
        return;
    }
    WipeText(Options().EnteredPassword);
    try {
        // A true result makes the next successful save announce that the file is now encrypted. If
        // the upgrade throws, the flag keeps its value and the reason is shown.
        FSealNoticeDue = UpgradeOlderPassword(*FCollection);
    } catch (const std::exception& error) {
        ShowNotice(StateText("Error"), QString::fromStdString(error.what()), 10);
    }
    FillCategoryTree();
    UpdateStatusAndCaption();
    ctvRootClick();
}

void TfrmMain::openWithPassword(TPassword password)
{
    const QString path = Options().AppFile;
    // Loaded into an object of its own, so a wrong password or a damaged file leaves the waiting
    // collection in place for another try.
    auto opened = std::make_unique<TMyBookmark>();
    const TLoadStatus status = opened->LoadFromFile(path, Options().DatabaseKey, password);
    if (status == TLoadStatus::BadPassword) {
        ShowNotice(StateText("Error"), StateText("The password is wrong"), 5);
        return;
    }
    if (status != TLoadStatus::Loaded) {
        reportUnreadable(path, status);
        return;
    }
    // What was just read equals the file, so it must not count as unsaved.
    opened->Changed = false;
    SetCollection(std::move(opened));
    FillCategoryTree();
    UpdateStatusAndCaption();
    ctvRootClick();
    // OfferRecovery() put itself off because it needs the key this load produced. It has to follow
    // SetCollection(), which would clear the recovery file name it records.
    if (FRecoveryAfterUnlock) {
        FRecoveryAfterUnlock = false;
        OfferRecovery();
    }
}

// Returns true only for the right password. Cancelling returns false without a notice, a wrong
// entry with one. Callers must have checked that FCollection is set.
bool TfrmMain::askCurrentPassword(const QString& caption)
{
    TfrmPassword dialog(this);
    dialog.setWindowTitle(caption);
    dialog.gpPass->setTitle(CommonText("Password"));
    dialog.lPass1->setText(ActionText("Enter password"));
    dialog.cmdOk->setText(ActionText("Apply"));
    dialog.cmdCancel->setText(ActionText("Cancel"));
    dialog.SetSecondFieldVisible(false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    bool right = false;
    // With a file key the entry is tested by whether it opens that key; without one it is compared
    // with the password text of the older form, and the copy is wiped afterwards.
    if (FCollection->FileKey) {
        right = FCollection->FileKey->IsOpenedBy(dialog.TakeFirstEntry());
    } else {
        QString entered = dialog.FirstEntry();
        right = SamePasswordText(entered, FCollection->CollectionPassword);
        WipeText(entered);
    }
    if (!right)
        ShowNotice(StateText("Error"), StateText("The password is wrong"), 5);
    return right;
}

void TfrmMain::onSetPassword()
{
    if (!FCollection || FCollection->AwaitsPassword)
        return;
    const TGateState state = GateStateOf(*FCollection, Options().EnteredPassword);
    // Replacing an existing password asks for the current one first; with none set, the new one is
    // asked for straight away.
    if (state == TGateState::Unlocked && !askCurrentPassword(ActionText("Encrypt the database file")))
        return;
    TfrmPassword dialog(this);
    dialog.setWindowTitle(ActionText("Encrypt the database file"));
    dialog.gpPass->setTitle(CommonText("Password"));
    dialog.lPass1->setText(ActionText("Enter password"));
    dialog.lPass2->setText(ActionText("Repeat password"));
    dialog.cmdOk->setText(ActionText("Apply"));
    dialog.cmdCancel->setText(ActionText("Cancel"));
    if (dialog.exec() != QDialog::Accepted || dialog.FirstEntry().isEmpty())
        return;
    const TPassword first = dialog.TakeFirstEntry();
    if (!(first == dialog.TakeSecondEntry())) {
        ShowNotice(StateText("Error"), StateText("The passwords are mismatch"), 5);
        return;
    }
    try {
        // A fresh salt: the file is sealed with the new password from the next save on.
        FCollection->FileKey = TFileKey::Create(first, TKdfLimits::Default());
    } catch (const std::exception& error) {
        ShowNotice(StateText("Error"), QString::fromStdString(error.what()), 10);
        return;
    }
    // The file key takes over from the older password text, so neither that text nor the entry
    // typed for it is kept. This comes after the key was created: had that thrown, the earlier
    // protection would still stand.
    WipeText(FCollection->CollectionPassword);
    WipeText(Options().EnteredPassword);
    // The notice still due from an upgrade would speak of a password that no longer applies.
    FSealNoticeDue = false;
    FCollection->Changed = true;
    FillCategoryTree();
    UpdateStatusPanels();
    ShowNotice(StateText("Information"), StateText("The password is setted"), 5);
}

void TfrmMain::onRemovePassword()
{
    if (!FCollection || FCollection->AwaitsPassword)
        return;
    if (!askCurrentPassword(ActionText("Remove password")))
        return;
    FCollection->FileKey.reset();
    WipeText(FCollection->CollectionPassword);
    WipeText(Options().EnteredPassword);
    FSealNoticeDue = false;
    // Without this mark nothing would be due for saving, and the file on disk would stay sealed
    // with the removed password.
    FCollection->Changed = true;
    ShowNotice(StateText("Information"), StateText("The password is removed"), 5);
    (*Commands)["cmdRefresh"]->trigger();
}
