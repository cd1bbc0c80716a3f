/*
 * Checks the rules of the command table itself: which commands have handlers, what happens when a
 * handler throws, and which commands are held back while records are locked. The first test
 * inspects the table of a complete window; the others build a bare TMainCommands and register
 * small handlers with Provide.
 */
#include "commands_fixture.h"

#include "mainwindow/main_commands.h"

#include <QWidget>

#include <stdexcept>

namespace {

using MainCommandsTest = lhtest::CommandsFixture;

TEST_F(MainCommandsTest, EveryCommandHasExactlyOneHandlerOrIsNotBuiltYet)
{
    const TMainCommands& c = *form->Commands;
    for (QAction* action : c.all()) {
        const QString name = action->objectName();
        const bool notBuilt = TMainCommands::NotBuiltYet().contains(name);
        EXPECT_EQ(c.HandlerCount(name), notBuilt ? 0 : 1) << name.toStdString();
        if (notBuilt) {
            EXPECT_FALSE(action->isEnabled()) << name.toStdString();
        }
    }
    // The loop above only sees existing commands, so a misspelt or outdated name in NotBuiltYet
    // would go unnoticed without this second pass.
    for (const QString& name : TMainCommands::NotBuiltYet())
        EXPECT_NE(c.find(name), nullptr) << "not a command: " << name.toStdString();
}

TEST(MainCommands, WhatAHandlerThrowsBecomesAnErrorNotice)
{
    QWidget window;
    TMainCommands commands(&window);
    QStringList errors;
    commands.reportError = [&errors](const QString& text) { errors.append(text); };
    QObject receiver;
    // One handler throws a std::exception, whose text is reported, and the other an int, which has
    // no text and gives the general message. Neither may escape from trigger().
    commands.Provide(QStringLiteral("mnuSave"), &receiver, [] { throw std::runtime_error("disk full"); });
    commands.Provide(QStringLiteral("mnuExit"), &receiver, [] { throw 42; });

    commands[QStringLiteral("mnuSave")]->trigger();
    commands[QStringLiteral("mnuExit")]->trigger();
    EXPECT_EQ(errors, (QStringList{QStringLiteral("disk full"), QStringLiteral("Unexpected failure")}));
}

TEST(MainCommands, TheGateRefusesRecordCommandsOnlyWhileLocked)
{
    QWidget window;
    TMainCommands commands(&window);
    bool locked = true;
    // The lock is asked for through this callback, so changing the local variable takes effect
    // without registering anything again.
    commands.isLocked = [&locked] { return locked; };
    QStringList ran;
    QObject receiver;
    // The set mixes both kinds: mnuItemBold and mnuMarked need the records, while mnuCategories
    // and mnuSourcefile run even when locked.
    for (const char* name : {"mnuItemBold", "mnuCategories", "mnuSourcefile", "mnuMarked"})
        commands.Provide(QString::fromLatin1(name), &receiver, [&ran, name] { ran.append(QString::fromLatin1(name)); });
    int openings = 0;

    for (const char* name : {"mnuItemBold", "mnuCategories", "mnuSourcefile", "mnuMarked"})
        commands[QString::fromLatin1(name)]->trigger();
    // RunOnRecords applies the same gate to work that is not a command, and its result tells
    // whether the function ran.
    EXPECT_FALSE(commands.RunOnRecords([&openings] { ++openings; }));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("mnuCategories"), QStringLiteral("mnuSourcefile")}));
    EXPECT_EQ(openings, 0);

    locked = false;
    ran.clear();
    commands[QStringLiteral("mnuMarked")]->trigger();
    EXPECT_TRUE(commands.RunOnRecords([&openings] { ++openings; }));
    EXPECT_EQ(ran, QStringList{QStringLiteral("mnuMarked")});
    EXPECT_EQ(openings, 1);
}

} // namespace
