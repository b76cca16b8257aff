#pragma once

#include <QDateTime>
#include <QHash>

#include <optional>

// While one lives on a thread, dateTimeFromIso converts a time in the
// program's own form ("yyyy-MM-ddTHH:mm:ss.zzz") by asking the time zone for
// the local start of its hour once and adding the rest: a read of many rows
// asks the zone once per hour instead of once per value. Only for reads that
// end before the zone may change.
class HorasLocaisEmCache {
public:
    HorasLocaisEmCache();
    ~HorasLocaisEmCache();
    HorasLocaisEmCache(const HorasLocaisEmCache &) = delete;
    HorasLocaisEmCache &operator=(const HorasLocaisEmCache &) = delete;

    // The one active on this thread, or none.
    static HorasLocaisEmCache *ativo();
    // The time of `t` (`n` characters), or none when `t` is not in the
    // program's form or its hour cannot be taken whole (a change of offset).
    std::optional<QDateTime> ler(const QChar *t, qsizetype n);
    // The same over the stored bytes (UTF-8), as SQLite hands them over.
    std::optional<QDateTime> ler(const char *t, qsizetype n);

private:
    template <class C>
    std::optional<QDateTime> lerDe(const C *t, qsizetype n);
    HorasLocaisEmCache *anterior_;
    // yyyyMMddHH -> local start of that hour in ms since the epoch (none: not usable).
    QHash<qint64, std::optional<qint64>> horas_;
};
