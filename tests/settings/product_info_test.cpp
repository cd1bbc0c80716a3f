#include "settings/product_info.h"

#include <gtest/gtest.h>

namespace {

// Exports and printed pages name the program with this line; without a home page nothing,
// not even a blank, follows the version.
TEST(ProductInfo, TheProductLineIsNameAndVersionAlone)
{
    EXPECT_STREQ(kProductLine, "TW Linkhoard 2.4.2.0");
    EXPECT_EQ(QString::fromLatin1(kProductLine),
              QString::fromLatin1(kProductTitle) + QLatin1Char(' ') + QString::fromLatin1(kProductVersion));
    EXPECT_EQ(ProductLineWithHomePage(), QStringLiteral("TW Linkhoard 2.4.2.0"));
}

} // namespace
