#pragma once

#include "dialogs/message_box.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_startup.h"
#include "settings/options.h"
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <functional>
#include <memory>

namespace lhtest {

// Runs the real start-up sequence in the isolated home, with message boxes answered by a
// test hook (Cancel unless a test says otherwise).
class ShellTest : public testing::Test {
protected:
    void SetUp() override
    {
        Options().EnteredPassword.clear();
        boxes = std::make_unique<TMessageBoxTestHook>();
    }

    void TearDown() override
    {
        app.reset();
        boxes.reset();
    }

    TfrmMain* start(const QStringList& arguments = {QStringLiteral("linkhoard")})
    {
        app = std::make_unique<TLinkhoardApp>(arguments);
        if (!app->Start())
            return nullptr;
        pump(30);
        return app->MainForm();
    }

    static QString homeFile(const QString& name)
    {
        return QDir(currentHome().appHome()).filePath(name);
    }

    static void writeFile(const QString& name, const QByteArray& text)
    {
        QFile file(homeFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    static QByteArray readFile(const QString& name)
    {
        QFile file(homeFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lets queued calls and timers run for a while.
    static void pump(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        } while (clock.elapsed() < ms);
    }

    // Lets events run until the condition holds (at most ms).
    static bool pumpUntil(const std::function<bool()>& condition, int ms = 2000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }

    // Answers the next modal dialog of the given type as soon as it opens.
    template <typename Dialog>
    static void whenModal(std::function<void(Dialog&)> answer)
    {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                poll->stop();
                poll->deleteLater();
                answer(*dialog);
            }
        });
        poll->start();
    }

    QAction* command(const char* name) const
    {
        return (*app->MainForm()->Commands)[QString::fromLatin1(name)];
    }

    std::unique_ptr<TMessageBoxTestHook> boxes;
    std::unique_ptr<TLinkhoardApp> app;
};

} // namespace lhtest
