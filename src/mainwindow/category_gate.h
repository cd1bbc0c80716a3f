#pragma once

#include "mainwindow/tree_context.h"
#include "store/older_password.h"

#include <QString>

class TMyBookmark;

// The collection password gate: locked while a sealed file waits for its password, or
// while a file of the older form has a password (not blank) and the one entered in this
// run does not match it (SamePasswordText). A sealed collection that opened is unlocked.
TGateState GateStateOf(const TMyBookmark& collection, const QString& enteredPassword);
