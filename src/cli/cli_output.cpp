/*
 * Gathers result bytes in one buffer and writes them out in large pieces, while messages are
 * flushed at once. A failed write is only remembered, so a command must end with Finish to write
 * the rest and learn whether everything arrived.
 */
#include "cli/cli_output.h"

#include <unistd.h>

namespace {
constexpr qsizetype kPieceBytes = 1 << 20;
}

TCliOutput::TCliOutput(std::FILE* results, std::FILE* messages)
    : m_results(results)
    , m_messages(messages)
{
    // A quarter more than a piece, since the buffer grows past the limit before Pass empties it.
    m_buffer.reserve(kPieceBytes + (kPieceBytes >> 2));
}

void TCliOutput::Pass()
{
    if (m_buffer.size() >= kPieceBytes)
        writeBuffer();
}

void TCliOutput::Write(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    Pass();
}

bool TCliOutput::Finish()
{
    writeBuffer();
    if (std::fflush(m_results) != 0)
        m_failed = true;
    return !m_failed;
}

void TCliOutput::writeBuffer()
{
    if (m_buffer.isEmpty())
        return;
    // After one failure the later pieces are dropped, so the output has no gap in its middle.
    if (!m_failed && std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), m_results) != size_t(m_buffer.size()))
        m_failed = true;
    // Unlike clear(), this keeps the reserved memory for the next piece.
    m_buffer.resize(0);
}

void TCliOutput::Error(const QString& message)
{
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    Message(QStringLiteral("linkhoard-cli: ") + line + QLatin1Char('\n'));
}

void TCliOutput::Message(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_messages);
    std::fflush(m_messages);
}

bool TCliOutput::MessagesOnTerminal() const
{
    return isatty(fileno(m_messages)) == 1;
}
