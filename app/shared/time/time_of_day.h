#pragma once

#include <QString>
#include <QTime>

#include <cstddef>

// A time of day with a whole-hour offset from UTC (-3 for Brasília time), as
// the online catalogue keeps its opening hours: "18:30-03:00".
struct TimeOfDayWithTimeZone {
    int hour = 0;
    int minute = 0;
    int timeZoneOffset = 0;

    // "HH:mm", optionally followed by "-hh:mm" or "+hh:mm" (the offset's
    // minutes are ignored); without an offset, the machine's current one.
    // Throws FormatException for text that does not read so.
    static TimeOfDayWithTimeZone fromTimeString(const QString &text);
    static TimeOfDayWithTimeZone fromTimeOfDay(const QTime &time);
    // Current local offset in whole hours, cut toward zero.
    static int localOffsetHours();

    QTime toTimeOfDay() const { return QTime(hour, minute); }
    QString toString() const;  // 18:30-03:00
    bool operator==(const TimeOfDayWithTimeZone &) const = default;
};

struct TimeOfDayWithSecond {
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const TimeOfDayWithSecond &) const = default;
    size_t hashCode() const;
    QString toString() const;  // TimeOfDayWithSecond(08:05:00)
};

size_t qHash(const TimeOfDayWithSecond &t, size_t seed = 0);
