/*
 * Checks when SwitchWebSandboxOffForRoot sets QTWEBENGINE_DISABLE_SANDBOX and when it returns a
 * message. Its effects live in process-wide environment variables, so the fixture saves and clears
 * both before a test and puts them back afterwards. That keeps the results independent of the
 * shell that started the run.
 */
#include "platform/web_sandbox.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

namespace {

// Restores the two variables the web engine reads.
class WebSandboxEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kNames) {
            // An unset variable is saved as an empty array, so m_wasSet is needed to tell it from
            // one that was set to nothing. Both lists follow the order of kNames, which TearDown
            // relies on.
            m_saved.append(qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
            m_wasSet.append(qEnvironmentVariableIsSet(name));
            qunsetenv(name);
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i) {
            if (m_wasSet[i])
                qputenv(kNames[i], m_saved[i]);
            else
                qunsetenv(kNames[i]);
        }
    }

    static constexpr const char* kNames[2] = {"QTWEBENGINE_DISABLE_SANDBOX", "QTWEBENGINE_CHROMIUM_FLAGS"};
    QList<QByteArray> m_saved;
    QList<bool> m_wasSet;
};

} // namespace

TEST_F(WebSandboxEnvironment, RootSwitchesItOffOnceAndSaysSo)
{
    EXPECT_TRUE(SwitchWebSandboxOffForRoot(1000).isEmpty());
    EXPECT_FALSE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) << "other users keep the sandbox";

    const QString said = SwitchWebSandboxOffForRoot(0);
    EXPECT_FALSE(said.isEmpty());
    EXPECT_FALSE(said.contains('\n')) << "one line";
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), "1");
    EXPECT_TRUE(SwitchWebSandboxOffForRoot(0).isEmpty()) << "said once";
}

TEST_F(WebSandboxEnvironment, NothingToSayWhenTheUserSwitchedItOffAlready)
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    EXPECT_TRUE(SwitchWebSandboxOffForRoot(0).isEmpty());
    EXPECT_FALSE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
}
