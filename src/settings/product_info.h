#pragma once

// The product's own addresses and the about box text, kept in one place.

inline constexpr const char* kProductTitle = "TW Linkhoard";
inline constexpr const char* kProductVersion = "2.4.2.0";
inline constexpr const char* kProductMaker = "TarvelWorks";
// Placeholders until the project has a public site and a support mailbox.
inline constexpr const char* kProductHomePage = "https://linkhoard.example.org/";
inline constexpr const char* kSupportAddress = "support@linkhoard.example.org";
inline constexpr const char* kBugReportSubject = "TW Linkhoard bug report!";
