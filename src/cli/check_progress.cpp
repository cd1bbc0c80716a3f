/*
 * Counts check results by status class and reports them on the message stream, apart from the JSON
 * results. Add is called once per result and redraws the bar on a terminal; Finish is called once
 * at the end, removes the bar and prints the totals. When messages don't go to a terminal, only
 * that last line appears.
 */
#include "cli/check_progress.h"

#include "cli/cli_output.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int kBarWidth = 30;
constexpr qint64 kRedrawMs = 100;
// The order is that of the numbers ClassOf returns, which also index m_classes; the three must
// change together.
const char* const kClassNames[] = {"without an answer", "1xx", "2xx", "3xx", "4xx", "5xx", "other"};

int ClassOf(int statusCode)
{
    // Negative codes are failures without an HTTP answer. 404 gives class 4, while 0, 99 or 600
    // end up in "other".
    if (statusCode < 0)
        return 0;
    if (statusCode >= 100 && statusCode < 600)
        return statusCode / 100;
    return 6;
}

} // namespace

TCheckProgress::TCheckProgress(TCliOutput& output, int total)
    : m_output(output)
    , m_terminal(output.MessagesOnTerminal())
    , m_total(total)
{
    m_clock.start();
}

void TCheckProgress::Add(int statusCode)
{
    ++m_classes[ClassOf(statusCode)];
    ++m_done;
    // Redraws at most every kRedrawMs, but the last result is drawn regardless, so the bar reaches
    // its end. m_drawnAt starts at -1000, which lets the first result draw at once.
    if (m_terminal && (m_clock.elapsed() - m_drawnAt >= kRedrawMs || m_done == m_total))
        draw();
}

void TCheckProgress::draw()
{
    m_drawnAt = m_clock.elapsed();
    // 5 of 20 gives 5 * 30 / 20 = 7 filled cells and 23 dots. The product is taken in 64 bits so
    // it can't overflow, and a total of 0 shows a full bar instead of dividing by zero.
    const int filled = m_total > 0 ? static_cast<int>(qint64(m_done) * kBarWidth / m_total) : kBarWidth;
    // Counts at least one millisecond, so the rate below never divides by zero.
    const double seconds = std::max<qint64>(m_drawnAt, 1) / 1000.0;
    m_output.Message(QStringLiteral("\r[%1%2] %3/%4  %5/s")
                         .arg(QString(filled, u'#'), QString(kBarWidth - filled, u'.'))
                         .arg(m_done)
                         .arg(m_total)
                         .arg(qRound(m_done / seconds)));
}

void TCheckProgress::Finish()
{
    // Returns to the start of the line and erases it, as the summary may be shorter than the bar.
    if (m_terminal)
        m_output.Message(QStringLiteral("\r\x1b[K"));
    QStringList counts;
    for (int i = 0; i < static_cast<int>(m_classes.size()); ++i) {
        // 2xx to 5xx are listed even at zero; the other classes only when they occurred.
        if (m_classes[i] > 0 || (i >= 2 && i <= 5))
            counts.append(QStringLiteral("%1 %2").arg(m_classes[i]).arg(QLatin1StringView(kClassNames[i])));
    }
    m_output.Message(QStringLiteral("Checked %1 bookmarks in %2 s: %3\n")
                         .arg(m_done)
                         .arg(m_clock.elapsed() / 1000.0, 0, 'f', 1)
                         .arg(counts.join(QStringLiteral(", "))));
}
