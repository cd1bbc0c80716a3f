/*
 * Checks the JSON line writer against Qt: texts must come out as Qt's own UTF-8 encoder gives
 * them, and dates as the date-time conversion of the records formats them. TextField builds a
 * one-field object, so the text cases can compare whole lines, including the newline that End
 * adds.
 */
#include "cli/json_writer.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

QByteArray TextField(const QString& value)
{
    QByteArray out;
    TJsonWriter(out).Text("k", value).End();
    return out;
}

} // namespace

TEST(JsonWriter, TextsAreEscapedAndEncodedAsQtEncodesThem)
{
    const struct {
        QString value;
        QByteArray json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"a\"b\\c/", R"("a\"b\\c/")"},
        {QString::fromUtf8("\n\r\t\x01\x1f\x7f"), "\"\\n\\r\\t\\u0001\\u001f\x7f\""},
        {QString::fromUtf8("Café ж 中 😀"), "\"" + QString::fromUtf8("Café ж 中 😀").toUtf8() + "\""},
        {QString(), R"("")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextField(c.value), "{\"k\":" + c.json + "}\n") << c.json.constData();

    // A surrogate without its partner goes out as Qt's encoder writes it.
    for (const QString& broken : {QString(QChar(0xd800)) + "x", "x" + QString(QChar(0xdc00)), QString(QChar(0xd83d))}) {
        EXPECT_EQ(TextField(broken), "{\"k\":\"" + broken.toUtf8() + "\"}\n");
    }
}

TEST(JsonWriter, KeysInOrderNumbersAndFlags)
{
    // The text already in the buffer must survive, as the writer appends to it.
    QByteArray out = "before\n";
    // The smallest 64-bit value is written as a subtraction because 9223372036854775808 does not
    // fit a long long literal.
    TJsonWriter(out).Number("a", -9223372036854775807LL - 1).Flag("b", true).Flag("c", false).Number("d", 0).End();
    EXPECT_EQ(out, "before\n{\"a\":-9223372036854775808,\"b\":true,\"c\":false,\"d\":0}\n");
}

// Dates by calendar arithmetic read exactly as the date-time conversion of the records does.
TEST(JsonWriter, DatesMatchTheRecordsDateTimeText)
{
    const QByteArray savedZone = qgetenv("TZ");
    qputenv("TZ", "UTC"); // no clock change leaves a local time out
    tzset();
    // Covers negative days, halves and quarters, and two values less than a millisecond before
    // midnight, where rounding could change the day.
    QList<double> values = {0, 1.5, -1.25, 2, 44000.99999999, 44000.9999999999, 36526.5, 73050.25, -693593.5, 2958465.9};
    // The fixed seed gives the same 2000 values in each run, from -10000 up to 70000.
    QRandomGenerator random(7);
    for (int i = 0; i < 2000; ++i)
        values.append(random.bounded(80000.0) - 10000.0);
    for (const double value : values) {
        const QByteArray expected = DateTimeToQt(value).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
        ASSERT_EQ(DateTimeText(value), expected) << value;
    }
    // A null value means that TZ was not set, which differs from set but empty. The tzset below
    // makes the C library take up the restored zone.
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    tzset();
}
