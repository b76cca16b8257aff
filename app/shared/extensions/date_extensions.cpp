/*
 * Writes date-times as Brazilian and NF-e texts, words elapsed times and weekdays, and reads
 * ISO-8601 text back. The overloads without a `now` take the current clock and pass it to those
 * that receive it, so both give the same result for the same instant. Parsing first normalises the
 * text, then lets Qt read it, and throws when no date comes out.
 */
#include "app/shared/extensions/date_extensions.h"

#include "app/shared/extensions/format_exception.h"
#include "app/shared/extensions/string_extensions.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cstdlib>

namespace ext {

QString toNFeDateTime(const QDateTime &d) {
    const QDateTime local = d.timeSpec() == Qt::UTC ? d.toLocalTime() : d;
    const int offset = local.offsetFromUtc();
    // The sign is printed apart, so the parts are taken from the absolute offset: -12600 seconds
    // gives 210 minutes and "-03:30".
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString formatted(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }
QString formattedOnlyDate(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString formattedOnlyShortDateTime(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yy HH:mm")); }
QString formattedOnlyShortDate(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yy")); }

std::chrono::milliseconds elapsedTime(const QDateTime &d, const QDateTime &now) {
    return std::chrono::milliseconds(d.msecsTo(now));
}

std::chrono::milliseconds elapsedTime(const QDateTime &d) { return elapsedTime(d, QDateTime::currentDateTime()); }

QString elapsedTimeDisplay(const QDateTime &d, const QDateTime &now) {
    // The cast truncates towards zero, so a time less than one second ahead counts as 0 and not as
    // the future.
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsedTime(d, now)).count();
    if (seconds < 0) return QStringLiteral("");
    // These are totals, not remainders: 90000 seconds is 1 day, 25 hours and 1500 minutes, and the
    // first unit from the top that reaches 1 gives "1 dia".
    const qint64 days = seconds / 86400, hours = seconds / 3600, minutes = seconds / 60;
    auto text = [](qint64 n, const char *one, const char *many) {
        return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : many);
    };
    if (days >= 1) return text(days, "dia", "dias");
    if (hours >= 1) return text(hours, "hora", "horas");
    if (minutes >= 1) return text(minutes, "minuto", "minutos");
    return text(seconds, "segundo", seconds == 0 ? "segundo" : "segundos");
}

QString elapsedTimeDisplay(const QDateTime &d) { return elapsedTimeDisplay(d, QDateTime::currentDateTime()); }

QString shortWeekdayDescription(const QDateTime &d) {
    static const char *names[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};
    // Qt counts Monday as 1 and Sunday as 7, and gives 0 for an invalid date, which ends as an
    // empty text.
    const int day = d.date().dayOfWeek();
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

QString longWeekdayDescription(const QDateTime &d) {
    static const char *names[] = {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira",
                                  "Sexta-feira",   "Sábado",      "Domingo"};
    const int day = d.date().dayOfWeek();
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

}  // namespace ext

std::optional<QDateTime> DateTimeUtils::parseIfNotNull(const QString &text) {
    if (ext::isNullOrWhiteSpace(text)) return std::nullopt;
    QString s = text.trimmed();
    // ISO-8601 also allows a space between date and time.
    static const QRegularExpression spaced(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}) (\\d)"));
    s.replace(spaced, QStringLiteral("\\1T\\2"));
    // More than three fraction digits (microseconds) are cut to milliseconds.
    static const QRegularExpression longFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    // The digits are dropped, not rounded: ".250999" becomes ".250", and a zone after them stays.
    s.replace(longFraction, QStringLiteral("\\1"));
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid()) {
        const QDate date = QDate::fromString(s, Qt::ISODate);
        // The start of the day is asked of Qt because a daylight-saving change can skip midnight.
        if (date.isValid()) d = date.startOfDay();
    }
    if (!d.isValid()) throw FormatException(QStringLiteral("Data inválida: \"%1\".").arg(text));
    // A text with "Z" or an offset is converted here; one without a zone was already read as
    // local.
    return d.toLocalTime();
}
