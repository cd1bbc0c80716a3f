#pragma once

#include <functional>

class TMyBookmark;
struct TOptions;
class TMyStrings;

// What the two panels read: the collection (through an accessor, because switching the
// database file replaces it), the settings record and the language texts. The collection
// accessor may return nullptr while no collection exists; the panels then show nothing.
// options and strings may stay null: the process-wide records (Options(), MyStrings()) serve.
struct TTreeContext {
    std::function<TMyBookmark*()> collection;
    TOptions* options = nullptr;
    TMyStrings* strings = nullptr;
};

// The three states of the collection password gate.
enum class TGateState {
    Locked,      // a password is set and was not entered: tree empty, data commands disabled
    Unlocked,    // a password is set and the entered one matches
    NoPassword,  // no password set
};
