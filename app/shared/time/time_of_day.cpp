#include "app/shared/time/time_of_day.h"

#include "app/shared/extensions/format_exception.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QStringList>

#include <cstdlib>

namespace {

int toInt(const QString &text, const QString &whole) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) throw FormatException(QStringLiteral("Horário inválido: ") + whole);
    return value;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

int TimeOfDayWithTimeZone::localOffsetHours() { return QDateTime::currentDateTime().offsetFromUtc() / 3600; }

TimeOfDayWithTimeZone TimeOfDayWithTimeZone::fromTimeString(const QString &text) {
    const bool negative = text.contains('-');
    const QStringList pieces = text.split(negative ? '-' : '+');
    const QStringList hm = pieces.value(0).split(':');
    if (hm.size() < 2) throw FormatException(QStringLiteral("Horário inválido: ") + text);
    TimeOfDayWithTimeZone t;
    t.hour = toInt(hm[0], text);
    t.minute = toInt(hm[1], text);
    if (pieces.size() < 2) {
        t.timeZoneOffset = localOffsetHours();
    } else {
        const int hours = toInt(pieces[1].split(':').value(0), text);
        t.timeZoneOffset = negative ? -hours : hours;
    }
    return t;
}

TimeOfDayWithTimeZone TimeOfDayWithTimeZone::fromTimeOfDay(const QTime &time) {
    return {time.hour(), time.minute(), localOffsetHours()};
}

QString TimeOfDayWithTimeZone::toString() const {
    return twoDigits(hour) + ':' + twoDigits(minute) + (timeZoneOffset < 0 ? '-' : '+') +
           twoDigits(std::abs(timeZoneOffset)) + QStringLiteral(":00");
}

size_t TimeOfDayWithSecond::hashCode() const { return qHashMulti(0, hour, minute, second); }

QString TimeOfDayWithSecond::toString() const {
    return QStringLiteral("TimeOfDayWithSecond(") + twoDigits(hour) + ':' + twoDigits(minute) + ':' + twoDigits(second) +
           ')';
}

size_t qHash(const TimeOfDayWithSecond &t, size_t seed) { return qHashMulti(seed, t.hour, t.minute, t.second); }
