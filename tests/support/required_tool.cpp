/*
 * Looks a program up on the PATH, stores where it lies in `path` and returns a result that a test
 * can assert on.
 */
#include "support/required_tool.h"

#include <QStandardPaths>

namespace lhtest {

::testing::AssertionResult FindRequiredTool(const QString& program, const char* package, QString* path)
{
    *path = QStandardPaths::findExecutable(program);
    // findExecutable gives an empty string for a program it can't find.
    if (!path->isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << program.toStdString() << " is not on the PATH: install the package "
                                         << package << " (scripts/install-deps.sh does)";
}

} // namespace lhtest
