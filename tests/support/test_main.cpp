// Test main shared by every test program: a Qt application object for the whole run and
// a fresh isolated home before each test.
#include "support/isolated_home.h"

#include <gtest/gtest.h>

#ifdef LH_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

class FreshHomePerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { lhtest::resetCurrentHome(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    lhtest::resetCurrentHome(); // before the application reads any folder
    TestApplication app(argc, argv);
    TestApplication::setApplicationName("TW Linkhoard");
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    return RUN_ALL_TESTS();
}
