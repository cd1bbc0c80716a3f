#pragma once

#include <QElapsedTimer>
#include <QString>

#include <array>

class TCliOutput;

// The counts of a check run by status class, and on a terminal a progress bar with the
// rate, redrawn in place on the message stream.
class TCheckProgress {
public:
    TCheckProgress(TCliOutput& output, int total);

    void Add(int statusCode);
    // "Checked N bookmarks in S s: A 2xx, B 3xx, ..." after clearing the bar.
    void Finish();

private:
    void draw();

    TCliOutput& m_output;
    bool m_terminal;
    int m_total;
    int m_done = 0;
    std::array<int, 7> m_classes{};  // no answer, 1xx ... 5xx, other
    QElapsedTimer m_clock;
    qint64 m_drawnAt = -1000;
};
