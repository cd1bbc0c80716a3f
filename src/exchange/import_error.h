#pragma once

#include <QString>

#include <stdexcept>

// A bookmark source that cannot be read or parsed. The message is one line for the user and
// names the file and the reason; nothing has been added to the collection.
class TImportError : public std::runtime_error {
public:
    explicit TImportError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString Message() const { return QString::fromStdString(what()); }
};
