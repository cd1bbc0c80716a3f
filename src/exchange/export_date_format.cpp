/*
 * Writes day-number dates in the locale's short form by replaying a parsed pattern instead of
 * asking the locale each time. The constructor fetches the names, has parse cut the pattern into
 * pieces and compares appendFast with the locale on sample dates; one difference turns the fast
 * path off for good. Format then tries appendFast and goes to the locale whenever it refuses a
 * value. Format is const but fills the cache of dayIsSteady, so threads sharing an object need a
 * lock.
 */
#include "exchange/export_date_format.h"

#include "system/civil_date.h"
#include "system/tdatetime.h"

#include <QDateTime>
#include <QList>

#include <algorithm>
#include <cmath>

namespace {

// Subtracting this turns a record's day into a Unix day: 45292 - 25569 = 19723, which is
// 2024-01-01.
constexpr qint64 kEpochToUnixDays = 25569; // 1899-12-30 to 1970-01-01
constexpr qint64 kMsPerDay = 86400000;

// Years the arithmetic writes itself; older and later ones go through the locale.
constexpr int kFirstFastYear = 1000;
// Between these bounds a year has exactly four digits and no sign, which is all AppendNumber can
// write.
constexpr int kLastFastYear = 9999;

// Counts equal characters from at on, which must lie inside the text; the result is at least 1.
// For "dd.MM" at 0 it is 2.
qsizetype RunLength(const QString& text, qsizetype at)
{
    qsizetype end = at + 1;
    while (end < text.size() && text[end] == text[at])
        ++end;
    return end - at;
}

// Digits are collected lowest first and written back in reverse, after zeros up to width: 5 with
// width 2 gives 05, 12 with width 1 stays 12. The value must not be negative, and the buffer takes
// eight digits. The do loop makes 0 come out as one digit.
void AppendNumber(QString& out, int value, int width)
{
    char digits[8];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 8);
    for (int i = count; i < width; ++i)
        out += QLatin1Char('0');
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

// Dates and times the fast path must write as the locale does: both halves of the day,
// midnight and noon, one- and two-digit days, months and hours, the records' zero date.
const double kProbes[] = {
    0.0,                          // the zero date, midnight
    36526.0 + 1.0 / 1440,         // 2000-01-01 00:01
    38718.5 + 307.0 / 86400,      // 2006-01-01 12:05:07
    46261.0 + 13.75 / 24,         // late August, 13:45
    40827.0 + 1439.0 / 1440,      // mid October, 23:59
    45000.0 + 9.25 / 24,          // mid March, 09:15
    45291.0 + 719.0 / 1440,       // 2023-12-31 11:59
};

} // namespace

TExportDateFormat::TExportDateFormat(const QLocale& locale)
    : m_locale(locale)
    , m_am(locale.amText())
    , m_pm(locale.pmText())
{
    // Form 0 is short and 1 long. The locale counts months from 1 and days from Monday as 1, so
    // both move down by one to serve as array indexes.
    for (int form = 0; form < 2; ++form) {
        const QLocale::FormatType type = form == 0 ? QLocale::ShortFormat : QLocale::LongFormat;
        for (int month = 1; month <= 12; ++month)
            m_monthNames[form][month - 1] = locale.monthName(month, type);
        for (int day = 1; day <= 7; ++day)
            m_dayNames[form][day - 1] = locale.dayName(day, type);
    }
    // AppendNumber writes only the digits 0 to 9, so a locale with other digits is left out at
    // once. Pieces from a parse that gave up halfway are not read, because m_fast stays false.
    if (m_locale.zeroDigit() != QLatin1String("0") || !parse(m_locale.dateTimeFormat(QLocale::ShortFormat)))
        return;
    m_fast = true;
    // The added days begin at 45292, 2024-01-01. A step of 29 is four weeks and a day, so the
    // weekday moves on by one each time, and 14 steps run from January into the next January
    // without missing a month.
    QList<double> probes(std::cbegin(kProbes), std::cend(kProbes));
    // Every month and every day of the week, for the names.
    for (int i = 0; i < 14; ++i)
        probes.append(45292.0 + i * 29 + (i * 5 % 24) / 24.0);
    for (double probe : probes) {
        QString fast;
        // A refusal counts as a difference. If the local clocks change close to a sample day, all
        // dates go through the locale: slower, but with the same text.
        if (!appendFast(fast, probe) || fast != m_locale.toString(DateTimeToQt(probe), QLocale::ShortFormat)) {
            m_fast = false;
            return;
        }
    }
}

bool TExportDateFormat::parse(const QString& pattern)
{
    // A small h means the 12-hour clock only when the pattern has an AM/PM marker, and that
    // usually comes after the hour, so the whole pattern is searched first.
    const bool twelveHours = pattern.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    qsizetype at = 0;
    // Neighbouring literals join the last piece, which keeps the list short for appendFast.
    auto literal = [this](const QString& text) {
        if (m_pieces.empty() || m_pieces.back().Field != TField::Literal)
            m_pieces.push_back({TField::Literal, {}});
        m_pieces.back().Text += text;
    };
    // Each case sets run to the letters it has used, and the step at the end skips just those.
    // Five d's thus give a long day name and then a plain day number. The quote case moves at
    // itself and continues.
    while (at < pattern.size()) {
        const QChar c = pattern[at];
        qsizetype run = RunLength(pattern, at);
        switch (c.unicode()) {
        case u'\'': {
            // A quoted literal; two quotes stand for one.
            if (at + 1 < pattern.size() && pattern[at + 1] == u'\'') {
                literal(QStringLiteral("'"));
                at += 2;
                continue;
            }
            QString text;
            qsizetype i = at + 1;
            for (; i < pattern.size(); ++i) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                        text += QLatin1Char('\'');
                        ++i;
                        continue;
                    }
                    break;
                }
                text += pattern[i];
            }
            literal(text);
            // i rests on the closing quote, so the next character follows it. Without a closing
            // quote the rest of the pattern is literal and at passes the end, which stops the
            // loop.
            at = i + 1;
            continue;
        }
        case u'd': {
            run = std::min<qsizetype>(run, 4);
            const TField fields[] = {TField::Day, TField::Day2, TField::DayName, TField::LongDayName};
            m_pieces.push_back({fields[run - 1], {}});
            break;
        }
        case u'M': {
            run = std::min<qsizetype>(run, 4);
            const TField fields[] = {TField::Month, TField::Month2, TField::MonthName, TField::LongMonthName};
            m_pieces.push_back({fields[run - 1], {}});
            break;
        }
        case u'y':
            if (run == 1) {
                literal(QStringLiteral("y"));
                break;
            }
            // Three y's use up two here; the third comes round again as a lone y and is written as
            // a letter.
            run = run >= 4 ? 4 : 2;
            m_pieces.push_back({run == 4 ? TField::Year4 : TField::Year2, {}});
            break;
        case u'h':
        case u'H': {
            run = std::min<qsizetype>(run, 2);
            const bool twelve = c == u'h' && twelveHours;
            m_pieces.push_back({twelve ? (run == 1 ? TField::Hour12 : TField::Hour12_2)
                                       : (run == 1 ? TField::Hour : TField::Hour2),
                                {}});
            break;
        }
        case u'm':
            run = std::min<qsizetype>(run, 2);
            m_pieces.push_back({run == 1 ? TField::Minute : TField::Minute2, {}});
            break;
        case u's':
            run = std::min<qsizetype>(run, 2);
            m_pieces.push_back({run == 1 ? TField::Second : TField::Second2, {}});
            break;
        case u'a':
        case u'A': {
            // A following p belongs to the marker and is used up with it. AP gives upper case, ap
            // lower case; mixed case or a single letter keeps the locale's own spelling.
            const bool withP = at + 1 < pattern.size() && pattern[at + 1].toLower() == u'p';
            run = withP ? 2 : 1;
            const QChar second = withP ? pattern[at + 1] : c;
            if (c == u'A' && second == u'P')
                m_pieces.push_back({TField::AmPmUpper, {}});
            else if (c == u'a' && second == u'p')
                m_pieces.push_back({TField::AmPmLower, {}});
            else
                m_pieces.push_back({TField::AmPmAsIs, {}});
            break;
        }
        case u'z':
        case u't':
            return false; // milliseconds and time zones: rare in short forms
        default:
            literal(pattern.mid(at, run));
            break;
        }
        at += run;
    }
    return true;
}

// All refusals come before the first append, so out is unchanged when the result is false.
bool TExportDateFormat::appendFast(QString& out, double value) const
{
    // The split of DateTimeToQt: whole days from 1899-12-30, the fraction as the time.
    const double whole = std::trunc(value);
    // NaN, infinity and huge values must go before the cast below, which is undefined for numbers
    // that do not fit the integer.
    if (!std::isfinite(whole) || std::fabs(whole) > 4e6)
        return false;
    // The fraction counts forward from midnight even for negative values: -1.25 is day -1 at
    // 06:00, not 18:00 of the day before.
    const double fraction = std::fabs(value - whole);
    const auto days = static_cast<qint64>(whole);
    const TCivilDate date = CivilFromDays(days - kEpochToUnixDays);
    if (date.Year < kFirstFastYear || date.Year > kLastFastYear || !dayIsSteady(days))
        return false;
    // A fraction of 0.75 gives 64800000 ms, so hour 18. One just below 1 could round up to a full
    // day; the limit keeps it at 23:59:59 rather than hour 24.
    const qint64 ms = std::min<qint64>(std::llround(fraction * double(kMsPerDay)), kMsPerDay - 1);
    const int hour = int(ms / 3600000);
    const int minute = int(ms / 60000 % 60);
    const int second = int(ms / 1000 % 60);
    // Midnight and noon both show as 12, and 13 becomes 1.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    // Monday 0 ... Sunday 6; 1970-01-01 was a Thursday.
    const int weekday = int(((days - kEpochToUnixDays) % 7 + 7 + 3) % 7);
    for (const TPiece& piece : m_pieces) {
        switch (piece.Field) {
        case TField::Literal: out += piece.Text; break;
        case TField::Day: AppendNumber(out, date.Day, 1); break;
        case TField::Day2: AppendNumber(out, date.Day, 2); break;
        case TField::DayName: out += m_dayNames[0][weekday]; break;
        case TField::LongDayName: out += m_dayNames[1][weekday]; break;
        case TField::Month: AppendNumber(out, date.Month, 1); break;
        case TField::Month2: AppendNumber(out, date.Month, 2); break;
        case TField::MonthName: out += m_monthNames[0][date.Month - 1]; break;
        case TField::LongMonthName: out += m_monthNames[1][date.Month - 1]; break;
        case TField::Year2: AppendNumber(out, date.Year % 100, 2); break;
        case TField::Year4: AppendNumber(out, date.Year, 4); break;
        case TField::Hour12: AppendNumber(out, hour12, 1); break;
        case TField::Hour12_2: AppendNumber(out, hour12, 2); break;
        case TField::Hour: AppendNumber(out, hour, 1); break;
        case TField::Hour2: AppendNumber(out, hour, 2); break;
        case TField::Minute: AppendNumber(out, minute, 1); break;
        case TField::Minute2: AppendNumber(out, minute, 2); break;
        case TField::Second: AppendNumber(out, second, 1); break;
        case TField::Second2: AppendNumber(out, second, 2); break;
        case TField::AmPmUpper: out += (hour < 12 ? m_am : m_pm).toUpper(); break;
        case TField::AmPmLower: out += (hour < 12 ? m_am : m_pm).toLower(); break;
        case TField::AmPmAsIs: out += hour < 12 ? m_am : m_pm; break;
        }
    }
    return true;
}

// Compares the UTC offset at noon of the day before and the day after. A change at 02:00 on the
// 31st lies between the noons around both the 30th and the 31st, so two days go to the locale.
bool TExportDateFormat::dayIsSteady(qint64 days) const
{
    // A local time that does not exist (the hour skipped when clocks go forward) is moved
    // by the date-time object: such days are left to it.
    const auto known = m_steadyDays.constFind(days);
    if (known != m_steadyDays.cend())
        return *known;
    const QDate date = QDate(1899, 12, 30).addDays(days);
    const QTime noon(12, 0);
    const bool steady = QDateTime(date.addDays(-1), noon).offsetFromUtc()
                        == QDateTime(date.addDays(1), noon).offsetFromUtc();
    // Kept per day because many records share days and the check builds two local date-times. The
    // answers hold for the time zone in force when they were made.
    m_steadyDays.insert(days, steady);
    return steady;
}

QString TExportDateFormat::Format(double value) const
{
    QString out;
    if (m_fast && appendFast(out, value))
        return out;
    return m_locale.toString(DateTimeToQt(value), QLocale::ShortFormat);
}
