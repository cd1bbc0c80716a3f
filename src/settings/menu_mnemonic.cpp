/*
 * Splits a language text into its plain and menu forms in one pass, telling mnemonic markers from
 * literal ampersands by the character that follows.
 */
#include "settings/menu_mnemonic.h"

TMnemonicText SplitMnemonic(const QString& value)
{
    TMnemonicText result;
    result.plain.reserve(value.size());
    result.menu.reserve(value.size() + 1);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // At the end of the text this is a null character, neither "&" nor a letter, so a trailing
        // ampersand counts as literal.
        const QChar next = i + 1 < value.size() ? value.at(i + 1) : QChar();
        if (c != u'&') {
            result.plain += c;
            result.menu += c;
        } else if (next == u'&') {
            result.plain += c;
            result.menu += QStringLiteral("&&");
            ++i;
        } else if (next.isLetterOrNumber()) {
            result.menu += c;
        } else {
            // "Drag & drop": an ampersand of the text, not a marker.
            result.plain += c;
            result.menu += QStringLiteral("&&");
        }
    }
    return result;
}
