#pragma once

#include "mainwindow/tree_context.h"

#include <QString>

// The collection password gate: locked while a password is set (not blank) and the one
// entered in this run does not match it; letters A to Z match without regard to case,
// every other character must be equal.
bool SamePasswordText(const QString& a, const QString& b);
TGateState GateStateOf(const QString& collectionPassword, const QString& enteredPassword);
