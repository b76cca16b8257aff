/*
 * Takes database files that lack parts of the schema, opens them with SQFLiteHelper::getDb and
 * checks that the missing parts come back while the stored rows stay. The larger tests create a
 * new file, keep its bytes, and restore them before each case, so that every case starts from the
 * same state. The file is then altered through a direct connection, which bypasses the upgrade and
 * completion done by getDb. The helper has to be closed before the file is altered or its bytes
 * are read. Schemas and rows are compared as maps, and whole files byte by byte.
 */
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_utils.h"
#include "tests/database/arquivo_anterior.h"
#include "tests/database/fixture.h"
#include "tests/database_upgrade/upgrade_fixture.h"

#include <QMap>

namespace {

// type/name -> (table, SQL) of everything the schema holds.
using Esquema = QMap<QString, QPair<QString, QString>>;

// Names starting with sqlite_ belong to SQLite itself and are left out. The type is part of the
// key, and the map keeps its keys sorted, so two schemas can be compared whatever the order of
// creation.
Esquema esquema(SqlExecutor &db) {
    Esquema e;
    for (const auto &r : db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'")))
        e[r.value("type").toString() + QLatin1Char('/') + r.value("name").toString()] = {r.value("tbl_name").toString(),
                                                                                       r.value("sql").toString()};
    return e;
}

// One row with every required column filled; `valores` wins.
void inserir(SqlExecutor &db, const QString &tabela, const QVariantMap &valores) {
    // The columns are read from the table itself, so the same call works on files of different
    // versions. A value given for a column the table does not have is silently left out.
    QStringList colunas;
    QVariantList args;
    // The quotes are needed because notnull is a keyword in SQLite.
    for (const auto &c : db.query(QStringLiteral("SELECT name, type, \"notnull\" AS obrigatoria FROM pragma_table_info(?)"), {tabela})) {
        const QString nome = c.value("name").toString();
        if (valores.contains(nome)) args << valores.value(nome);
        else if (c.value("obrigatoria").toInt()) args << (c.value("type").toString() == QLatin1String("TEXT") ? QVariant("x") : QVariant(0));
        else continue;
        // Columns that are neither given nor required never get here, which keeps names and
        // arguments in step.
        colunas << nome;
    }
    // One question mark plus one more for each further column: three columns give ?, ?, ?. At
    // least one column has to be filled.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                   .arg(tabela, colunas.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(colunas.size() - 1)),
               args);
}

// Every row of every table, as the file holds it.
QMap<QString, QList<QVariantMap>> linhas(SqlExecutor &db) {
    QMap<QString, QList<QVariantMap>> out;
    for (const auto &t : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))) {
        const QString nome = t.value("name").toString();
        // A fixed order by rowid lets the lists from before and after the opening be compared
        // directly.
        out[nome] = db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(nome));
    }
    return out;
}

// What the shop stored: a company, an operator, a customer with an address,
// a stock adjustment and a sale.
void gravarLoja(SqlExecutor &db) {
    // Takes a city the new file already contains, so the company and the address refer to a real
    // row.
    const QString cidade = db.query(QStringLiteral("SELECT id_cidade FROM cidade LIMIT 1")).value(0).first().toString();
    inserir(db, QStringLiteral("dados_empresa"), {{"id_dados_empresa", "e1"}, {"nome", "Loja"}, {"id_cidade", cidade}});
    inserir(db, QStringLiteral("operador"), {{"id_operador", "o1"}, {"nome", "Ana"}, {"login", "ana"}});
    // The customer is written before the address that refers to it.
    inserir(db, QStringLiteral("cliente"), {{"id_cliente", "c1"}, {"nome", "Bia"}});
    inserir(db, QStringLiteral("cliente_endereco"),
            {{"id_cliente_endereco", "ce1"}, {"id_cliente", "c1"}, {"id_cidade", cidade}, {"nome", "Casa"}, {"logradouro", "Rua A"}});
    inserir(db, QStringLiteral("prod_ajuste_estoque"), {{"id_prod_ajuste_estoque", "a1"}, {"id_produto", "p1"}, {"qtd_ajuste", 3}});
    inserir(db, QStringLiteral("venda"), {{"id_venda", "v1"}, {"valor_total", 12.5}});
}

// Those rows as `db` holds them, in the columns `colunas` has for each table
// (the file before an upgrade: what it had must still be there).
QMap<QString, QList<QVariantMap>> linhasDaLoja(SqlExecutor &db, const QMap<QString, QStringList> &colunas) {
    // Naming the columns instead of reading all of them keeps the comparison valid when the opened
    // file has gained columns.
    QMap<QString, QList<QVariantMap>> out;
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        out[it.key()] = db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(it->join(QStringLiteral(", ")), it.key()));
    return out;
}

// A table that is absent yields no columns and so gets no entry in the map.
QMap<QString, QStringList> colunasDaLoja(SqlExecutor &db) {
    QMap<QString, QStringList> out;
    for (const char *t : {"dados_empresa", "operador", "cliente", "cliente_endereco", "prod_ajuste_estoque", "venda"})
        for (const auto &c : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QString::fromLatin1(t)}))
            out[QString::fromLatin1(t)] << c.value("name").toString();
    return out;
}

}  // namespace

// A file the previous build wrote (version 117, without the tables that
// landed then), and the same at older versions, opens as a new file: the
// upgrade and the completion together give it every table, column, index,
// trigger and foreign key, and keep the shop's rows.
TEST_F(DatabaseTest, AFileOfThePreviousBuildOpensAsANewFile) {
    // Taken from a file just created by the current code, this is the schema that each older file
    // has to reach.
    const upgrade::Schema novo = upgrade::snapshot(*SQFLiteHelper::getDb());
    SQFLiteHelper::closeDb();
    {
        // The inner block closes this connection before the bytes of the file are read.
        SqlConnection db(SQFLiteHelper::getPath());
        gravarLoja(db);
    }
    const QByteArray arquivoNovo = fileBytes();

    for (int versao : {arquivo_anterior::kVersao, 116, 110, 102}) {
        SCOPED_TRACE(versao);
        // The file must not be open in the helper while it is overwritten.
        SQFLiteHelper::closeDb();
        {
            QFile f(SQFLiteHelper::getPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(arquivoNovo);
        }
        QMap<QString, QStringList> colunas;
        QMap<QString, QList<QVariantMap>> antes;
        {
            SqlConnection db(SQFLiteHelper::getPath());
            // Turns the new file into one of the given version. Columns and rows are read after
            // this step, since the comparison is with what the older file really held.
            arquivo_anterior::comoArquivoAnterior(db, versao);
            colunas = colunasDaLoja(db);
            antes = linhasDaLoja(db, colunas);
        }

        std::shared_ptr<Database> db;
        // This single call runs both the upgrade and the completion.
        ASSERT_NO_THROW(db = SQFLiteHelper::getDb());
        EXPECT_EQ(db->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
        // The differences must be exactly the known ones for that version: a new one fails the
        // test, and so does a known one that no longer appears.
        EXPECT_EQ(upgrade::differences(novo, upgrade::snapshot(*db)).join(QLatin1Char('\n')).toStdString(),
                  upgrade::knownDifferences(versao).join(QLatin1Char('\n')).toStdString());
        // In the columns both files have (a step may move a column elsewhere).
        QMap<QString, QStringList> comuns;
        // Columns are matched by name within each table, and one that the opened file no longer
        // has is left out of the comparison.
        const auto agora = colunasDaLoja(*db);
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            for (const QString &c : *it)
                if (agora.value(it.key()).contains(c)) comuns[it.key()] << c;
        QMap<QString, QList<QVariantMap>> esperado;
        for (auto it = antes.begin(); it != antes.end(); ++it)
            for (const QVariantMap &linha : *it) {
                // Cuts the old row down to the common columns, so that it can equal the row read
                // from the opened file.
                QVariantMap so;
                for (const QString &c : comuns.value(it.key())) so.insert(c, linha.value(c));
                esperado[it.key()] << so;
            }
        EXPECT_EQ(linhasDaLoja(*db, comuns), esperado);
        // Complete now: the next opening writes nothing.
        SQFLiteHelper::closeDb();
        // The bytes are kept after closing, then compared after a second opening and closing. Any
        // write in between would show, even one that changes no row.
        const QByteArray completo = fileBytes();
        SQFLiteHelper::getDb();
        SQFLiteHelper::closeDb();
        EXPECT_EQ(fileBytes(), completo);
    }
}

// A file at the current version that lacks part of the schema gets it back at
// its next opening, exactly as a new file has it, with every row kept.
TEST_F(DatabaseTest, OpeningCompletesTheSchemaOfAFileAnEarlierBuildWrote) {
    // Here the SQL text of each object is compared, so a table restored with different wording
    // would fail too.
    const Esquema novo = esquema(*SQFLiteHelper::getDb());
    SQFLiteHelper::closeDb();
    const QByteArray arquivoNovo = fileBytes();

    // Each case names the missing part and gives the function that removes it. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    const struct {
        const char *caso;
        void (*preparar)(SqlConnection &);
    } casos[] = {
        {"stock adjustments not linked to their entries", &arquivo_anterior::ajusteSemVinculoComEntrada},
        {"no trigger at all", [](SqlConnection &db) { SQFliteUtils::removerTodasTriggers(db); }},
        {"no table of the note numbers the authority held",
         [](SqlConnection &db) { db.execute(QStringLiteral("DROP TABLE nota_fiscal_numero_usado")); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        SQFLiteHelper::closeDb();
        {
            QFile f(SQFLiteHelper::getPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(arquivoNovo);
        }
        QMap<QString, QList<QVariantMap>> antes;
        {
            SqlConnection db(SQFLiteHelper::getPath());
            inserir(db, QStringLiteral("dados_empresa"), {{"id_dados_empresa", "e1"}, {"nome", "Loja"}});
            inserir(db, QStringLiteral("operador"), {{"id_operador", "o1"}, {"nome", "Ana"}, {"login", "ana"}});
            inserir(db, QStringLiteral("venda"), {{"id_venda", "v1"}, {"valor_total", 12.5}});
            c.preparar(db);
            // Guards the case itself: if the preparation removed nothing, the checks below would
            // pass without proving anything.
            ASSERT_NE(esquema(db), novo);
            // Read after the preparation, so a dropped table is not expected to bring rows back.
            antes = linhas(db);
        }

        auto db = SQFLiteHelper::getDb();
        EXPECT_EQ(db->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
        const Esquema depois = esquema(*db);
        // Comparing object by object makes a failure name the one that differs. The comparison of
        // the keys after the loop catches objects that should not be there.
        for (auto it = novo.begin(); it != novo.end(); ++it)
            EXPECT_EQ(depois.value(it.key()).second.toStdString(), it.value().second.toStdString()) << it.key().toStdString();
        EXPECT_EQ(depois.keys(), novo.keys());
        const auto agora = linhas(*db);
        // Goes through the tables the file had before the opening. Tables that the completion adds
        // are not compared here.
        for (auto it = antes.begin(); it != antes.end(); ++it) EXPECT_EQ(agora.value(it.key()), it.value()) << it.key().toStdString();
        // Restoring the link to the entries must not create any entry.
        EXPECT_EQ(agora.value("entrada").size(), 0);

        // Complete now: the next opening writes nothing.
        SQFLiteHelper::closeDb();
        const QByteArray completo = fileBytes();
        SQFLiteHelper::getDb();
        SQFLiteHelper::closeDb();
        EXPECT_EQ(fileBytes(), completo);
    }
}

TEST_F(DatabaseTest, CompletionThatFailsLeavesTheFileAsItWas) {
    SQFLiteHelper::getDb();
    SQFLiteHelper::closeDb();
    {
        SqlConnection db(SQFLiteHelper::getPath());
        arquivo_anterior::comoArquivoAnterior(db);
        // Something else under a table's name: its creation cannot run.
        db.execute(QStringLiteral("CREATE VIEW taxa_delivery AS SELECT 1 AS x"));
    }
    // Read after the direct connection is closed, so the bytes include the view and the missing
    // tables.
    const QByteArray antes = fileBytes();
    // The view occupies the name that the completion needs for a table, so the opening fails with
    // the raw database exception.
    EXPECT_THROW(SQFLiteHelper::getDb(), DatabaseException);
    EXPECT_EQ(fileBytes(), antes);
    // SQLite plays back a rollback journal left beside the file at the next opening, so the undo
    // must be finished and the journal gone.
    EXPECT_FALSE(QFile::exists(SQFLiteHelper::getPath() + QStringLiteral("-journal")));
}

TEST_F(DatabaseTest, EmptyConsultationAddressesAreFilledAndOnesSetByHandKept) {
    // Keys join state and environment, as in AC2, with the QR code address first and the
    // consultation address second. Deleted rows are not filtered out, so SP2 remains visible
    // below.
    const auto enderecos = [](SqlExecutor &db) {
        QMap<QString, QPair<QString, QString>> m;
        for (const auto &r : db.query(QStringLiteral("SELECT uf, ambiente, endereco_qrcode, endereco_danfe FROM nfe_web_service "
                                                     "WHERE modelo = '65' AND uf IN ('AC', 'MG', 'SP')")))
            m[r.value("uf").toString() + r.value("ambiente").toString()] = {r.value("endereco_qrcode").toString(),
                                                                            r.value("endereco_danfe").toString()};
        return m;
    };
    const auto enviados = enderecos(*SQFLiteHelper::getDb());
    // Three states with two environments each make six entries.
    ASSERT_EQ(enviados.size(), 6);
    // Every address must be filled at the start, otherwise a restored one could not be told from
    // an empty one.
    for (const auto &e : enviados) ASSERT_FALSE(e.first.isEmpty() || e.second.isEmpty());
    SQFLiteHelper::closeDb();
    {
        SqlConnection db(SQFLiteHelper::getPath());
        // Empties the addresses of AC and MG. SP keeps its own, apart from the changes made below.
        arquivo_anterior::apagarEnderecosConsulta(db, {QStringLiteral("AC"), QStringLiteral("MG")});
        // Set by the shop (or the cloud): kept, the empty half filled.
        db.execute(QStringLiteral("UPDATE nfe_web_service SET endereco_qrcode = 'https://qr.minha.loja' "
                                  "WHERE modelo = '65' AND uf = 'AC' AND ambiente = 2"));
        db.execute(QStringLiteral("UPDATE nfe_web_service SET endereco_danfe = 'https://consulta.minha.loja' "
                                  "WHERE modelo = '65' AND uf = 'SP' AND ambiente = 1"));
        // A row deleted stays as it is.
        db.execute(QStringLiteral("UPDATE nfe_web_service SET endereco_qrcode = '', data_hora_deletado = '2024-01-01T00:00:00.000' "
                                  "WHERE modelo = '65' AND uf = 'SP' AND ambiente = 2"));
    }
    auto esperado = enviados;
    // AC2 gets its consultation address refilled and SP1 keeps its QR code address, so one changed
    // half is expected in each. For SP2 the QR code address stays empty because the row is
    // deleted.
    esperado["AC2"].first = QStringLiteral("https://qr.minha.loja");
    esperado["SP1"].second = QStringLiteral("https://consulta.minha.loja");
    esperado["SP2"].first = QString();
    EXPECT_EQ(enderecos(*SQFLiteHelper::getDb()), esperado);
}
