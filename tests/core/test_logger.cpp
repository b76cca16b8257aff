#include "app/shared/utils/logger.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

QString readAll(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

void touch(const QString &path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

struct LoggerTest : ::testing::Test {
    ScopedBaseDir base;
    void TearDown() override { Logger::setClockForTesting(std::nullopt); }
    QString logs() const { return base.path() + "/logs/"; }
};

}  // namespace

TEST_F(LoggerTest, ErrorEntryHasTheDocumentedShapeAndDayFile) {
    Logger::setClockForTesting(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120)));
    Logger::saveLogFile(QStringLiteral("Falhou"), std::nullopt);
    Logger::saveLogFile(QStringLiteral("De novo"), QStringLiteral("#0 main"));
    const QString text = readAll(logs() + "2024-03-05-log.txt");
    const QString sep(54, '-');
    const QString first = sep + "\n\nHorário de registro: 2024-03-05 14:07:09.120\nVersão do aplicativo: 16.4.0\n"
                          "Erro: Falhou\n\n----------------StackTrace da exceção-----------------\n\nnull"
                          "\n-------------Fim do StackTrace da exceção-------------\n\n";
    ASSERT_TRUE(text.startsWith(first)) << text.toStdString();
    EXPECT_TRUE(text.mid(first.size()).startsWith(sep + "\n\n"));
    EXPECT_TRUE(text.contains("#0 main"));
}

TEST_F(LoggerTest, MidnightSplitsFilesAndKindsHaveTheirSuffix) {
    Logger::setClockForTesting(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999)));
    Logger::saveLogFile(QStringLiteral("a"), std::nullopt, true);
    Logger::setClockForTesting(QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    Logger::saveLogFile(QStringLiteral("b"), std::nullopt, true);
    Logger::saveUpdateBancoDados("passo 3");
    Logger::saveBaseCentralizadaHabilitadaDesabilitada("ligada");
    Logger::saveConsultaDfeLogFile("consulta");
    for (const char *name : {"2024-03-05-message.txt", "2024-03-06-message.txt", "2024-03-06-update_banco.txt",
                             "2024-03-06-base_centralizada.txt", "2024-03-06-dfe.txt"})
        EXPECT_TRUE(QFile::exists(logs() + name)) << name;
    EXPECT_TRUE(readAll(logs() + "2024-03-06-dfe.txt").endsWith("consulta\n\n" + QString(54, '-') + "\n\n"));
}

TEST_F(LoggerTest, ConcurrentWritersNeverInterleaveEntries) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) Logger::saveLogFile(QStringLiteral("T%1-%2").arg(t).arg(i), QStringLiteral("S%1-%2").arg(t).arg(i));
        });
    for (auto &th : threads) th.join();
    const auto files = QDir(logs()).entryList({"*-log.txt"});
    ASSERT_EQ(files.size(), 1);
    const QString text = readAll(logs() + files.first());
    const auto entries = text.split(QString(54, '-') + "\n\nHorário", Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 400);
    for (const QString &e : entries) {
        const int at = e.indexOf("Erro: T");
        ASSERT_GE(at, 0);
        const QString id = e.mid(at + 7, e.indexOf('\n', at) - at - 7);
        EXPECT_TRUE(e.contains("S" + id)) << e.toStdString();
    }
}

TEST_F(LoggerTest, PruningFollowsCountAndAgeRules) {
    const QDateTime today(QDate(2024, 5, 31), QTime(12, 0));
    Logger::setClockForTesting(today);
    QDir().mkpath(logs());
    struct Case { int files; int oldestAge; bool oldestKept; };
    // Counting the two fixed files below: 29 files of any age, nothing goes; 30 files,
    // the 30-day-old one goes and the 29-day-old stays.
    for (Case c : {Case{27, 300, true}, Case{28, 30, false}}) {
        QDir(logs()).removeRecursively();
        QDir().mkpath(logs());
        for (int i = 0; i < c.files; ++i)
            touch(logs() + today.date().addDays(-(i == 0 ? c.oldestAge : i - 1)).toString("yyyy-MM-dd") + "-log.txt");
        touch(logs() + today.date().addDays(-29).toString("yyyy-MM-dd") + "-log.txt");
        touch(logs() + "x-log.txt");
        touch(logs() + today.date().addDays(-1).toString("yyyy-MM-dd") + "-message.txt");
        touch(logs() + today.date().toString("yyyy-MM-dd") + "-message.txt");
        touch(logs() + "2000-01-01-update_banco.txt");
        Logger logger;
        EXPECT_TRUE(logger.check());
        EXPECT_EQ(QFile::exists(logs() + today.date().addDays(-c.oldestAge).toString("yyyy-MM-dd") + "-log.txt"), c.oldestKept);
        EXPECT_TRUE(QFile::exists(logs() + today.date().addDays(-29).toString("yyyy-MM-dd") + "-log.txt"));
        EXPECT_TRUE(QFile::exists(logs() + "x-log.txt"));
        EXPECT_FALSE(QFile::exists(logs() + today.date().addDays(-1).toString("yyyy-MM-dd") + "-message.txt"));
        EXPECT_TRUE(QFile::exists(logs() + today.date().toString("yyyy-MM-dd") + "-message.txt"));
        EXPECT_TRUE(QFile::exists(logs() + "2000-01-01-update_banco.txt"));
    }
}
