#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

// pt_BR texts of date-times and the NF-e date-time text.
namespace ext {

// "2024-03-05T14:07:09-03:00": the local date-time with its offset from UTC.
// A UTC value is first converted to local time; a value with its own zone or
// offset keeps it.
QString toNFeDateTime(const QDateTime &d);

QString formatted(const QDateTime &d);                   // 05/03/2024 14:07
QString formattedOnlyDate(const QDateTime &d);           // 05/03/2024
QString formattedOnlyShortDateTime(const QDateTime &d);  // 05/03/24 14:07
QString formattedOnlyShortDate(const QDateTime &d);      // 05/03/24

// Now minus d (negative for a future d).
std::chrono::milliseconds elapsedTime(const QDateTime &d);
std::chrono::milliseconds elapsedTime(const QDateTime &d, const QDateTime &now);
// Elapsed time in its largest whole unit: "1 dia", "2 horas", "30 segundos"; "" for the future.
QString elapsedTimeDisplay(const QDateTime &d);
QString elapsedTimeDisplay(const QDateTime &d, const QDateTime &now);

QString shortWeekdayDescription(const QDateTime &d);  // "Seg" ... "Dom"
QString longWeekdayDescription(const QDateTime &d);   // "Segunda-feira" ... "Domingo"

}  // namespace ext

class DateTimeUtils {
public:
    // Null for a null or blank text; else the ISO-8601 text as local time.
    // Throws FormatException for a malformed text.
    static std::optional<QDateTime> parseIfNotNull(const QString &text);
};
