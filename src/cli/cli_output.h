#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// The two streams of linkhoard-cli: results on one, messages on the other.
class TCliOutput {
public:
    TCliOutput(std::FILE* results, std::FILE* messages);

    // Results are gathered here and written in large pieces: a dump is a hundred megabytes
    // of short lines.
    QByteArray& Buffer() { return m_buffer; }
    // Writes the gathered results once there are enough of them.
    void Pass();
    void Write(const QByteArray& bytes);
    // Writes what is left. False when any result could not be written.
    bool Finish();

    // "linkhoard-cli: <message>" as one line on the message stream.
    void Error(const QString& message);
    // Text as it is on the message stream (usage lines).
    void Message(const QString& text);
    // True when the message stream is a terminal (progress drawn in place is welcome).
    bool MessagesOnTerminal() const;

private:
    void writeBuffer();

    std::FILE* m_results;
    std::FILE* m_messages;
    QByteArray m_buffer;
    bool m_failed = false;
};
