/*
 * Reads and writes the desktop clipboard through Qt and tells the program's own content from
 * foreign content. Each function gets the clipboard from appClipboard and returns false when there
 * is none. SetClipboardText adds a marker format beside the text, which ClipboardIsOwn looks for
 * when ownership alone gives no answer.
 */
#include "system/ui/clipboard.h"

#include "platform/code_page.h"
#include "system/text_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Carried beside the text the program puts on the clipboard.
const QString kOwnFormat = QStringLiteral("application/x-linkhoard-own");

QClipboard* appClipboard()
{
    // The cast gives null without an application object or with a console-only one, where Qt has
    // no clipboard to offer.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

bool GetClipboardText(QWidget* window, QString& text)
{
    Q_UNUSED(window);
    text.clear();
    QClipboard* clipboard = appClipboard();
    if (!clipboard)
        return false;
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return false;
    // The plain-text form other programs see: what the system code page can hold.
    text = ThroughSystemCodePage(data->text());
    // Cut before the control characters go: dropping the zero first would join the text behind it
    // to the result.
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    text = DropControlCharacters(text);
    return true;
}

bool SetClipboardText(QWidget* window, const QString& text)
{
    Q_UNUSED(window);
    QClipboard* clipboard = appClipboard();
    if (!clipboard)
        return false;
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(kOwnFormat, QByteArray("1"));
    // The clipboard takes ownership of data, so it must not be deleted here.
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return true;
}

bool ClipboardIsOwn()
{
    QClipboard* clipboard = appClipboard();
    if (!clipboard)
        return false;
    if (clipboard->ownsClipboard())
        return true;
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    return data && data->hasFormat(kOwnFormat);
}
