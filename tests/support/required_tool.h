#pragma once

#include <QString>

#include <gtest/gtest.h>

namespace lhtest {

// Finds a program a test runs on the PATH. A missing one is a failure, not a skip: the
// message names the Debian package that scripts/install-deps.sh installs for it.
::testing::AssertionResult FindRequiredTool(const QString& program, const char* package, QString* path);

} // namespace lhtest
