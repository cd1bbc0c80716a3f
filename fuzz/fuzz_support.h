#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

struct TImportedNode;

// What every target shares: a Qt application object, a private scratch folder, and the
// check that whatever a reader produced survives the database file unchanged.

// The QCoreApplication the readers expect (SQL drivers, sockets); made once.
void StartFuzzApplication();

QByteArray FuzzBytes(const uint8_t* data, size_t size);

// Writes the bytes to a file of that name in the scratch folder and returns its path.
QString FuzzFile(const QString& name, const QByteArray& bytes);

// Adds the tree to an empty collection, saves it to text and loads it back: the load must
// succeed with every record and its texts as they were, and what it loaded must keep to one
// text over further saves. Aborts otherwise.
void CheckTreeSurvivesTheDatabase(const TImportedNode& top);

// The same for a database text itself: when it loads, what it saves to must load and save
// to the very same text.
void CheckDatabaseTextIsStable(const QByteArray& plain);

// Ends the run with a message; libFuzzer keeps the input that did it.
[[noreturn]] void FuzzFailure(const char* what);
