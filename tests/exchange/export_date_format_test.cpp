#include "exchange/export_date_format.h"

#include "system/tdatetime.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Local time in a zone with clock changes for the test's length.
class TZoneForTest {
public:
    explicit TZoneForTest(const char* zone)
        : m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TZoneForTest()
    {
        if (m_saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_saved);
        tzset();
    }

private:
    QByteArray m_saved;
};

QString LocaleText(const QLocale& locale, double value)
{
    return locale.toString(DateTimeToQt(value), QLocale::ShortFormat);
}

} // namespace

// Every date as the locale writes it, in locales with the fast form and in those left to
// the locale (other digits), over centuries and both halves of the day.
TEST(ExportDateFormat, WritesWhatTheLocaleWrites)
{
    const TZoneForTest zone("Europe/Berlin");
    QList<double> values = {0, 0.5, -1.25, 1.999999, 36526.5, 44000.99999999, 2958465.9, -693593.5, 100.0 / 86400};
    // Around the clock changes of 2021: 28 March (02:00-03:00 does not exist), 31 October.
    for (double day : {44283.0, 44500.0})
        for (int quarter = 0; quarter < 96; ++quarter)
            values.append(day + quarter / 96.0);
    QRandomGenerator random(11);
    for (int i = 0; i < 3000; ++i)
        values.append(random.bounded(120000.0) - 10000.0);

    const struct {
        const char* name;
        bool fast; // must take the arithmetic path
    } locales[] = {
        {"en_US", true}, {"de_DE", true}, {"ru_RU", true}, {"en_GB", true}, {"fr_FR", true},
        {"ja_JP", false}, {"ko_KR", false}, {"ar_EG", false}, {"fa_IR", false}, {"C", true},
    };
    for (const auto& [name, fast] : locales) {
        const QLocale locale{QString::fromLatin1(name)};
        const TExportDateFormat format(locale);
        if (fast) {
            EXPECT_TRUE(format.Fast()) << name << " " << locale.dateTimeFormat(QLocale::ShortFormat).toStdString();
        }
        for (const double value : values)
            ASSERT_EQ(format.Format(value), LocaleText(locale, value)) << name << " " << value;
    }
}
