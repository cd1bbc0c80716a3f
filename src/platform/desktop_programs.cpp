/*
 * Orders known settings and terminal programs for the running desktop and picks the first one
 * installed. Both candidate functions run their table through one template, and FirstProgramOnPath
 * then takes such a list, so table order decides between programs of equal standing.
 */
#include "platform/desktop_programs.h"

#include <QStandardPaths>

namespace {

struct TDesktopProgram {
    const char* desktop; // as XDG_CURRENT_DESKTOP names it, upper case
    const char* program;
};

constexpr TDesktopProgram kSettings[] = {
    {"GNOME", "gnome-control-center"}, {"KDE", "systemsettings"},      {"KDE", "systemsettings5"},
    {"XFCE", "xfce4-settings-manager"}, {"X-CINNAMON", "cinnamon-settings"}, {"MATE", "mate-control-center"},
    {"LXQT", "lxqt-config"},            {"BUDGIE", "budgie-control-center"},
};

constexpr TDesktopProgram kTerminals[] = {
    {"GNOME", "gnome-terminal"},  {"GNOME", "kgx"},          {"KDE", "konsole"},
    {"XFCE", "xfce4-terminal"},   {"X-CINNAMON", "gnome-terminal"}, {"MATE", "mate-terminal"},
    {"LXQT", "qterminal"},        {"", "x-terminal-emulator"}, {"", "xterm"},
};

template <std::size_t N>
QStringList candidates(const TDesktopProgram (&programs)[N], const QString& currentDesktop)
{
    // XDG_CURRENT_DESKTOP may name several desktops: "ubuntu:GNOME" gives UBUNTU and GNOME,
    // matching the upper-case table.
    const QStringList desktops = currentDesktop.toUpper().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList list;
    // The first pass takes the running desktop's entries, the second the rest.
    for (const bool ownDesktop : {true, false}) {
        for (const TDesktopProgram& entry : programs) {
            const QString program = QString::fromLatin1(entry.program);
            // A program listed for two desktops keeps its earlier place: under X-Cinnamon,
            // gnome-terminal comes first and its GNOME entry is skipped in the second pass.
            if (desktops.contains(QString::fromLatin1(entry.desktop)) == ownDesktop && !list.contains(program))
                list.append(program);
        }
    }
    return list;
}

} // namespace

QStringList SettingsProgramCandidates(const QString& currentDesktop)
{
    return candidates(kSettings, currentDesktop);
}

QStringList TerminalProgramCandidates(const QString& currentDesktop)
{
    return candidates(kTerminals, currentDesktop);
}

QString FirstProgramOnPath(const QStringList& candidates)
{
    for (const QString& program : candidates) {
        if (!QStandardPaths::findExecutable(program).isEmpty())
            return program;
    }
    return {};
}
