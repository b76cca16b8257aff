#include "app/shared/dtos/base_dto_fields.h"

#include <QRegularExpression>

#include <mutex>

#include <uuid/uuid.h>

namespace {

std::mutex queryMutex;
std::function<bool()> &syncQuery() {
    static std::function<bool()> query;
    return query;
}

}  // namespace

void BaseDtoFields::generateInitialFields() {
    if (!id || id->isEmpty()) id = generateUuidV1();
    if (!dataHoraCriado) dataHoraCriado = QDateTime::currentDateTime();
}

void BaseDtoFields::changeDataHoraUltimaAlteracao() {
    if (!cloudSyncActive()) dataHoraUltimaAlteracao = QDateTime::currentDateTime();
}

void BaseDtoFields::setCloudSyncActiveQuery(std::function<bool()> query) {
    std::lock_guard lock(queryMutex);
    syncQuery() = std::move(query);
}

bool BaseDtoFields::cloudSyncActive() {
    std::function<bool()> query;
    {
        std::lock_guard lock(queryMutex);
        query = syncQuery();
    }
    return query ? query() : false;
}

namespace {
std::function<std::optional<QString>()> &deviceQuery() {
    static std::function<std::optional<QString>()> query;
    return query;
}
}  // namespace

void BaseDtoFields::setDeviceIdQuery(std::function<std::optional<QString>()> query) {
    std::lock_guard lock(queryMutex);
    deviceQuery() = std::move(query);
}

std::optional<QString> BaseDtoFields::currentDeviceId() {
    std::function<std::optional<QString>()> query;
    {
        std::lock_guard lock(queryMutex);
        query = deviceQuery();
    }
    return query ? query() : std::nullopt;
}

QString generateUuidV1() {
    uuid_t raw;
    uuid_generate_time_safe(raw);  // falls back to an unsynchronised clock read when uuidd is absent
    char text[37];
    uuid_unparse_lower(raw, text);
    return QString::fromLatin1(text);
}

QString dateTimeToIso(const QDateTime &value) {
    return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QString> dateTimeToIso(const std::optional<QDateTime> &value) {
    if (!value || !value->isValid()) return std::nullopt;
    return dateTimeToIso(*value);
}

std::optional<QDateTime> dateTimeFromIso(const std::optional<QString> &text) {
    if (!text) return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty()) return std::nullopt;
    // yyyy-MM-dd[T| ]HH:mm[:ss[.fraction]]; the fraction may have up to six digits.
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?$)"));
    const auto m = re.match(t);
    if (!m.hasMatch()) {
        QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!parsed.isValid()) return std::nullopt;
        return parsed.toLocalTime();
    }
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int ms = 0;
    if (m.capturedLength(7) > 0) ms = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    QDateTime result(date, time);
    if (!result.isValid()) return std::nullopt;
    return result;
}
