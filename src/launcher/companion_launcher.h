#pragma once

#include <QByteArray>
#include <QString>

// What the launcher did about the page waiting in the hand-over file.
enum class THandOverDelivery {
    NothingWaiting, // no hand-over file: nothing to do
    Delivered,      // the running program was told to add it (and to show itself first)
    ProgramStarted, // no program ran: one was started with "-add"
    LeftWaiting,    // nobody could be reached or started: the next add takes it
};

// The activation token the desktop started the launcher with (XDG_ACTIVATION_TOKEN, else
// DESKTOP_STARTUP_ID), for the program to come to the front with; empty when there is
// none the program would take.
QByteArray ActivationTokenFromEnvironment();

// The main program to start: the "AppPath" registry value when it names an executable
// file, else "linkhoard" in the launcher's folder; empty when neither exists. The registry
// is only read.
QString MainProgramPath(const QString& launcherFolder);

// The launcher's job: tells the running program to show itself (when hidden) and to add
// the page, or starts the program with "-add". It never reads the file, never shows a
// message, and every wait is bounded.
THandOverDelivery DeliverHandOver(const QString& launcherFolder);
