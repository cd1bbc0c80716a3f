#pragma once

// The 28 keys of a record block in the database text, in the order they are written and
// in the order of TMyBookmarkItem's fields.
inline constexpr int kFieldCount = 28;
inline constexpr const char* kFieldKeys[kFieldCount] = {
    "BMID",     "TYPE",    "ROOT",   "DELIT",    "CREATE",   "VISITED",  "VISDAGO",
    "MODIFIED", "TITLE",   "URL",    "MOTE",     "KEYS",     "LOGIN",    "PASSWORD",
    "ICON",     "BROWSER", "HKEY",   "RATING",   "VISITS",   "STATUS",   "BLST",
    "BMCL",     "CANOPEN", "HOTSITE", "USEPROXY", "DESCRIPTION", "SRCSIZE", "SAGSIZE",
};

inline constexpr const char* kPasswordKey = "COLLECTIONPASSWORD";
inline constexpr const char* kRecordMarker = "#lB";
inline constexpr const char* kRecordEnd = "//  ";
