#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/dtos/horas_locais.h"

#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>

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
    // Made here rather than by the system library, which asks a daemon over a
    // socket for each id and, without one, pays the failed connection every
    // time: more than storing the row the id is for. Node and clock sequence
    // are random per process (the node with its multicast bit set, as for a
    // node without a hardware address), and the 100 ns clock never repeats
    // within the process, also when the system clock is set back.
    struct Estado {
        std::mutex mutex;
        quint64 ultimo = 0;
        quint16 sequencia = 0;
        quint64 no = 0;
        Estado() {
            std::random_device aleatorio;
            sequencia = quint16(aleatorio() & 0x3fff);
            no = ((quint64(aleatorio()) << 32) | aleatorio()) & 0xffffffffffffULL;
            no |= 0x010000000000ULL;
        }
    };
    static Estado estado;
    // 100 ns intervals since 1582-10-15, the start of the Gregorian calendar.
    const auto agora = std::chrono::system_clock::now().time_since_epoch();
    quint64 t = quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(agora).count() / 100) + 0x01B21DD213814000ULL;
    {
        std::lock_guard lock(estado.mutex);
        if (t <= estado.ultimo) t = estado.ultimo + 1;
        estado.ultimo = t;
    }
    char texto[37];
    std::snprintf(texto, sizeof texto, "%08x-%04x-%04x-%02x%02x-%012llx", unsigned(t & 0xffffffffU), unsigned((t >> 32) & 0xffffU),
                  unsigned(((t >> 48) & 0x0fffU) | 0x1000U), unsigned(((estado.sequencia >> 8) & 0x3fU) | 0x80U),
                  unsigned(estado.sequencia & 0xffU), static_cast<unsigned long long>(estado.no));
    return QString::fromLatin1(texto, 36);
}

QString dateTimeToIso(const QDateTime &value) {
    // Written by hand: every stored row has three of these, and the general
    // formatter costs more than the rest of the row's conversion.
    const QDate d = value.date();
    const QTime t = value.time();
    if (!value.isValid() || d.year() < 1000 || d.year() > 9999)
        return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    char16_t texto[23];
    auto digitos = [&](int de, int largura, int valor) {
        for (int i = de + largura - 1; i >= de; --i, valor /= 10) texto[i] = char16_t(u'0' + valor % 10);
    };
    digitos(0, 4, d.year());
    texto[4] = u'-';
    digitos(5, 2, d.month());
    texto[7] = u'-';
    digitos(8, 2, d.day());
    texto[10] = u'T';
    digitos(11, 2, t.hour());
    texto[13] = u':';
    digitos(14, 2, t.minute());
    texto[16] = u':';
    digitos(17, 2, t.second());
    texto[19] = u'.';
    digitos(20, 3, t.msec());
    return QString(reinterpret_cast<const QChar *>(texto), 23);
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
    return lerDe(reinterpret_cast<const char16_t *>(t), n);
}

std::optional<QDateTime> HorasLocaisEmCache::ler(const char *t, qsizetype n) { return lerDe(t, n); }

template <class C>
std::optional<QDateTime> HorasLocaisEmCache::lerDe(const C *t, qsizetype n) {
    if (n != 23 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != '.')
        return std::nullopt;
    auto digitos = [&](int de, int ate) -> qint64 {
        qint64 v = 0;
        for (int i = de; i < ate; ++i) {
            const auto c = t[i];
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
