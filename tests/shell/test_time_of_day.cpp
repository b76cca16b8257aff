/*
 * Checks reading and writing a time with its zone offset, the fallback to the machine's zone when
 * the text has none, and the value semantics of the time with seconds. Offsets are kept in whole
 * hours, so minutes in an offset are lost: "+05:30" is read as 5 and written back as "+05:00".
 */
#include "app/shared/extensions/format_exception.h"
#include "app/shared/time/time_of_day.h"

#include <QSet>

#include <gtest/gtest.h>

#include <ctime>

TEST(TimeOfDay, WithTimeZoneReadsAndWrites) {
    struct Case {
        QString text;
        int hour, minute, offset;
        QString written;
    };
    const Case cases[] = {
        {"18:30-03:00", 18, 30, -3, "18:30-03:00"},
        {"08:00+05:30", 8, 0, 5, "08:00+05:00"},
        {"23:59-10:00", 23, 59, -10, "23:59-10:00"},
        {"00:05+10:00", 0, 5, 10, "00:05+10:00"},
        {"7:3+00:00", 7, 3, 0, "07:03+00:00"},
    };
    for (const Case &c : cases) {
        const auto t = TimeOfDayWithTimeZone::fromTimeString(c.text);
        EXPECT_EQ(t.hour, c.hour) << c.text.toStdString();
        EXPECT_EQ(t.minute, c.minute) << c.text.toStdString();
        EXPECT_EQ(t.timeZoneOffset, c.offset) << c.text.toStdString();
        EXPECT_EQ(t.toString(), c.written);
    }
    EXPECT_THROW(TimeOfDayWithTimeZone::fromTimeString("meio-dia"), FormatException);
    // An hour without minutes is refused, not taken as 18:00.
    EXPECT_THROW(TimeOfDayWithTimeZone::fromTimeString("18"), FormatException);
}

TEST(TimeOfDay, WithoutOffsetTakesTheMachinesOwn) {
    // TZ belongs to the whole process, so it is put back at the end; a null value means it was
    // unset, which differs from set but empty.
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // Makes the C library read the changed TZ; setting the variable alone may not take effect.
    tzset();
    EXPECT_EQ(TimeOfDayWithTimeZone::fromTimeString("18:30").toString(), "18:30-03:00");
    EXPECT_EQ(TimeOfDayWithTimeZone::fromTimeOfDay(QTime(9, 15)).toString(), "09:15-03:00");
    qputenv("TZ", "Asia/Kolkata");  // +5:30 is cut to +5
    tzset();
    EXPECT_EQ(TimeOfDayWithTimeZone::fromTimeString("18:30").timeZoneOffset, 5);
    if (previous.isNull()) qunsetenv("TZ");
    else qputenv("TZ", previous);
    tzset();
}

TEST(TimeOfDay, WithSecondEqualityHashAndText) {
    const TimeOfDayWithSecond a{8, 5, 0}, b{8, 5, 0}, c{8, 5, 1};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // a and b collapse into one entry, which needs equal values to hash equally.
    EXPECT_EQ(QSet<TimeOfDayWithSecond>({a, b, c}).size(), 2);
    EXPECT_EQ(a.toString(), "TimeOfDayWithSecond(08:05:00)");
    EXPECT_EQ((TimeOfDayWithSecond{13, 45, 59}).toString(), "TimeOfDayWithSecond(13:45:59)");
}
