#pragma once

#include <QString>

#include <stdexcept>

// An export that wrote nothing: no such category, a missing template, an output that
// cannot be written (an older file of that name is left intact). The message is one line
// for the user and names the file and the reason.
class TExportError : public std::runtime_error {
public:
    explicit TExportError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString Message() const { return QString::fromStdString(what()); }
};
