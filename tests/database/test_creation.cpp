/*
 * Exercises the life of the local database file: creation, reopening, refusal of versions that
 * cannot be opened, upgrade, triggers and the removal of columns. Most tests go through
 * SQFLiteHelper::getDb(), which opens the file on first use, creates or upgrades it when needed,
 * and then hands out one shared connection. To prepare an old or foreign file, a test closes that
 * connection, edits the file through a raw SqlConnection, and calls getDb() again. The upgrade
 * counter and the oldest upgradable version are process-wide, so the tests that depend on them set
 * them first.
 */
#include "app/shared/data_loader/cidade_data_loader.h"
#include "app/shared/database/migration.h"
#include "app/shared/database/sqflite_abertura.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_utils.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "tests/database/fixture.h"
#include "tests/database_upgrade/upgrade_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <thread>

namespace {

// Reads the object names of one type from SQLite's own catalogue, so the checks see what the file
// holds and not what the registry claims. It goes through getDb() and so opens the database if it
// is closed.
QSet<QString> names(const QString &type) {
    QSet<QString> s;
    for (const auto &row : SQFLiteHelper::getDb()->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"), {type}))
        s.insert(row.value(QStringLiteral("name")).toString());
    return s;
}

// Shared by all tests of the process, so a test sets it to zero before counting.
std::atomic<int> upgradeStepRuns{0};
// Registered for every upgrade run by this program. The counter shows that the step was called;
// the value in fonte_ncm shows that its batch was also committed.
const RegisterMigrationStep countingStep(117, [](MigrationContext &m) {
    ++upgradeStepRuns;
    m.batch().add(QStringLiteral("UPDATE app_config SET fonte_ncm = ?"), {QStringLiteral("passo 117")});
});

}  // namespace

TEST_F(DatabaseTest, FreshDatabaseHoldsEveryRegisteredTableTriggerAndDefaultRow) {
    upgradeStepRuns = 0;
    auto db = SQFLiteHelper::getDb();
    EXPECT_TRUE(QFileInfo(SQFLiteHelper::getPath()).isFile());
    EXPECT_EQ(QFileInfo(SQFLiteHelper::getPath()).fileName(), QStringLiteral("quelto_db.db"));
    EXPECT_EQ(db->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
    // SQLite keeps this setting per connection and not in the file, so it has to be switched on at
    // each opening.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA foreign_keys")), 1);

    const auto tables = names(QStringLiteral("table"));
    for (const QString &t : SchemaRegistry::tableNames()) EXPECT_TRUE(tables.contains(t)) << t.toStdString();
    // A fixed list beside the registry's own: a table that was never registered would go unnoticed
    // in the loop above.
    for (const char *t : {"app_config", "app_config_default_uf", "ncm_config", "cidade", "base_centralizada", "sincronizacao"})
        EXPECT_TRUE(tables.contains(QString::fromLatin1(t))) << t;
    const auto triggers = names(QStringLiteral("trigger"));
    // The last two names come from one createTrigger() call of the fixture, which makes an insert
    // and an update trigger for the queue.
    for (const char *t : {"cidade_insert_validate", "cidade_update_validate", "cidade_delete_validate",
                          "teste_filho_insert_validate", "sincronizacao_teste_movimento_insert",
                          "sincronizacao_teste_movimento_update"})
        EXPECT_TRUE(triggers.contains(QString::fromLatin1(t))) << t;

    const auto config = db->query(QStringLiteral("SELECT * FROM app_config"));
    ASSERT_EQ(config.size(), 1);
    EXPECT_EQ(config[0].value("solicitar_cpf").toInt(), 1);
    EXPECT_EQ(config[0].value("exibir_produtos_pdv_em_grid").toInt(), 1);
    EXPECT_TRUE(config[0].value("definir_limite_cpf").isNull());
    // Both are generated ids, and they must not be the same one used twice.
    EXPECT_NE(config[0].value("serial_aplicativo"), config[0].value("id_app_config"));
    EXPECT_EQ(config[0].value("versao_minima"), config[0].value("ultimo_historico_versoes_exibido"));
    // One row for each of Brazil's 26 states and the Federal District.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM app_config_default_uf")), 27);
    EXPECT_EQ(scalar(QStringLiteral("SELECT valor_limite_cpf FROM app_config_default_uf WHERE sigla_estado = 'CE'")), 200);

    const auto base = db->query(QStringLiteral("SELECT * FROM base_centralizada"));
    ASSERT_EQ(base.size(), 1);
    EXPECT_EQ(base[0].value("id_dispositivo").toString(), QStringLiteral("00000000-0000-0000-0000-000000000000"));
    EXPECT_EQ(base[0].value("ativada").toInt(), 0);
    EXPECT_EQ(base[0].value("codigo_dispositivo").toInt(), 1);
    EXPECT_EQ(upgradeStepRuns.load(), 0);  // creation runs no upgrade step
}

TEST_F(DatabaseTest, CityListIsLoadedWithStableIdsAndApostrophes) {
    SQFLiteHelper::getDb();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cidade")), 5571);
    CidadeRepositoryLocal repo;
    const auto sp = repo.getByCodigoCidade(3550308);
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->descricao, QStringLiteral("São Paulo"));
    EXPECT_EQ(sp->siglaEstado, QStringLiteral("SP"));
    // The id is derived from the IBGE code, padded with zeros to the twelve digits of the last
    // group: 3550308 becomes 000003550308. Each installation thus gives a city the same id.
    EXPECT_EQ(sp->fields.id, QStringLiteral("00000000-0000-0000-0000-000003550308"));
    EXPECT_EQ(sp->fields.id, CidadeDataLoader::idCidadeFromCodigoIbge(3550308));
    EXPECT_TRUE(sp->fields.dataHoraCriado.has_value());
    // The apostrophe would end a quoted SQL literal early, so this row shows that names arrive
    // whole.
    const auto olho = repo.getByCodigoCidade(2510402);
    ASSERT_TRUE(olho);
    EXPECT_EQ(olho->descricao, QStringLiteral("Olho d'Água"));
    EXPECT_FALSE(repo.getByCodigoCidade(1234567));
}

TEST_F(DatabaseTest, CityRowsAreChunkedAndBadRowsSkipped) {
    CidadeDataLoader loader;
    std::vector<QStringList> rows{{"codigo_ibge", "nome", "uf"}};
    // 1001 is one more than two full chunks, which forces a third statement with a single row.
    for (int i = 0; i < 1001; ++i) rows.push_back({QString::number(1000000 + i), QStringLiteral("Cidade"), QStringLiteral("SC")});
    rows.push_back({QStringLiteral("abc"), QStringLiteral("Sem código"), QStringLiteral("SC")});
    rows.push_back({QString()});  // trailing empty line
    const auto cidades = loader.readCidadesFromFile(rows);
    // Of the 1004 rows, the header, the one whose code is not a number and the empty one are left
    // out, without an error.
    EXPECT_EQ(cidades.size(), 1001u);
    const auto statements = loader.getInsertOrUpdateScripts(cidades);
    ASSERT_EQ(statements.size(), 3u);
    // Each city takes five arguments, so 2500 means 500 cities in a statement. 1001 cities split
    // into 500, 500 and 1, and the last statement has 5 arguments.
    EXPECT_EQ(statements[0].args.size(), 2500);
    EXPECT_EQ(statements[2].args.size(), 5);
    // Input without even a header row is an error, unlike single bad rows.
    EXPECT_THROW(loader.readCidadesFromFile({}), AppException);
}

TEST_F(DatabaseTest, OpeningAgainChangesNothing) {
    SQFLiteHelper::getDb();
    SQFLiteHelper::closeDb();
    // Read only after closing, so that the connection has finished its writes; the comparison at
    // the end is made in the same state.
    const QByteArray before = fileBytes();
    auto db = SQFLiteHelper::getDb();
    EXPECT_EQ(db->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM app_config")), 1);
    SQFLiteHelper::closeDb();
    EXPECT_EQ(fileBytes(), before);
}

// Late work of a closed installation can open the shared connection again
// just before its folder goes; the next installation's file is the one used.
TEST_F(DatabaseTest, TheConnectionFollowsTheDataFolder) {
    SQFLiteHelper::closeDb();
    // Held by a pointer so that it can be destroyed before nova, which an ordinary local declared
    // earlier could not be.
    auto antiga = std::make_unique<ScopedBaseDir>();
    SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE app_config SET fonte_ncm = 'antiga'"));
    const QString arquivoAntigo = SQFLiteHelper::getPath();
    ScopedBaseDir nova;
    // There is no closeDb() before this, so the shared connection still belongs to the old file.
    // The next getDb() has to notice that the path changed and open the new file.
    antiga.reset();
    ASSERT_FALSE(QFile::exists(arquivoAntigo));
    auto db = SQFLiteHelper::getDb();
    EXPECT_NO_THROW(db->execute(QStringLiteral("UPDATE app_config SET fonte_ncm = 'nova'")));
    EXPECT_EQ(db->query(QStringLiteral("SELECT fonte_ncm FROM app_config")).value(0).value(QStringLiteral("fonte_ncm")).toString(),
              QStringLiteral("nova"));
    // Closes the file before nova is destroyed at the end of the scope and its folder goes.
    SQFLiteHelper::closeDb();
}

TEST_F(DatabaseTest, ConcurrentFirstCallersShareOneConnection) {
    // One slot per thread, allocated beforehand, so the threads write without a lock and without
    // moving each other's elements.
    std::vector<std::shared_ptr<Database>> got(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { got[i] = SQFLiteHelper::getDb(); });
    for (auto &t : threads) t.join();
    for (const auto &db : got) EXPECT_EQ(db.get(), got[0].get());
    // A second run of the creation would have failed or left another default row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM app_config")), 1);
}

// The connection has no lock of SQLite's own: the shared database's lock is
// what keeps statements, transactions and row reads of several threads apart.
TEST_F(DatabaseTest, ThreadsShareTheConnectionThroughItsLock) {
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("CREATE TABLE contagem (fio INTEGER, n INTEGER)"));
    std::vector<std::thread> threads;
    // Each thread copies the shared pointer, which keeps the database alive, and its own number,
    // because the loop variable goes on changing.
    for (int fio = 0; fio < 4; ++fio)
        threads.emplace_back([db, fio] {
            for (int n = 0; n < 200; ++n) {
                // The pair n and -n is written in one transaction, so other threads must see both
                // rows or neither.
                db->transaction([&](Transaction &txn) {
                    txn.execute(QStringLiteral("INSERT INTO contagem (fio, n) VALUES (?, ?)"), {fio, n});
                    txn.execute(QStringLiteral("INSERT INTO contagem (fio, n) VALUES (?, ?)"), {fio, -n});
                });
                const auto rows = db->query(QStringLiteral("SELECT COUNT(*) AS c FROM contagem WHERE fio = ?"), {fio});
                // Counting only its own rows makes the number exact whatever the others do: after
                // the pass with n = 2 it is 6. A failed ASSERT here leaves only this thread's
                // function.
                ASSERT_EQ(rows.first().value(QStringLiteral("c")).toInt(), 2 * (n + 1));
            }
        });
    for (auto &t : threads) t.join();
    // Four threads with 200 passes of two rows each give 1600.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contagem")), 4 * 400);
    EXPECT_EQ(db->query(QStringLiteral("PRAGMA integrity_check")).first().first().toString(), QStringLiteral("ok"));
}

TEST_F(DatabaseTest, FileOfAnUnreachableVersionIsRefusedAndLeftUntouched) {
    // A newer release's file, and older files that no registered step brings up
    // to date: stamping those with the current version would lose their upgrade.
    std::vector<int> versions{SQFLiteHelper::kDatabaseVersion + 1};
    // With an oldest version of 1 the value below would be 0, which belongs to a file still to be
    // created and is not refused, so no case is added.
    if (MigrationSteps::oldestUpgradable() > 1) versions.push_back(MigrationSteps::oldestUpgradable() - 1);
    for (int version : versions) {
        SCOPED_TRACE(version);
        SQFLiteHelper::closeDb();
        // Each version needs a fresh file, as the script's CREATE TABLE would fail on the one left
        // by the previous pass.
        QFile::remove(SQFLiteHelper::getPath());
        {
            SqlConnection raw(SQFLiteHelper::getPath());
            raw.executeScript(QStringLiteral("CREATE TABLE antiga (x TEXT); INSERT INTO antiga VALUES ('a'); PRAGMA user_version = %1;")
                                  .arg(version));
        }
        const QByteArray before = fileBytes();
        // Without this, two failed reads would compare as equal and the check that the file is
        // unchanged would prove nothing.
        ASSERT_FALSE(before.isEmpty());
        try {
            SQFLiteHelper::getDb();
            ADD_FAILURE() << "the file must be refused";
        } catch (const DatabaseVersionException &e) {
            EXPECT_EQ(e.fileVersion(), version);
            // A newer file must raise the derived DatabaseTooNewException, and an older one must
            // not. Catching by reference keeps the real type for the cast.
            EXPECT_EQ(version > SQFLiteHelper::kDatabaseVersion, dynamic_cast<const DatabaseTooNewException *>(&e) != nullptr);
            EXPECT_TRUE(e.message().contains(version > SQFLiteHelper::kDatabaseVersion ? QStringLiteral("versão mais nova") : QStringLiteral("versão antiga")))
                << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("O arquivo não foi alterado."))) << e.what();
        }
        EXPECT_EQ(fileBytes(), before);
        // A journal left here would mean that a write had been started before the version was
        // checked.
        EXPECT_FALSE(QFileInfo::exists(SQFLiteHelper::getPath() + QStringLiteral("-journal")));
        EXPECT_THROW(SQFLiteHelper::getDb(), DatabaseVersionException);  // still refused, not cached
    }
}

TEST_F(DatabaseTest, FailedCreationLeavesAnEmptyFileAtVersionZero) {
    // Makes the fixture add a second teste_pai table, so the creation batch fails partway. The
    // checks up to the reset are EXPECT and do not return, so the flag cannot stay on for later
    // tests.
    failNextCreation() = true;
    EXPECT_THROW(SQFLiteHelper::getDb(), DatabaseException);
    // Cleared before the next getDb(), so the failure expected there can only be the remembered
    // one, not a new one caused by the flag.
    failNextCreation() = false;
    {
        SqlConnection raw(SQFLiteHelper::getPath());
        EXPECT_EQ(raw.userVersion(), 0);
        // Also the tables created before the failing statement must be gone, so the whole creation
        // is one transaction.
        EXPECT_TRUE(raw.query(QStringLiteral("SELECT name FROM sqlite_master")).isEmpty());
    }
    // The rest of this start gets the same failure, the file not tried again;
    // the next start tries again.
    EXPECT_THROW(SQFLiteHelper::getDb(), DatabaseException);
    // Drops the remembered failure; the file at version zero is then created in full.
    sqflite_abertura::novoInicio();
    EXPECT_EQ(SQFLiteHelper::getDb()->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
}

TEST_F(DatabaseTest, UpgradeRecreatesTriggersAndRunsOnlyLaterSteps) {
    // The steps registered here stand for a complete set.
    MigrationSteps::setOldestUpgradable(1);
    // Puts the process-wide value back even when an ASSERT leaves the test, since the test of
    // refused versions builds its cases from it.
    struct Reset {
        ~Reset() { MigrationSteps::setOldestUpgradable(0); }
    } reset;
    auto db = SQFLiteHelper::getDb();
    // A marker row: it must survive the upgrade from 116 and be gone after the one from 100.
    db->execute(QStringLiteral("INSERT INTO ncm_config (id_ncm_config, sigla_estado, codigo_ncm, excecao) VALUES (?, ?, ?, ?)"),
                {generateUuidV1(), QStringLiteral("SP"), QStringLiteral("22021000"), QString()});
    // Makes the file look like an older one: a registered trigger is lost, an unknown one is
    // present and the version is lower. The upgrade has to drop what it finds and install the
    // registered set.
    db->executeScript(QStringLiteral("DROP TRIGGER cidade_insert_validate; "
                                     "CREATE TRIGGER antiga AFTER INSERT ON cidade BEGIN SELECT 1; END; "
                                     "PRAGMA user_version = 116;"));
    SQFLiteHelper::closeDb();
    upgradeStepRuns = 0;

    db = SQFLiteHelper::getDb();
    EXPECT_EQ(db->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
    // Step 117 is later than the file's version 116, so it runs exactly once.
    EXPECT_EQ(upgradeStepRuns.load(), 1);
    const auto triggers = names(QStringLiteral("trigger"));
    EXPECT_TRUE(triggers.contains(QStringLiteral("cidade_insert_validate")));
    EXPECT_FALSE(triggers.contains(QStringLiteral("antiga")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config")), 1);  // 116 keeps the tax table
    EXPECT_EQ(db->query(QStringLiteral("SELECT fonte_ncm FROM app_config")).value(0).value("fonte_ncm").toString(),
              QStringLiteral("passo 117"));

    SQFLiteHelper::closeDb();
    {
        // The real steps from 104 on need the shape such a file had.
        SqlConnection raw(SQFLiteHelper::getPath());
        upgrade::downgradeTo102(raw);
        upgrade::dropTables(raw, {"config_conta_digital"});  // what step 101 creates
        // The version decides which steps run, so it is set to 100 only after the tables have been
        // taken back.
        raw.execute(QStringLiteral("PRAGMA user_version = 100"));
    }
    db = SQFLiteHelper::getDb();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config")), 0);  // older files reload it
    // The counter was not reset in between: one run for the upgrade from 116 and one for this.
    EXPECT_EQ(upgradeStepRuns.load(), 2);
}

TEST_F(DatabaseTest, QueueTriggersFollowTheSyncState) {
    auto db = SQFLiteHelper::getDb();
    MovimentoRepository repo;
    const QString device = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");
    // save() fills the id into the DTO it is given, so the returned copy can be updated and
    // compared with the queue later.
    auto insert = [&](const QString &dev) {
        MovimentoDto m;
        m.dispositivo = dev;
        repo.save(m);
        return m;
    };
    insert(device);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sincronizacao")), 0);  // sync off

    // From here the queue triggers are active, and only for records that carry this device's id.
    db->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_dispositivo = ?"), {device});
    auto own = insert(device);
    insert(QStringLiteral("outro"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sincronizacao")), 1);
    // Two equal updates must give two entries, as the queue does not merge them; with the insert
    // that makes three.
    repo.update(own);
    repo.update(own);
    const auto queue = db->query(QStringLiteral("SELECT * FROM sincronizacao ORDER BY id_sincronizacao"));
    ASSERT_EQ(queue.size(), 3);
    EXPECT_EQ(queue[0].value("nome_entidade").toString(), QStringLiteral("teste_movimento"));
    EXPECT_EQ(queue[0].value("id_entidade").toString(), *own.fields.id);
    EXPECT_EQ(queue[0].value("operacao").toString(), QStringLiteral("insert"));
    EXPECT_EQ(queue[2].value("operacao").toString(), QStringLiteral("update"));
    EXPECT_EQ(queue[0].value("data_hora").toString().size(), 19);  // YYYY-MM-DD HH:MM:SS

    // A soft delete stamps this device's id on a record of another device.
    BaseDtoFields::setDeviceIdQuery([device] { return std::optional<QString>(device); });
    // The record of the other device, which was not queued when it was inserted.
    auto foreign = repo.getAll(QueryOptions<MovimentoDto>().withWhere(QStringLiteral("id_dispositivo = ?"), {QStringLiteral("outro")}));
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_EQ(repo.deleteRecord(foreign[0]), 1);
    // The second argument makes getById() return the record although it is deleted.
    EXPECT_EQ(repo.getById(foreign[0].fields.id, true)->dispositivo, device);
    // The stamp makes the record count as this device's own, so the deletion is queued as the
    // fourth entry.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sincronizacao")), 4);
}

TEST_F(DatabaseTest, CityTriggersRefuseDuplicates) {
    SQFLiteHelper::getDb();
    CidadeRepositoryLocal repo;
    CidadeDto nova;
    // A code that no city has, so only the description can cause the first refusal.
    nova.codigoCidade = 9999999;
    // The outer spaces must not hide that this is the existing São Paulo of SP.
    nova.descricao = QStringLiteral("  São Paulo ");
    nova.siglaEstado = QStringLiteral("SP");
    try {
        repo.save(nova);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Já existe uma cidade cadastrada com esta descrição para este estado."));
    }
    EXPECT_FALSE(nova.fields.dataHoraCriado);  // a refused insert stays new
    nova.descricao = QStringLiteral("Nova Cidade");
    // Now the name is new and the code is São Paulo's, so the other duplicate check has to answer.
    nova.codigoCidade = 3550308;
    try {
        repo.save(nova);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Já existe uma cidade cadastrada com este código IBGE."));
    }
    // Six digits instead of seven: neither a duplicate name nor a duplicate code, but still
    // refused.
    nova.codigoCidade = 999999;
    EXPECT_THROW(repo.save(nova), AppException);
    nova.codigoCidade = 9999999;
    EXPECT_NO_THROW(repo.save(nova));
    // The search for duplicates must leave out the record being updated, or no city could be saved
    // again.
    EXPECT_NO_THROW(repo.update(nova));  // its own name and code
}

TEST_F(DatabaseTest, ColumnRemovalRebuildsTheTable) {
    auto db = SQFLiteHelper::getDb();
    // SQLite keeps the CREATE text as written, line breaks included. Each column has its own line
    // here, the layout the removerLinha cases use as well.
    db->executeScript(QStringLiteral("CREATE TABLE produto_teste (\n  id TEXT PRIMARY KEY,\n  nome TEXT,\n  obsoleto TEXT\n);\n"
                                     "INSERT INTO produto_teste VALUES ('1', 'Café', 'x');"));
    // The true says that the column is the last one: its line goes and so does the comma before
    // it, which would otherwise be a syntax error.
    EXPECT_EQ(SQFliteUtils::removerLinha(QStringLiteral("CREATE TABLE t (\n  a TEXT,\n  b TEXT\n)"), QStringLiteral("b"), true),
              QStringLiteral("CREATE TABLE t (\n  a TEXT\n)"));
    db->transaction([&](Transaction &txn) { SQFliteUtils::removerColuna(txn, QStringLiteral("produto_teste"), QStringLiteral("obsoleto")); });
    const auto rows = db->query(QStringLiteral("SELECT * FROM produto_teste"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("nome").toString(), QStringLiteral("Café"));
    EXPECT_FALSE(rows[0].contains(QStringLiteral("obsoleto")));
    // The table is rebuilt through a temporary one, which must not be left over.
    EXPECT_FALSE(SQFliteUtils::tableExists(*db, QStringLiteral("tmp_produto_teste")));
    try {
        SQFliteUtils::removerColuna(*db, QStringLiteral("produto_teste"), QStringLiteral("inexistente"));
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Coluna não encontrada."));
    }
    // An unknown table is refused just like an unknown column.
    EXPECT_THROW(SQFliteUtils::removerColuna(*db, QStringLiteral("nao_existe"), QStringLiteral("x")), AppException);
    EXPECT_NO_THROW(SQFliteUtils::trocarFactoryWindows());
}

TEST_F(DatabaseTest, RemovingAColumnKeepsTheColumnsThatContainItsName) {
    // "nome" also occurs in nome_fantasia and sobrenome, and apelido is quoted, so a plain text
    // search would take the wrong line or miss the right one.
    const QString create = QStringLiteral("CREATE TABLE pessoa (\n  id TEXT PRIMARY KEY,\n  nome TEXT,\n  nome_fantasia TEXT,\n"
                                          "  sobrenome TEXT,\n  \"apelido\" TEXT\n)");
    const struct {
        const char *column;
        bool last;
        const char *expected;
    } cases[] = {
        {"nome", false, "CREATE TABLE pessoa (\n  id TEXT PRIMARY KEY,\n  nome_fantasia TEXT,\n  sobrenome TEXT,\n  \"apelido\" TEXT\n)"},
        {"apelido", true, "CREATE TABLE pessoa (\n  id TEXT PRIMARY KEY,\n  nome TEXT,\n  nome_fantasia TEXT,\n  sobrenome TEXT\n)"},
        {"fantasia", false, "CREATE TABLE pessoa (\n  id TEXT PRIMARY KEY,\n  nome TEXT,\n  nome_fantasia TEXT,\n"
                            "  sobrenome TEXT,\n  \"apelido\" TEXT\n)"},
    };
    // "fantasia" is only part of a name, so its text comes back unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(SQFliteUtils::removerLinha(create, QString::fromLatin1(c.column), c.last), QString::fromLatin1(c.expected))
            << c.column;

    auto db = SQFLiteHelper::getDb();
    // Each column has a different value, so a copy that shifted the columns after removing nome
    // would show in the checks below.
    db->executeScript(create + QStringLiteral(";\nINSERT INTO pessoa VALUES ('1', 'Ana', 'Bar da Ana', 'Souza', 'Aninha');"));
    db->transaction([&](Transaction &txn) { SQFliteUtils::removerColuna(txn, QStringLiteral("pessoa"), QStringLiteral("nome")); });
    const auto rows = db->query(QStringLiteral("SELECT * FROM pessoa"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].contains(QStringLiteral("nome")));
    EXPECT_EQ(rows[0].value("nome_fantasia").toString(), QStringLiteral("Bar da Ana"));
    EXPECT_EQ(rows[0].value("sobrenome").toString(), QStringLiteral("Souza"));
    EXPECT_EQ(rows[0].value("apelido").toString(), QStringLiteral("Aninha"));
    // a name that only appears inside another column's is not a column
    EXPECT_THROW(SQFliteUtils::removerColuna(*db, QStringLiteral("pessoa"), QStringLiteral("fantasia")), AppException);
}

TEST_F(DatabaseTest, InstallingTheTriggersTwiceFailsOnTheFirstOne) {
    auto db = SQFLiteHelper::getDb();
    Batch batch;
    // Only fills the batch; the statements run at commit(), where the triggers made by the
    // creation already exist.
    SQFLiteHelper::habilitarTriggers(batch);
    try {
        db->transaction([&](Transaction &txn) { batch.commit(txn); });
        FAIL();
    } catch (const DatabaseException &e) {
        // The message names the first trigger of the batch, so the commit stopped there and did
        // not skip the error.
        EXPECT_TRUE(e.message().contains(QStringLiteral("cidade_insert_validate"))) << e.what();
    }
    // The failed transaction must leave the trigger that was there before.
    EXPECT_TRUE(names(QStringLiteral("trigger")).contains(QStringLiteral("cidade_insert_validate")));
}
