#include "system/ui/clipboard.h"

#include "platform/code_page.h"
#include "system/text_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool GetClipboardText(QWidget* window, QString& text)
{
    Q_UNUSED(window);
    text.clear();
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::clipboard()
        : nullptr;
    if (!clipboard)
        return false;
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return false;
    // The plain-text form other programs see: what the system code page can hold.
    text = ThroughSystemCodePage(data->text());
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    text = DropControlCharacters(text);
    return true;
}

bool SetClipboardText(QWidget* window, const QString& text)
{
    Q_UNUSED(window);
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::clipboard()
        : nullptr;
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return true;
}
