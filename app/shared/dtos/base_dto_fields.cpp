#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/dtos/horas_locais.h"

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
    if (auto *cache = HorasLocaisEmCache::ativo()) {
        if (auto lida = cache->ler(text->constData(), text->size())) return lida;
    }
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

namespace {
thread_local HorasLocaisEmCache *cacheAtivo = nullptr;
}  // namespace

HorasLocaisEmCache::HorasLocaisEmCache() : anterior_(cacheAtivo) { cacheAtivo = this; }

HorasLocaisEmCache::~HorasLocaisEmCache() { cacheAtivo = anterior_; }

HorasLocaisEmCache *HorasLocaisEmCache::ativo() { return cacheAtivo; }

std::optional<QDateTime> HorasLocaisEmCache::ler(const QChar *t, qsizetype n) {
    if (n != 23 || t[4] != u'-' || t[7] != u'-' || t[10] != u'T' || t[13] != u':' || t[16] != u':' || t[19] != u'.')
        return std::nullopt;
    auto digitos = [&](int de, int ate) -> qint64 {
        qint64 v = 0;
        for (int i = de; i < ate; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const qint64 ano = digitos(0, 4), mes = digitos(5, 7), dia = digitos(8, 10), hora = digitos(11, 13);
    const qint64 minuto = digitos(14, 16), segundo = digitos(17, 19), milesimo = digitos(20, 23);
    if (ano < 0 || mes < 0 || dia < 0 || hora < 0 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59 || milesimo < 0)
        return std::nullopt;
    const qint64 chave = ((ano * 100 + mes) * 100 + dia) * 100 + hora;
    auto achada = horas_.constFind(chave);
    if (achada == horas_.cend()) {
        // The hour's start the slow way; usable when it is that very hour and
        // the offset from UTC holds to its end.
        std::optional<qint64> inicio;
        const QDateTime h(QDate(int(ano), int(mes), int(dia)), QTime(int(hora), 0));
        if (h.isValid() && h.time() == QTime(int(hora), 0) && h.offsetFromUtc() == h.addSecs(3599).offsetFromUtc())
            inicio = h.toMSecsSinceEpoch();
        achada = horas_.insert(chave, inicio);
    }
    if (!*achada) return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(**achada + (minuto * 60 + segundo) * 1000 + milesimo, Qt::LocalTime);
}
