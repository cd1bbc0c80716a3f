/*
 * Checks that StartWatched reports how a launch went: an empty text when the program is still
 * running or ended well within the watch time, else the reason for the failure. The programs are
 * small shell scripts written into the test's home. Reports arrive through the event loop, so each
 * test has to keep it running while it waits.
 */
#include "platform/program_watch.h"

#include "support/fixture_files.h"
#include "support/isolated_home.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace {

// Writes a shell script that its owner may execute and returns its full path.
QString Script(const QString& name, const QByteArray& body)
{
    const QString path = QDir(lhtest::currentHome().root()).filePath(name);
    lhtest::WriteFixtureFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The report of one launch, waiting for it up to a few seconds.
std::optional<QString> LaunchReport(const QString& program, int watchMs)
{
    // The context lives as long as this call, so a report that comes after the wait has timed out
    // cannot write to the local variable captured below.
    QObject context;
    std::optional<QString> report;
    StartWatched(program, {}, &context, [&report](const QString& failure) { report = failure; }, watchMs);
    EXPECT_TRUE(QTest::qWaitFor([&report] { return report.has_value(); }, 5000));
    return report;
}

} // namespace

TEST(ProgramWatch, ALaunchFailsWhenTheProgramCannotStartOrEndsAtOnceWithAnError)
{
    // With a watch of 300 ms, the script that sleeps for a second is still running at the end and
    // counts as started.
    const struct {
        const char* name;
        QByteArray body; // empty: no such file
        const char* failure;
    } cases[] = {
        {"ok", "exit 0\n", ""},
        {"still-running", "exec sleep 1\n", ""},
        {"no-display", "echo 'cannot open display' >&2\nexit 3\n", "ended at once with exit status 3."},
        {"crashes", "kill -9 $$\n", "ended at once by signal 9."},
        {"missing", "", "could not be started: No such file or directory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = c.body.isEmpty() ? QDir(lhtest::currentHome().root()).filePath(c.name)
                                                 : Script(c.name, c.body);
        const std::optional<QString> report = LaunchReport(program, 300);
        ASSERT_TRUE(report.has_value());
        if (*c.failure == '\0') {
            EXPECT_EQ(*report, QString());
        } else {
            // The text is the quoted program path, a space and then the reason, so both ends are
            // checked separately.
            EXPECT_TRUE(report->startsWith('"' + program + "\" ")) << report->toStdString();
            EXPECT_TRUE(report->endsWith(QString::fromLatin1(c.failure))) << report->toStdString();
        }
    }
}

TEST(ProgramWatch, TheProgramRunsInASessionOfItsOwnAndGetsItsArgumentsAsGiven)
{
    const QString out = QDir(lhtest::currentHome().root()).filePath("out.txt");
    // Field 6 of /proc/PID/stat is the session id. Fields are split at spaces and field 2 is the
    // program name, so the script's name must not contain one. Writing to a temporary name and
    // renaming it makes the output appear whole.
    const QString program = Script("report", "{ cut -d' ' -f6 /proc/$$/stat; printf '%s\\n' \"$@\"; } > \"$OUT.tmp\"\n"
                                             "mv \"$OUT.tmp\" \"$OUT\"\n");
    // Set before the launch because the script inherits it.
    qputenv("OUT", QFile::encodeName(out));
    QObject context;
    bool reported = false;
    StartWatched(program, {"a b", "$(touch pwned)"}, &context, [&reported](const QString&) { reported = true; }, 300);
    EXPECT_TRUE(QTest::qWaitFor([&reported] { return reported; }, 5000));
    qunsetenv("OUT");
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // Session id and two arguments, each on a line of its own; the final newline adds an empty
    // fourth entry.
    ASSERT_GE(lines.size(), 3);
    EXPECT_NE(lines[0].toLong(), long(::getsid(0)));
    EXPECT_EQ(lines.mid(1, 2), (QStringList{"a b", "$(touch pwned)"}));
}

TEST(ProgramWatch, NoReportReachesAContextThatIsGone)
{
    auto context = std::make_unique<QObject>();
    bool reported = false;
    StartWatched(Script("fails", "exit 1\n"), {}, context.get(), [&reported](const QString&) { reported = true; }, 300);
    context.reset();
    // Twice the watch time, so a report would have arrived by now.
    QTest::qWait(600);
    EXPECT_FALSE(reported);
}
