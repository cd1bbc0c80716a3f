/*
 * Builds the product line, adding a blank and the home page when one is set.
 */
#include "settings/product_info.h"

QString ProductLineWithHomePage()
{
    const QString line = QString::fromLatin1(kProductLine);
    const QString homePage = QString::fromLatin1(kProductHomePage);
    return homePage.isEmpty() ? line : line + QLatin1Char(' ') + homePage;
}
