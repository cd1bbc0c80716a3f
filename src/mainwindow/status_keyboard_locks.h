#pragma once

// Caps, Num and Scroll Lock as the keyboard's lights show them (Linux LED class devices;
// all off where none can be read).
struct TKeyboardLocks {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

TKeyboardLocks ReadKeyboardLocks();
