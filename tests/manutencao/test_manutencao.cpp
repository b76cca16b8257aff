// Wholesale maintenance and restore points on a real SQLite file.
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/utils/rotinas_utils.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test starts on its own database with one row in sincronizacao and one in movimento. The
// counts expected in the tests build on these two rows.
class Manutencao : public ::testing::Test {
public:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        // The pauses are set to zero so that taking and restoring a point does not slow the tests
        // down.
        SQFlitePontoDeRestauracao::setPausaMs(0, 0);
        auto db = SQFLiteHelper::getDb();
        // Rows in tables that go and in tables that stay.
        db->execute(QStringLiteral("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao) VALUES ('x', '1', 'insert')"));
        // This table is not part of the schema but made here. That it is emptied too shows that
        // clearing works from the tables present in the database.
        db->execute(QStringLiteral("CREATE TABLE movimento (id TEXT, id_dispositivo TEXT)"));
        db->execute(QStringLiteral("INSERT INTO movimento VALUES ('m', 'outro')"));
    }
    void TearDown() override {
        // The database is closed before its directory goes.
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    // The table name is joined into the SQL because SQLite cannot bind a name as a parameter, so
    // callers pass plain table names. The database is asked for anew on each call, which keeps
    // this usable after a restore has replaced the file.
    static int count(const QString &table) {
        return SQFLiteHelper::getDb()->query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).first().value("n").toInt();
    }
    // In SQLite this setting belongs to the connection and not to the file, so maintenance that
    // switches it off has to switch it on again, after a failure too.
    static bool foreignKeysOn() {
        return SQFLiteHelper::getDb()->query(QStringLiteral("PRAGMA foreign_keys")).first().first().toInt() == 1;
    }
    std::unique_ptr<ScopedBaseDir> dir_;
};

TEST_F(Manutencao, ClearingKeepsTheConfigurationTablesOnly) {
    auto db = SQFLiteHelper::getDb();
    const QStringList mantidas = SQFLiteHelper::tabelasMantidasNaLimpeza();
    QMap<QString, int> antes;
    // Only tables that exist are counted: the list of kept tables may name some that this database
    // lacks, and a query on those would fail.
    for (const QString &t : mantidas)
        if (!db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name = ?"), {t}).isEmpty())
            antes[t] = count(t);
    // Makes sure there is something to lose and something to keep; with empty tables the checks
    // after clearing would prove nothing.
    ASSERT_GT(count("cidade"), 5000);
    ASSERT_GT(antes.value("app_config"), 0);
    SQFLiteHelper::limparTabelasDoBanco();
    for (auto it = antes.constBegin(); it != antes.constEnd(); ++it) EXPECT_EQ(count(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(count("cidade"), 0);
    EXPECT_EQ(count("sincronizacao"), 0);
    EXPECT_EQ(count("movimento"), 0);
    EXPECT_TRUE(foreignKeysOn());
}

// A table that refuses its deletion half-way: nothing is cleared and the
// foreign keys are on again.
TEST_F(Manutencao, FailureHalfWayChangesNothing) {
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("CREATE TABLE zz_travada (id TEXT)"));
    // The row is needed for the failure: SQLite runs a delete trigger once for each row, so an
    // empty table would be cleared without complaint.
    db->execute(QStringLiteral("INSERT INTO zz_travada VALUES ('1')"));
    db->execute(QStringLiteral(
        "CREATE TRIGGER zz_travada_delete BEFORE DELETE ON zz_travada BEGIN SELECT RAISE(ABORT, 'travada'); END"));
    const int cidades = count("cidade");
    EXPECT_THROW(SQFLiteHelper::limparTabelasDoBanco(), DatabaseException);
    EXPECT_EQ(count("cidade"), cidades);
    // The single rows from SetUp are still there, so deletions made before the failure were undone
    // as well.
    EXPECT_EQ(count("sincronizacao"), 1);
    EXPECT_EQ(count("movimento"), 1);
    EXPECT_TRUE(foreignKeysOn());
    // A transaction left open would swallow the work that follows on this connection.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(Manutencao, DeviceRewriteTakesEveryRowAndSkipsMissingTables) {
    auto db = SQFLiteHelper::getDb();
    // Only some of the owning tables exist in this build; the rewrite runs
    // over those and passes the others by.
    // A bare stand-in for the log table keeps the rows free of its keys and references.
    db->execute(QStringLiteral("DROP TABLE IF EXISTS log_autenticacao"));
    db->execute(QStringLiteral("CREATE TABLE log_autenticacao (id TEXT, id_dispositivo TEXT)"));
    // The NULL row matters: an update that looked for values different from the new one would pass
    // it by, since a comparison with NULL is not true in SQL. All 3 rows must carry the new id.
    db->execute(QStringLiteral("INSERT INTO log_autenticacao (id_dispositivo) VALUES ('a'), ('b'), (NULL)"));
    SQFLiteHelper::atualizarIdDispositivo(QStringLiteral("novo"));
    EXPECT_EQ(db->query(QStringLiteral("SELECT COUNT(*) AS n FROM log_autenticacao WHERE id_dispositivo = 'novo'")).first().value("n").toInt(), 3);
    EXPECT_TRUE(foreignKeysOn());

    // A failure rolls every column back.
    db->execute(QStringLiteral("INSERT INTO config_ifood (id_config_ifood, access_token, refresh_token, id_dispositivo_polling) "
                               "VALUES ('i', 'a', 'r', 'x')"));
    // The row inserted above lets this trigger fire and abort the update. The log rows must then
    // still say novo and not outro, whichever table was rewritten first.
    db->execute(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON config_ifood BEGIN SELECT RAISE(ABORT, 'não'); END"));
    EXPECT_THROW(SQFLiteHelper::atualizarIdDispositivo(QStringLiteral("outro")), DatabaseException);
    EXPECT_EQ(db->query(QStringLiteral("SELECT COUNT(*) AS n FROM log_autenticacao WHERE id_dispositivo = 'novo'")).first().value("n").toInt(), 3);
    EXPECT_TRUE(foreignKeysOn());
}

TEST_F(Manutencao, ScriptsGoOnPastAFailingStatement) {
    SQFLiteHelper::executeScripts({});
    // Neither the empty entry nor the insert into a missing table stops the last statement. With
    // the row from SetUp that makes 1 + 2 = 3.
    SQFLiteHelper::executeScripts({QStringLiteral("INSERT INTO movimento VALUES ('a', 'd')"), QString(),
                                   QStringLiteral("INSERT INTO tabela_que_nao_existe VALUES (1)"),
                                   QStringLiteral("INSERT INTO movimento VALUES ('b', 'd')")});
    EXPECT_EQ(count("movimento"), 3);
    SQFLiteHelper::executeScript();
    EXPECT_EQ(count("ncm_config"), 0);
}

// Reads a whole file as bytes, so two database files can be compared exactly and not just by their
// rows. A file that cannot be opened records a failure.
QByteArray conteudo(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST_F(Manutencao, RestorePointTakenOnceAndPutBack) {
    SQFlitePontoDeRestauracao::criar();
    const QString ponto = SQFlitePontoDeRestauracao::pontoAtual();
    ASSERT_TRUE(QFileInfo::exists(ponto));
    const QByteArray copia = conteudo(ponto);
    EXPECT_EQ(copia, conteudo(SQFLiteHelper::getPath()));

    // Changed after the copy: a second criar keeps the first copy.
    SQFLiteHelper::getDb()->execute(QStringLiteral("INSERT INTO movimento VALUES ('depois', 'd')"));
    SQFlitePontoDeRestauracao::criar();
    EXPECT_EQ(conteudo(ponto), copia);
    EXPECT_EQ(SQFlitePontoDeRestauracao::pontosRestauracao().size(), 1);

    // Restoring puts the copy back as the database and renames the point. That is why
    // backupJaExiste() turns false while the listing still finds one file, now with the
    // ponto_restauracao_ prefix.
    SQFlitePontoDeRestauracao::restaurar();
    EXPECT_FALSE(SQFlitePontoDeRestauracao::backupJaExiste());
    EXPECT_EQ(conteudo(SQFLiteHelper::getPath()), copia);
    // The row added after the copy is gone; the one from SetUp remains.
    EXPECT_EQ(count("movimento"), 1);
    const auto pontos = SQFlitePontoDeRestauracao::pontosRestauracao();
    ASSERT_EQ(pontos.size(), 1);
    EXPECT_TRUE(pontos.first().fileName().startsWith(QStringLiteral("ponto_restauracao_")));
    EXPECT_TRUE(QDir(SQFlitePontoDeRestauracao::pasta()).path().endsWith(QStringLiteral("backup_ativacao_cloud")));

    // Renamed away: the next criar copies again.
    SQFlitePontoDeRestauracao::criar();
    EXPECT_TRUE(SQFlitePontoDeRestauracao::backupJaExiste());
}

TEST_F(Manutencao, RestoreWithoutPointLeavesTheFile) {
    const QByteArray antes = conteudo(SQFLiteHelper::getPath());
    try {
        SQFlitePontoDeRestauracao::restaurar();
        // Without this line a call that returned normally would pass the test, as the check of the
        // message runs only in the handler.
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Arquivo de backup não encontrado."));
    }
    // The refused restore must not have touched the database file, down to the byte.
    EXPECT_EQ(conteudo(SQFLiteHelper::getPath()), antes);
}

// The start-up housekeeping sees the restore points through the listing
// this layer registers (which of them it spares is its own rule).
TEST_F(Manutencao, HousekeepingPrunesOldRestorePoints) {
    SQFlitePontoDeRestauracao::carregar(false);
    const QString pasta = SQFlitePontoDeRestauracao::pasta();
    const QDateTime agora = QDateTime::currentDateTime();
    for (const auto &[nome, dias] : std::vector<std::pair<QString, int>>{{"ponto_restauracao_a.db", 20}, {"ponto_restauracao_b.db", 15},
                                                                         {"ponto_restauracao_c.db", 0}}) {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The byte is written out before the time is set. Left in the buffer until the file
        // closes, it would move the modification time back to now.
        f.flush();
        f.setFileTime(agora.addDays(-dias), QFileDevice::FileModificationTime);
    }
    RotinasUtils::limparArquivosTemporarios({});
    QStringList restantes;
    for (const auto &f : SQFlitePontoDeRestauracao::pontosRestauracao()) restantes << f.fileName();
    // The order of the listing is not under test, so the names are sorted before they are joined.
    restantes.sort();
    // Of the points aged 20, 15 and 0 days only the oldest is removed.
    EXPECT_EQ(restantes.join(",").toStdString(), "ponto_restauracao_b.db,ponto_restauracao_c.db");
}

}  // namespace
