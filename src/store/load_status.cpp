/*
 * Maps each load status to the fixed word that scripts compare against, so changing a word here
 * breaks them.
 */
#include "store/load_status.h"

const char* LoadStatusName(TLoadStatus status)
{
    switch (status) {
    case TLoadStatus::NoFile:
        return "nofile";
    case TLoadStatus::Loaded:
        return "ok";
    case TLoadStatus::BadKey:
        return "badkey";
    case TLoadStatus::BadMac:
        return "badmac";
    case TLoadStatus::NotUtf8:
        return "notutf8";
    case TLoadStatus::TooShort:
        return "short";
    case TLoadStatus::Unreadable:
        return "unreadable";
    case TLoadStatus::NeedsPassword:
        return "password";
    case TLoadStatus::BadPassword:
        return "badpassword";
    case TLoadStatus::Damaged:
        return "damaged";
    }
    // Reached only by a value outside the enumerators, which is then reported as a failed load.
    return "unreadable";
}
