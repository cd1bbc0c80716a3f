#pragma once

#include <QHash>
#include <QLocale>
#include <QString>

#include <vector>

// A record's date and time in a locale's short date and time form, exactly as
// QLocale::toString(DateTimeToQt(value), QLocale::ShortFormat) writes it, but made from the
// number by arithmetic: the data exports write three dates per bookmark, and the locale's
// own formatter makes them the larger part of the run. The numeric forms of the usual short
// formats are written here; the construction checks them against the locale on a set of
// sample dates and, when any differs (other digits, a time zone, ...),
// every date goes through the locale instead. Days on which local time jumps do too.
class TExportDateFormat {
public:
    explicit TExportDateFormat(const QLocale& locale);

    QString Format(double value) const;
    bool Fast() const { return m_fast; }

private:
    enum class TField { Literal, Day, Day2, DayName, LongDayName, Month, Month2, MonthName, LongMonthName, Year2, Year4, Hour12, Hour12_2, Hour, Hour2, Minute,
                        Minute2, Second, Second2, AmPmUpper, AmPmLower, AmPmAsIs };
    struct TPiece {
        TField Field;
        QString Text; // of a literal
    };

    bool parse(const QString& pattern);
    bool appendFast(QString& out, double value) const;
    bool dayIsSteady(qint64 days) const;

    QLocale m_locale;
    std::vector<TPiece> m_pieces;
    QString m_am, m_pm;
    QString m_monthNames[2][12]; // short, long
    QString m_dayNames[2][7];    // short, long; Monday first
    bool m_fast = false;
    mutable QHash<qint64, bool> m_steadyDays; // day number → no change of UTC offset near it
};
