#pragma once

#include <QList>
#include <QString>

// A page open in a browser, as its session file records it: the address and the title the
// page had (empty when the browser had none yet).
struct TSessionTab {
    QString Url;
    QString Title;

    bool operator==(const TSessionTab&) const = default;
};

using TSessionTabs = QList<TSessionTab>;
