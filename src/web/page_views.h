#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The text views of the browser panel's current page, collected from the page by one
// script and shown as plain text, never as markup.
enum class TPageView { Html, Text, Links, Images, Fields, Properties };

// The script that collects everything; its result is an object for PageViewLines.
QString PageViewsScript();
// The lines of one view from the script's result; nothing for a result that is not an
// object of the expected shape. Password fields never show their value.
QStringList PageViewLines(const QVariant& collected, TPageView view);

// Page text put into a message box is cut to this many characters.
inline constexpr int kMessageTextCap = 20000;
QString CappedMessageText(const QString& text);
