/*
 * Reads whole numbers from field text for the bookmark dialog.
 */
#include "dialogs/frm_item_values.h"

#include <cmath>
#include <limits>

qint32 NumberOrMinusOne(const QString& text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    return ok ? value : -1;
}

qint32 TruncatedStatusCode(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The limits lie one outside the range: 2147483647.9 passes and is cut to 2147483647, while
    // 2147483648 gives -1.
    if (!ok || !std::isfinite(value) || value <= std::numeric_limits<qint32>::min() - 1.0
        || value >= std::numeric_limits<qint32>::max() + 1.0)
        return -1;
    return static_cast<qint32>(std::trunc(value));
}
