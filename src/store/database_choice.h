#pragma once

#include <QString>

// Which database file start-up opens. Decided, and a missing file made, before anything
// is loaded, so that the collection shown is always the one of the file in the caption and
// a later save can only write to the file it came from.
struct TDatabaseChoice {
    enum class TOutcome {
        Existing,    // the named file exists and is opened
        MadeNamed,   // the named file was missing; a new empty database was made there
        FellBack,    // the named file cannot be used; the default database is opened
        NoneWritten, // neither file exists nor can be made; the default path stays empty
    };
    QString path;
    TOutcome outcome = TOutcome::Existing;
    QString reason; // why the named file could not be used (FellBack, NoneWritten)
};

// The named file when it exists. When it is missing and its folder exists and is writable,
// a valid empty database is written there. Otherwise the default file, made the same way
// when missing. A file of 0 bytes (left by earlier versions) holds nothing and is replaced
// by a valid empty database. An existing file with content is never written.
TDatabaseChoice ChooseDatabaseFile(const QString& named, const QString& defaultPath, const QString& key);
