#pragma once

#include "product_version.h"

#include <QString>

// What the program says about itself beyond its name and version (product_version.h).

inline constexpr const char* kProductMaker = "TarvelWorks";
// The project has no web site yet: the home-page and bug-report commands show the shipped
// help pages instead. Set this once a site exists.
inline constexpr const char* kProductHomePage = "";

// The product line where exports and printed pages name the program: name and version,
// then a blank and the home page when there is one.
QString ProductLineWithHomePage();
