#pragma once

#include <QStringList>

#include <cstdio>

// linkhoard-cli: dump, resave and stats of a database file. Exit status 0 on success, 1
// when the database does not load cleanly (or cannot be written), 2 on a usage error.
class TCliApp {
public:
    TCliApp(std::FILE* out, std::FILE* err);

    // arguments without the program name
    int Run(const QStringList& arguments);

private:
    int Dump(const QString& path, const QString& key);
    int Resave(const QString& in, const QString& out, const QString& key);
    int Stats(const QString& path, const QString& key);
    int UsageError(const QString& message);
    void Error(const QString& message);

    std::FILE* m_out;
    std::FILE* m_err;
};
