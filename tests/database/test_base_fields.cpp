/*
 * Checks the fields that DTOs and store objects share: time-based ids, first-time filling, the
 * last-change stamp, copying, and the conversion between QDateTime and ISO text. DTO fields and
 * store fields are converted into each other and compared as whole values. The sync query and the
 * TZ variable are process-wide state, so the tests that change them put them back before they end.
 * The hour cache is compared with the plain reader, whose results are collected before the cache
 * exists.
 */
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/dtos/horas_locais.h"
#include "app/shared/stores/base_store_fields.h"

#include <QRegularExpression>
#include <QSet>

#include <thread>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Sets the process-wide sync answer for one scope. The destructor installs an empty query, also
// when an assertion leaves the test early, so the answer does not leak into later tests.
struct SyncGuard {
    explicit SyncGuard(bool on) { BaseDtoFields::setCloudSyncActiveQuery([on] { return on; }); }
    ~SyncGuard() { BaseDtoFields::setCloudSyncActiveQuery({}); }
};

}  // namespace

TEST(BaseFields, UuidsAreVersionOneAndDistinct) {
    const QString a = generateUuidV1(), b = generateUuidV1();
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    EXPECT_TRUE(re.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

// Ids made at once on several threads never repeat, and each carries the
// time it was made.
TEST(BaseFields, UuidsOfManyThreadsCarryTheirTime) {
    // time_hi (without the version) | time_mid | time_low: 100 ns since 1582-10-15.
    auto tempo = [](const QString &id) {
        // The version digit is character 14, so mid(15, 3) starts just after it. The parts have
        // 12, 16 and 32 bits, hence the shifts by 48 and 32.
        return (id.mid(15, 3).toULongLong(nullptr, 16) << 48) | (id.mid(9, 4).toULongLong(nullptr, 16) << 32) |
               id.left(8).toULongLong(nullptr, 16);
    };
    // Sized before the threads start, so each one appends to a list of its own through a stable
    // reference and needs no lock.
    std::vector<QStringList> porThread(4);
    std::vector<std::thread> threads;
    for (auto &lista : porThread)
        threads.emplace_back([&lista] {
            for (int i = 0; i < 5000; ++i) lista << generateUuidV1();
        });
    for (auto &t : threads) t.join();
    QSet<QString> todos;
    for (const auto &lista : porThread) {
        // Inside one thread the times must rise strictly, even for ids made within the same clock
        // tick. Repeats between threads show up in the size of the set instead.
        for (int i = 1; i < lista.size(); ++i) ASSERT_GT(tempo(lista[i]), tempo(lista[i - 1])) << lista[i].toStdString();
        for (const auto &id : lista) todos.insert(id);
    }
    EXPECT_EQ(todos.size(), 4 * 5000);
    // Taking away the distance from the 1582 epoch to 1970 and dividing by 10000 turns 100 ns
    // ticks into Unix milliseconds. The first id may be up to 5000 ms away from now, which leaves
    // room for a slow run.
    const auto ms = qint64((tempo(porThread[0].first()) - 0x01B21DD213814000ULL) / 10000);
    EXPECT_LE(std::llabs(ms - QDateTime::currentMSecsSinceEpoch()), 5000);
}

TEST(BaseFields, GenerateInitialFieldsFillsOnlyWhatIsMissing) {
    const QDateTime when(QDate(2024, 5, 31), QTime(14, 3, 7, 250));
    BaseDtoFields full{QStringLiteral("abc"), when, std::nullopt, std::nullopt};
    full.generateInitialFields();
    EXPECT_EQ(full.id, QStringLiteral("abc"));
    EXPECT_EQ(full.dataHoraCriado, when);

    BaseDtoFields idOnly{QStringLiteral("abc"), std::nullopt, std::nullopt, std::nullopt};
    idOnly.generateInitialFields();
    EXPECT_EQ(idOnly.id, QStringLiteral("abc"));
    EXPECT_TRUE(idOnly.dataHoraCriado.has_value());

    // With nothing given, an id has to be generated; the cases above show that a given id is kept.
    BaseDtoFields empty;
    empty.generateInitialFields();
    EXPECT_TRUE(empty.id && !empty.id->isEmpty());
}

TEST(BaseFields, LastChangeIsStampedOnlyWithSyncOff) {
    {
        // The inner scope matters: the guard has to be destroyed before the second half, which
        // relies on no sync query being installed.
        SyncGuard on(true);
        BaseDtoFields f;
        f.changeDataHoraUltimaAlteracao();
        EXPECT_FALSE(f.dataHoraUltimaAlteracao.has_value());
    }
    BaseDtoFields f;
    f.changeDataHoraUltimaAlteracao();
    EXPECT_TRUE(f.dataHoraUltimaAlteracao.has_value());
}

TEST(BaseFields, StoreFieldsAlwaysHaveAnIdExceptFromNothing) {
    BaseStoreFields a, b;
    ASSERT_TRUE(a.id && b.id);
    EXPECT_NE(*a.id, *b.id);

    // No DTO at all gives four empty fields, while a DTO that merely lacks an id receives a new
    // one.
    const auto none = BaseStoreFields::fromBaseDtoFields(std::nullopt);
    EXPECT_FALSE(none.id || none.dataHoraCriado || none.dataHoraDeletado || none.dataHoraUltimaAlteracao);

    const auto fromIdless = BaseStoreFields::fromBaseDtoFields(BaseDtoFields{});
    EXPECT_TRUE(fromIdless.id.has_value());

    // The 6 ms are there so that a conversion dropping milliseconds would fail the comparison.
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5, 6));
    const BaseDtoFields dto{QStringLiteral("x"), when, std::nullopt, when};
    const auto store = BaseStoreFields::fromBaseDtoFields(dto);
    EXPECT_EQ(store.toBaseDtoFields(), dto);
}

TEST(BaseFields, ClonesAreIndependent) {
    BaseDtoFields dto{QStringLiteral("x"), QDateTime::currentDateTime(), std::nullopt, std::nullopt};
    BaseDtoFields dtoCopy = dto.clone();
    dtoCopy.dataHoraDeletado = QDateTime::currentDateTime();
    EXPECT_FALSE(dto.isDeleted());
    EXPECT_TRUE(dtoCopy.isDeleted());

    BaseStoreFields store(QStringLiteral("y"));
    BaseStoreFields storeCopy = store.clone();
    EXPECT_EQ(storeCopy.id, store.id);
    storeCopy.dataHoraDeletado = QDateTime::currentDateTime();
    EXPECT_FALSE(store.isDeleted());
}

// A read that converts each hour once gives the times the plain conversion
// gives, also around the hours a clock change skips or repeats.
TEST(BaseFields, HourCacheReadsTheSameTimes) {
    // TZ belongs to the whole process, so the old value is kept for the end; tzset() makes the C
    // library read the new one.
    const QByteArray fuso = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    // In this zone 2018-11-04T00:30 never happened and 2019-02-16T23:30 happened twice. The later
    // entries are impossible dates and times, other layouts, a stray letter and an empty text.
    const char *textos[] = {"2026-03-05T14:07:09.123", "2026-03-05T14:59:59.999", "2026-03-05T15:00:00.000",
                            "2018-11-03T23:59:59.999", "2018-11-04T00:30:00.000", "2018-11-04T01:00:00.000",
                            "2019-02-16T22:59:59.999", "2019-02-16T23:30:00.500", "2019-02-17T00:00:00.000",
                            "2026-02-30T10:00:00.000", "2026-03-05T24:00:00.000", "2026-03-05T14:60:00.000",
                            "2026-03-05T14:07:09",     "2026-03-05 14:07:09.123", " 2026-03-05T14:07:09.123",
                            "2026-03-05T14:07:09.12x", ""};
    std::vector<std::optional<QDateTime>> simples;
    for (const char *t : textos) simples.push_back(dateTimeFromIso(QString::fromLatin1(t)));
    {
        HorasLocaisEmCache cache;
        for (size_t i = 0; i < std::size(textos); ++i) {
            const auto lida = dateTimeFromIso(QString::fromLatin1(textos[i]));
            ASSERT_EQ(lida.has_value(), simples[i].has_value()) << textos[i];
            if (!lida) continue;
            // Equal QDateTime values only mean the same instant, so the text is compared too, to
            // catch a different local reading.
            EXPECT_EQ(*lida, *simples[i]) << textos[i];
            EXPECT_EQ(lida->toString(Qt::ISODateWithMs), simples[i]->toString(Qt::ISODateWithMs)) << textos[i];
        }
        // The stored bytes as SQLite hands them over: the same time, or none
        // where the general reader is needed.
        for (size_t i = 0; i < std::size(textos); ++i) {
            // The byte and the QChar overloads must agree even when they return nothing.
            const auto bytes = cache.ler(textos[i], qsizetype(std::strlen(textos[i])));
            const auto chars = QString::fromLatin1(textos[i]);
            EXPECT_EQ(bytes, cache.ler(chars.constData(), chars.size())) << textos[i];
            if (bytes) {
                EXPECT_EQ(*bytes, *simples[i]) << textos[i];
            }
        }
    }
    // Once the cache is destroyed no pointer to it may remain, or later reads would use a dead
    // object.
    EXPECT_EQ(HorasLocaisEmCache::ativo(), nullptr);
    // An unset variable comes back as a null array and is unset again, not stored as an empty
    // value.
    if (fuso.isNull()) qunsetenv("TZ");
    else qputenv("TZ", fuso);
    tzset();
}

TEST(BaseFields, IsoTextIsTheGeneralFormattersText) {
    // Covers padding (7 ms becomes 007), UTC, a fixed offset, years of three and five digits, and
    // an invalid value, where a hand-written formatter could differ from Qt's.
    const QDateTime casos[] = {QDateTime(QDate(2024, 5, 31), QTime(14, 3, 7, 250)),
                               QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                               QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),
                               QDateTime(QDate(2026, 3, 5), QTime(9, 5, 1, 7), Qt::UTC),
                               QDateTime(QDate(2026, 3, 5), QTime(9, 5, 1, 7), Qt::OffsetFromUTC, -3 * 3600),
                               QDateTime(QDate(999, 3, 5), QTime(9, 5)),
                               QDateTime(QDate(10000, 3, 5), QTime(9, 5)),
                               QDateTime()};
    for (const auto &c : casos)
        EXPECT_EQ(dateTimeToIso(c), c.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))) << c.toString().toStdString();
}

TEST(BaseFields, IsoTextRoundTrips) {
    const QDateTime when(QDate(2024, 5, 31), QTime(14, 3, 7, 250));
    EXPECT_EQ(dateTimeToIso(when), QStringLiteral("2024-05-31T14:03:07.250"));
    EXPECT_EQ(dateTimeFromIso(dateTimeToIso(when)), when);
    // Digits after the milliseconds do not change the result, and a space is accepted in place of
    // the T.
    EXPECT_EQ(dateTimeFromIso(QStringLiteral("2024-05-31T14:03:07.250123")), when);
    EXPECT_EQ(dateTimeFromIso(QStringLiteral("2024-05-31 14:03:07.250")), when);
    EXPECT_FALSE(dateTimeFromIso(QStringLiteral("  ")).has_value());
    EXPECT_FALSE(dateTimeFromIso(std::nullopt).has_value());
}
