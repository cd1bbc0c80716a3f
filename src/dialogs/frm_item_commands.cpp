// The field buttons, the field menu and the help button of the bookmark dialog.
#include "dialogs/frm_item.h"

#include "dialogs/frm_item_field_menu.h"
#include "dialogs/help_window.h"
#include "mainwindow/notice_text.h"
#include "platform/browser_command.h"
#include "platform/code_page.h"
#include "platform/ui/desktop_services_launcher.h"
#include "settings/my_strings.h"
#include "system/browser_helpers.h"
#include "system/text_helpers.h"
#include "system/ui/clipboard.h"
#include "web/char_set_menu.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include <exception>
#include <stdexcept>

namespace {

// Holds one chooser shared by all instances of the dialog. Returning a reference lets
// SetFileChooser replace the stored value. It is built on first use and starts empty, which
// mnuSelectlocalfileClick takes to mean the standard open-file dialog.
TfrmItem::TFileChooser& FileChooser()
{
    static TfrmItem::TFileChooser chooser;
    return chooser;
}

// toStdString encodes as UTF-8, the encoding RunFieldCommand decodes what() with, so an address
// with non-ASCII letters reaches the user intact.
std::runtime_error Failure(const QString& message)
{
    return std::runtime_error(message.toStdString());
}

} // namespace

void TfrmItem::SetFileChooser(TFileChooser chooser)
{
    FileChooser() = std::move(chooser);
}

// Needs the buttons and pmWORK to exist already. Call it once per dialog: a second call would
// connect everything again and run each command twice per click.
void TfrmItem::ConnectCommands()
{
    connect(cmdSave, &QPushButton::clicked, this, &TfrmItem::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmItem::reject);
    connect(cmdParse, &QPushButton::clicked, this, &TfrmItem::cmdParseClick);
    connect(TntSpeedButton1, &QToolButton::clicked, this, &TfrmItem::TntSpeedButton1Click);

    // clicked() comes with the release of the left button only.
    const QList<QPair<QToolButton*, TItemField>> fieldButtons = {
        {cmdTitle, TItemField::Title},       {cmdURL, TItemField::URL},
        {cmdDesc, TItemField::Note},         {cmdKeys, TItemField::Keywords},
        {cmdInfo, TItemField::Information},  {SpeedButton3, TItemField::Login},
        {SpeedButton4, TItemField::Password}};
    // A field button only opens the menu; the command picked there later works on FTargetField.
    // The init capture copies field because C++17 does not let a lambda capture a structured
    // binding by name.
    for (const auto& [button, field] : fieldButtons)
        connect(button, &QToolButton::clicked, this, [this, field = field] { PopupFieldMenu(field); });

    connect(pmWORK->mnuOpenURL, &QAction::triggered, this, &TfrmItem::mnuOpenURLClick);
    connect(pmWORK->mnuSelectlocalfile, &QAction::triggered, this, &TfrmItem::mnuSelectlocalfileClick);
    connect(pmWORK->mnuCopy, &QAction::triggered, this, &TfrmItem::mnuCopyClick);
    connect(pmWORK->mnuPaste, &QAction::triggered, this, &TfrmItem::mnuPasteClick);
    connect(pmWORK->mnuAppend, &QAction::triggered, this, &TfrmItem::mnuAppendClick);
    connect(pmWORK->mnuClear, &QAction::triggered, this, &TfrmItem::mnuClearClick);
    connect(pmWORK->mnuUppercase, &QAction::triggered, this, &TfrmItem::mnuUppercaseClick);
    connect(pmWORK->mnuLowercase, &QAction::triggered, this, &TfrmItem::mnuLowercaseClick);
    // The menu sends a position in EncodingMenuEntries(), the same list it was built from, so the
    // list must keep its order while the dialog lives.
    connect(pmWORK, &TItemFieldMenu::encodingChosen, this,
            [this](int entry) { EncodingClick(EncodingMenuEntries().at(entry)); });
}

// Runs a command's body and turns a std::exception into an error notice. Commands run as slots,
// and Qt does not support exceptions that escape from a slot into its event loop.
void TfrmItem::RunFieldCommand(const std::function<void()>& command)
{
    // The new text is worked out before it is set, so a failure leaves the field as it was.
    try {
        command();
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    }
}

// Opens the address for browser index 0 (default window) or 1 (new window); any other index,
// including -1 for no choice, does nothing. A refusal shows up at once as a false return and is
// thrown, while a launch failure comes through the callback.
void TfrmItem::mnuOpenURLClick()
{
    RunFieldCommand([this] {
        const QString address = cURL->text().trimmed();
        // The internal browser is the main window's, not reachable from here.
        if (cBrowser->currentIndex() != 0 && cBrowser->currentIndex() != 1)
            return;
        const TBrowserWindow window = cBrowser->currentIndex() == 1 ? TBrowserWindow::New : TBrowserWindow::Default;
        // The callback reports by itself instead of throwing, so it does not depend on the try
        // block of RunFieldCommand, and it holds its own copy of address. An empty failure text
        // means there is nothing to report.
        const bool accepted = OpenAddress(DesktopLauncher(), address, window, this, [this, address](const QString& failure) {
            if (!failure.isEmpty())
                ShowError(LaunchFailedText(address, failure));
        });
        if (!accepted)
            throw Failure(RefusedAddressText(address));
    });
}

void TfrmItem::mnuSelectlocalfileClick()
{
    RunFieldCommand([this] {
        const QString chosen = FileChooser() ? FileChooser()(this) : QFileDialog::getOpenFileName(this);
        // A cancelled choice, a folder or a path that does not exist ends the command without a
        // message and with the fields untouched.
        if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
            return;
        const QString path = QFileInfo(chosen).absoluteFilePath();
        cURL->setText(path);
        // With false, ApplyLocalResult treats the bookmark as a fresh one: visits become 0 and all
        // four dates become now. Get From Web passes true, which adds a visit instead, so 4
        // becomes 5.
        FillFromLocalFile(path, false);
    });
}

void TfrmItem::mnuCopyClick()
{
    RunFieldCommand([this] {
        if (!SetClipboardText(this, ThroughSystemCodePage(FieldText(FTargetField))))
            throw Failure(QStringLiteral("Cannot open the clipboard"));
    });
}

void TfrmItem::mnuPasteClick()
{
    // When the clipboard gives no text, the field keeps its content and no error is shown.
    RunFieldCommand([this] {
        QString text;
        if (GetClipboardText(this, text))
            SetFieldText(FTargetField, text);
    });
}

void TfrmItem::mnuAppendClick()
{
    RunFieldCommand([this] {
        QString text;
        // The text is joined without a separator: "abc" with "def" on the clipboard gives
        // "abcdef".
        if (GetClipboardText(this, text))
            SetFieldText(FTargetField, FieldText(FTargetField) + text);
    });
}

void TfrmItem::mnuClearClick()
{
    SetFieldText(FTargetField, QString());
}

void TfrmItem::mnuUppercaseClick()
{
    // The whole field is converted, not just a selection. The nested calls finish before
    // SetFieldText runs, so an exception in them changes nothing.
    RunFieldCommand([this] {
        SetFieldText(FTargetField, UpperSameLength(ThroughSystemCodePage(FieldText(FTargetField))));
    });
}

void TfrmItem::mnuLowercaseClick()
{
    RunFieldCommand([this] {
        SetFieldText(FTargetField, LowerSameLength(ThroughSystemCodePage(FieldText(FTargetField))));
    });
}

void TfrmItem::EncodingClick(const TEncodingEntry& entry)
{
    RunFieldCommand([this, &entry] {
        std::optional<TFieldBytes> kept;
        // Only fields filled by a web fetch or an earlier encoding entry have stored bytes; for
        // the others kept starts empty. Paste, clear and the case commands leave the stored bytes
        // in place, so these can belong to an older text than the current one passed beside them.
        if (const auto found = FFieldBytes.find(FTargetField); found != FFieldBytes.end())
            kept = found->second;
        const QString text = ApplyEncodingEntry(entry, FieldText(FTargetField), kept);
        SetFieldText(FTargetField, text);
        // Stored last, so that if ApplyEncodingEntry throws, both the field and its remembered
        // bytes stay as they were and another entry can be tried.
        FFieldBytes[FTargetField] = *kept;
    });
}

void TfrmItem::TntSpeedButton1Click()
{
    ShowHelpTopic(1002, this);
}
