#pragma once

// How a database load went. Only Loaded and NoFile mean the collection now holds what the
// file holds; with any other status the file exists but was not (fully) read, and it must
// not be written over without asking.
enum class TLoadStatus {
    NoFile,     // no file at the path: nothing loaded, not an error
    Loaded,     // decrypted, authenticated and parsed
    BadKey,     // the key check value did not match (wrong key or not our file): nothing loaded
    BadMac,     // the authentication code did not match: what was decrypted was loaded
    NotUtf8,    // the text is not UTF-8: nothing loaded
    TooShort,   // too short for the cipher's header and trailer: nothing loaded
    Unreadable, // exists but could not be opened or read: nothing loaded
    NeedsPassword, // sealed with a password and none was given: nothing loaded
    BadPassword,   // sealed, and the password is wrong or the file damaged: nothing loaded
    Damaged,       // the text ends at a zero byte before its end (cut inside): nothing loaded
};

// The short word for a status, as scripts see it: "nofile", "ok", "badkey", "badmac",
// "notutf8", "short", "unreadable", "password", "badpassword", "damaged".
const char* LoadStatusName(TLoadStatus status);
