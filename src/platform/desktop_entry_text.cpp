/*
 * Converts text to and from the escaped form of desktop entry values, and builds the program word
 * of an Exec line. An Exec value needs both layers, the quoting first and the string escapes over
 * its result.
 */
#include "platform/desktop_entry_text.h"

QString DesktopEntryString(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    // Readers ignore blanks after the "=", so a first blank must be escaped; "  a" becomes "\s a".
    if (out.startsWith(' '))
        out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

QString DesktopEntryStringValue(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar n = text[++i];
        // An unknown escape yields its second character, which also turns a doubled backslash into
        // one.
        out += n == 's' ? QChar(' ') : n == 'n' ? QChar('\n') : n == 'r' ? QChar('\r') : n == 't' ? QChar('\t') : n;
    }
    return out;
}

QString DesktopExecProgram(const QString& program)
{
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString exec;
    bool quote = program.isEmpty();
    for (const QChar c : program) {
        if (kReserved.contains(c))
            quote = true;
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            exec += '\\';
        exec += c == '%' ? QStringLiteral("%%") : QString(c);
    }
    if (!quote)
        return program.contains('%') ? QString(program).replace('%', QLatin1String("%%")) : program;
    return '"' + exec + '"';
}
