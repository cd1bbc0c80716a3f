/*
 * Reads the lock keys' state from the keyboard lights under /sys/class/leds.
 */
#include "mainwindow/status_keyboard_locks.h"

#include <QDir>
#include <QFile>

namespace {

bool anyLedOn(const QDir& leds, const QString& suffix)
{
    // Matches names such as "input3::capslock"; with several keyboards, one lit light is enough.
    const QStringList names = leds.entryList({QStringLiteral("*::") + suffix}, QDir::Dirs | QDir::System);
    for (const QString& name : names) {
        QFile file(leds.filePath(name + QStringLiteral("/brightness")));
        // A file that cannot be opened or holds no number counts as off.
        if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

} // namespace

TKeyboardLocks ReadKeyboardLocks()
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    if (!leds.exists())
        return {};
    return {anyLedOn(leds, QStringLiteral("capslock")), anyLedOn(leds, QStringLiteral("numlock")),
            anyLedOn(leds, QStringLiteral("scrolllock"))};
}
