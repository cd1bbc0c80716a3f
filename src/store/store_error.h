#pragma once

#include <QString>

#include <stdexcept>

// A database file could not be written (or another store operation failed). The message
// is one line meant for the user.
class TStoreError : public std::runtime_error {
public:
    explicit TStoreError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString Message() const { return QString::fromStdString(what()); }
};
