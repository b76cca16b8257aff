/*
 * Covers the date helpers: NF-e timestamps with their UTC offset, Brazilian display texts, elapsed
 * time and parsing. Where the machine's zone would change a result, the test either fixes it with
 * LocalZone, which swaps the TZ variable for one block, or compares local with local and UTC with
 * UTC so that the zone drops out.
 */
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/format_exception.h"

#include <QTimeZone>

#include "tests/utils/qstring_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace ext;

namespace {
// Runs the body with the process's local zone set to tz.
class LocalZone {
public:
    // Both members read the old state before the body overwrites TZ. had_ is kept apart from old_
    // because an unset variable and an empty one both read as an empty byte array.
    explicit LocalZone(const char *tz) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", tz);
        // The C library keeps its own zone data, so it must be told to read TZ again after a
        // change.
        tzset();
    }
    ~LocalZone() {
        // An unset TZ means the system's zone while an empty one does not, so the variable has to
        // be removed again if it was not there before.
        if (had_) qputenv("TZ", old_);
        else qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray old_;
    bool had_;
};
}  // namespace

TEST(DateExtensions, NFeDateTimeCarriesTheOffset) {
    const QDate day(2024, 3, 5);
    const QTime time(14, 7, 9);
    EXPECT_EQ(toNFeDateTime(QDateTime(day, time, QTimeZone("America/Sao_Paulo"))), "2024-03-05T14:07:09-03:00");
    EXPECT_EQ(toNFeDateTime(QDateTime(day, time, QTimeZone(0))), "2024-03-05T14:07:09+00:00");
    EXPECT_EQ(toNFeDateTime(QDateTime(day, time, QTimeZone("Asia/Kolkata"))), "2024-03-05T14:07:09+05:30");
    // The offset is in seconds and the minus covers hours and minutes together: -34200 must read
    // -09:30.
    EXPECT_EQ(toNFeDateTime(QDateTime(day, time, QTimeZone(-(9 * 3600 + 30 * 60)))),
              "2024-03-05T14:07:09-09:30");
    {
        LocalZone zone("America/Sao_Paulo");
        EXPECT_EQ(toNFeDateTime(QDateTime(day, time)), "2024-03-05T14:07:09-03:00");
        // A UTC value is written in local time.
        EXPECT_EQ(toNFeDateTime(QDateTime(day, time, Qt::UTC)), "2024-03-05T11:07:09-03:00");
    }
    {
        LocalZone zone("UTC");
        EXPECT_EQ(toNFeDateTime(QDateTime(day, time)), "2024-03-05T14:07:09+00:00");
    }
}

TEST(DateExtensions, PtBrDateTexts) {
    const QDateTime d(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(formatted(d), "05/03/2024 14:07");
    EXPECT_EQ(formattedOnlyDate(d), "05/03/2024");
    EXPECT_EQ(formattedOnlyShortDateTime(d), "05/03/24 14:07");
    EXPECT_EQ(formattedOnlyShortDate(d), "05/03/24");
    const char *shortNames[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};
    const char *longNames[] = {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira",
                               "Sexta-feira",   "Sábado",      "Domingo"};
    // 4 March 2024 is a Monday, so adding i days walks through both name tables from index 0.
    const QDateTime monday(QDate(2024, 3, 4), QTime(8, 0));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(shortWeekdayDescription(monday.addDays(i)), QString::fromUtf8(shortNames[i]));
        EXPECT_EQ(longWeekdayDescription(monday.addDays(i)), QString::fromUtf8(longNames[i]));
    }
}

TEST(DateExtensions, ElapsedTimeDisplay) {
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 0));
    struct Case {
        qint64 secondsAgo;
        const char *text;
    } cases[] = {
        {86400 + 23 * 3600, "1 dia"}, {3 * 86400, "3 dias"}, {2 * 3600 + 59 * 60, "2 horas"}, {3600, "1 hora"},
        {61, "1 minuto"}, {59 * 60 + 59, "59 minutos"}, {30, "30 segundos"}, {1, "1 segundo"}, {0, "0 segundo"},
        {-5, ""},
    };
    // Only the largest whole unit is shown and the rest is cut: one day and 23 hours reads "1
    // dia". A negative secondsAgo places the moment after now and gives an empty text.
    for (const auto &c : cases) EXPECT_EQ(elapsedTimeDisplay(now.addSecs(-c.secondsAgo), now), c.text) << c.secondsAgo;
    EXPECT_EQ(elapsedTime(now.addSecs(-90), now), std::chrono::seconds(90));
    EXPECT_EQ(elapsedTimeDisplay(QDateTime::currentDateTime().addSecs(-2 * 86400 - 10)), "2 dias");
}

TEST(DateExtensions, ParseIfNotNull) {
    EXPECT_FALSE(DateTimeUtils::parseIfNotNull(QString()).has_value());
    EXPECT_FALSE(DateTimeUtils::parseIfNotNull("  ").has_value());
    const auto utc = DateTimeUtils::parseIfNotNull("2024-03-05T17:07:09.000Z");
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(utc->toUTC(), QDateTime(QDate(2024, 3, 5), QTime(17, 7, 9), QTimeZone::utc()));
    const auto offset = DateTimeUtils::parseIfNotNull("2024-03-05T14:07:09-03:00");
    ASSERT_TRUE(offset.has_value());
    EXPECT_EQ(offset->toUTC(), utc->toUTC());
    const auto local = DateTimeUtils::parseIfNotNull("2024-03-05 14:07:09.123456");
    ASSERT_TRUE(local.has_value());
    // Text without an offset is read as local time, and the six fraction digits are cut to
    // milliseconds, .123456 to 123.
    EXPECT_EQ(*local, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123)));
    const auto dateOnly = DateTimeUtils::parseIfNotNull("2024-03-05");
    ASSERT_TRUE(dateOnly.has_value());
    EXPECT_EQ(dateOnly->date(), QDate(2024, 3, 5));
    for (const char *bad : {"ontem", "2024-13-45", "05/03/2024"})
        EXPECT_THROW(DateTimeUtils::parseIfNotNull(bad), FormatException) << bad;
}
