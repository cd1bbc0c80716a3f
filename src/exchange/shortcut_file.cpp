/*
 * Builds a file name from a title and the text of a shortcut, then saves one under the other. The
 * name is made in a fixed order, with the character limit first, then the removals, then the byte
 * limit, so the last check sees the name that is really used.
 */
#include "exchange/shortcut_file.h"

#include "platform/app_paths.h"
#include "platform/code_page.h"
#include "system/line_breaks.h"
#include "system/text_helpers.h"

#include <QSaveFile>

namespace {

constexpr int kMaxTitleCharacters = 128;
constexpr int kMaxNameBytes = 255;

// Cuts before `length`, stepping back over a split surrogate pair.
QString LeftWhole(const QString& text, qsizetype length)
{
    // With length 5 and a pair at indexes 4 and 5, the cut falls at 4 and the whole pair goes.
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace

QString CleanShortcutName(const QString& title, const QString& extension)
{
    // A file name on one line, as file managers show it.
    QString name = TrimBlanks(LineBreaksToBlanks(title));
    if (name.size() > kMaxTitleCharacters)
        name = LeftWhole(name, kMaxTitleCharacters) + QStringLiteral("...");
    static const QString kRemoved = QStringLiteral("\"*/:<>?\\|");
    name.removeIf([](QChar c) { return kRemoved.contains(c) || c.isNull(); });
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    const qsizetype extensionBytes = extension.toUtf8().size();
    // Characters and bytes differ: 128 characters of three bytes each plus "..." shrink to 83 with
    // ".url", as 249 + 4 fits and 252 + 4 does not.
    while (name.size() > 1 && name.toUtf8().size() + extensionBytes > kMaxNameBytes)
        name = LeftWhole(name, name.size() - 1);
    return name;
}

QByteArray ShortcutFileText(const QString& url)
{
    return ToSystemCodePage(QStringLiteral("[InternetShortcut]\r\nURL=") + url
                            + QStringLiteral("\r\n[WebInformation]\r\nActive=0\r\n"));
}

bool WriteShortcutFile(const QString& folder, const QString& title, const QString& url)
{
    static const QString kExtension = QStringLiteral(".url");
    QSaveFile file(WithTrailingSlash(folder) + CleanShortcutName(title, kExtension) + kExtension);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = ShortcutFileText(url);
    if (file.write(text) != text.size()) {
        // Cancelling keeps a partial text from replacing a file already there.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
