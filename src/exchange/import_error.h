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

// Folders inside folders: no reader builds a tree deeper than this, and the walks over an
// imported tree refuse one. Far beyond any real bookmark file, and well within the stack of
// the code that still recurses over a tree (destroying or copying it).
inline constexpr int kMaxImportDepth = 1000;

// The error for a source nested deeper than kMaxImportDepth.
inline TImportError TooDeeplyNested(const QString& source)
{
    return TImportError(source + QStringLiteral(": folders nested more than %1 deep").arg(kMaxImportDepth));
}
