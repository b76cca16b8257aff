/*
 * Checks the early upgrade steps by writing rows in the shape of an old version, running the steps
 * and reading the rows in the new shape. Most tests use a fixture that holds one file and the
 * version it has reached; each call carries that file forward, never back, and hands a short-lived
 * connection to a lambda. The key conversion is also tested by itself on small hand-made tables.
 * The last group goes through the application's own helper, which opens an old file and upgrades
 * it to the current version, and compares the result with a new file. The expected figures come
 * from one seeded shop, so a change to its rows reaches many tests.
 */
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_migracao_quelto_cloud.h"
#include "app/shared/database/sqflite_utils.h"
#include "platform/os/installation_settings.h"
#include "tests/database_upgrade/early_files.h"
#include "tests/database_upgrade/upgrade_fixture.h"
#include "tests/support/temp_dir.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace upgrade;

namespace {

// Expected as the device key in rows that were written before rows carried a device.
const QString kZero = QStringLiteral("00000000-0000-0000-0000-000000000000");
// The text key an old integer key turns into: the number in decimal, padded with zeros to twelve
// places in the last group. 15 gives a last group of 000000000015 and 4711 gives 000000004711, so
// tests can name a converted row by its old number.
QString chave(int n) { return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')); }

// For queries that select a single value. No row gives an invalid QVariant, which reads as null,
// as 0 and as empty text, just as a stored NULL does; a test that must tell the two apart counts
// the rows as well.
QVariant one(SqlExecutor &db, const QString &sql, const QVariantList &args = {}) {
    const auto rows = db.query(sql, args);
    return rows.isEmpty() ? QVariant() : rows.first().first();
}

QStringList columnsOf(SqlExecutor &db, const QString &table) {
    QStringList out;
    for (const auto &c : db.query(QStringLiteral("PRAGMA table_info(%1)").arg(table))) out << c.value("name").toString();
    return out;
}

// A shop of the first releases: a company, units with and without decimals, a
// product with a photo, a deleted one, one without a stock figure, a sale with
// a note, items (one cancelled), a payment, the NFC-e settings and a printer.
void seedVersion1(SqlConnection &db, const QString &uf = QStringLiteral("CE")) {
    // Parents are inserted before the rows that refer to them. The keys differ between tables
    // (products 5 to 8, note 3, sale 15), so a reference converted from the wrong column would
    // show up. Several rows are there for one later check: the lower-case 'sp', the unit with six
    // decimals, the cancelled item of 100 and the quantity 0.3333. City and configuration rows
    // leave data_hora_criado out, because a step is expected to fill it.
    db.executeScript(QStringLiteral(R"(
INSERT INTO cidade (id_cidade, codigo_cidade, descricao, sigla_estado) VALUES
  (1, 5208707, 'Goiânia', 'GO'), (2, 3550308, 'São Paulo', 'sp'), (3, 2304400, 'Fortaleza', 'CE');
INSERT INTO app_config (id_app_config) VALUES (1);
INSERT INTO prod_unidade (id_prod_unidade, descricao, numero_casas_decimais) VALUES (1, 'UN', 0), (2, 'KG', 3), (3, 'MG', 6);
INSERT INTO prod_grupo (id_prod_grupo, descricao) VALUES (1, 'Mercearia');
INSERT INTO prod_subgrupo (id_prod_subgrupo, descricao, id_prod_grupo) VALUES (1, 'Grãos', 1);
INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo,
  qtd_estoque, foto, data_hora_deletado) VALUES
  (5, '2020-01-01T08:00:00.000', 'Arroz', 1, 1, 1, 10, X'89504E47', NULL),
  (6, '2020-01-01T08:00:00.000', 'Queijo', 2, 1, 1, 2.5, NULL, NULL),
  (7, '2020-01-01T08:00:00.000', 'Antigo', 1, 1, 1, 3, NULL, '2020-02-01T08:00:00.000'),
  (8, '2020-01-01T08:00:00.000', 'Sem estoque', 1, 1, 1, NULL, NULL, NULL);
INSERT INTO prod_cod_barras (id_prod_cod_barras, codigo_barra, id_produto) VALUES (1, '789', 5);
INSERT INTO nota_fiscal (id_nota_fiscal, chave_acesso, serie, numero, data_hora_emissao, cnf, valor_total, situacao)
  VALUES (3, '2320', 1, 10, '2020-01-02T10:00:00', '123', 20, 1);
INSERT INTO venda (id_venda, data_hora_criado, valor_total_bruto_itens, valor_total_desconto_reais_itens,
  valor_total_liquido_itens, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais,
  valor_total_liquido, valor_pago, valor_troco, id_nota_fiscal) VALUES
  (15, '2020-01-02T10:00:00.000', 20, 0, 20, 0, 0, 0, 20, 20, 0, 3);
INSERT INTO venda_item (id_venda_item, id_venda, id_produto, descricao, unidade, casas_decimais_unidade, qtd,
  valor_unitario, valor_total_bruto, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais,
  valor_total_liquido, desconto_reais_operacao, valor_total_operacao, cancelado) VALUES
  (1, 15, 5, 'Arroz', 'UN', 0, 2, 5, 10, 0, 0, 0, 10, 0, 10, 0),
  (2, 15, 6, 'Queijo', 'KG', 3, 0.3333, 30, 10, 0, 0, 0, 10, 0, 10, 0),
  (3, 15, 5, 'Arroz', 'UN', 0, 100, 5, 500, 0, 0, 0, 500, 0, 500, 1);
INSERT INTO config_fiscal (id_config_fiscal, cst_icms, cst_pis_cofins) VALUES (1, '102', '99');
INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, id_venda, forma_pagamento, valor) VALUES (1, 15, 0, 20);
INSERT INTO config_nfe (id_config_nfe, senha, certificado_digital_arquivo, id_csc, csc, motivo_cancelamento_nfce,
  tipo_emissao_nfce, justificativa_contingencia_nfce, data_hora_entrada_em_contingencia, ultimo_numero_ncfe)
  VALUES (1, 's', X'00', 1, 'csc', 'Erro', 9, 'Sem internet', '2020-01-02T09:00:00', 41);
INSERT INTO impressora_config (id_impressora_config, nome_impressora, numero_colunas, tamanho_bobina_impressora)
  VALUES (1, 'Balcão', 48, 80);
INSERT INTO sangria (id_sangria, valor) VALUES (1, 5);
)"));
    // UPPER is applied to the stored state only, so `uf` must be given in capitals: 'SP' finds the
    // city stored as 'sp'. A state with no seeded city would leave id_cidade null, since the
    // subselect then yields nothing; GO, SP and CE are the ones available.
    db.execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, nome_fantasia, cnpj, id_cidade) VALUES "
                              "(1, 'Mercado', '1', (SELECT id_cidade FROM cidade WHERE UPPER(sigla_estado) = ?))"),
               {uf});
}

// Keeps an old file between steps. No connection stays open in the fixture, because the steps open
// the file themselves and want it exclusively; what lasts between calls is the path and the
// version.
struct EarlyFileTest : ::testing::Test {
    ScopedBaseDir dir;
    QString path;
    // The version the file at `path` has reached. It must follow the file, since runSteps takes
    // its starting point from here.
    int version = 1;

    void SetUp() override { fresh(); }
    // A new file at version 1 with the shop's rows.
    void fresh(const QString &uf = QStringLiteral("CE")) {
        // The counter is static and so runs on across tests: each call gets a name not used before
        // in this process. A test may call fresh() in a loop, and writeVersion1 meets an empty
        // file each time.
        static int n = 0;
        path = dir.path() + QStringLiteral("/antigo_%1.db").arg(++n);
        SqlConnection db(path);
        writeVersion1(db);
        seedVersion1(db, uf);
        // Without this reset a second round in the same test would take the new file for one
        // already upgraded and skip its steps.
        version = 1;
    }
    // Carries the file to `to` and then lets `work` write or read rows in
    // that version's shape.
    template <class F>
    void at(int to, F &&work) {
        // Only ever moves forward. A file at 80 asked for 47 is opened as it is, at 80, and the
        // maximum below keeps the number at 80; a test that wants the older shape calls fresh()
        // first.
        if (to > version) runSteps(path, version, to);
        version = std::max(version, to);
        // Opened after the steps have finished and closed when this call returns, so the next at()
        // finds the file free.
        SqlConnection db(path);
        work(db);
    }
    // For tests that only need the file at a version, with nothing to write or read there.
    void at(int to) {
        at(to, [](SqlConnection &) {});
    }
};

}  // namespace

// Tests the rewriting of one CREATE TABLE text, with no database involved. The function takes a
// table's name and SQL and the list of its foreign keys, and returns the SQL the converted table
// is to be created with.
TEST(KeyConversion, StructureOfOneTable) {
    // Untidy on purpose: quoted names, a tab between name and type, no closing semicolon, and a
    // reference to a table that still has its tmp_ name.
    const QVariantMap quoted{{"name", "sangria"},
                             {"sql", "CREATE TABLE \"sangria\" (\n\"id_sangria\"\tINTEGER PRIMARY KEY AUTOINCREMENT,\n"
                                     "  id_fechamento_caixa INTEGER REFERENCES tmp_fechamento_caixa(id_fechamento_caixa)\n)"}};
    const QList<QVariantMap> fk{{{"table", "tmp_fechamento_caixa"}, {"from", "id_fechamento_caixa"}, {"to", "id_fechamento_caixa"}}};
    // The text is compared exactly. Quotes go, the tab becomes a space, INTEGER becomes TEXT on
    // the key and on the reference, and tmp_ is taken off the table referred to. The space before
    // the first comma is what remains once AUTOINCREMENT is removed.
    EXPECT_EQ(SqfliteMigracaoQueltoCloud::atualizarEstruturaDaTabela(quoted, fk).toStdString(),
              "CREATE TABLE sangria (\nid_sangria TEXT PRIMARY KEY ,\n  id_fechamento_caixa TEXT REFERENCES "
              "fechamento_caixa(id_fechamento_caixa) ON UPDATE CASCADE\n);");

    // The opposite case: the clause and the semicolon that the first text lacked are already
    // present.
    const QVariantMap cascaded{{"name", "venda_item"},
                               {"sql", "CREATE TABLE venda_item (\n  id_venda_item INTEGER PRIMARY KEY,\n  id_venda INTEGER "
                                       "REFERENCES venda(id_venda) ON UPDATE CASCADE\n);"}};
    // The result must gain neither a second ON UPDATE CASCADE nor a second semicolon.
    const QString out = SqfliteMigracaoQueltoCloud::atualizarEstruturaDaTabela(
        cascaded, {{{"table", "venda"}, {"from", "id_venda"}, {"to", "id_venda"}}});
    EXPECT_EQ(out.count(QStringLiteral("ON UPDATE CASCADE")), 1);
    EXPECT_TRUE(out.endsWith(QStringLiteral(");"))) << out.toStdString();
    EXPECT_FALSE(out.endsWith(QStringLiteral(";;")));
}

// Runs the whole conversion on a small database and checks keys, references and defaults together,
// since a key converted without its references would cut rows off from their parents.
TEST(KeyConversion, KeysAndReferencesTakeTheConvertedForm) {
    ScopedBaseDir dir;
    SqlConnection db(dir.path() + QStringLiteral("/k.db"));
    // Each table stands for one case: a parent, a child with and without a parent, a column added
    // later with no type and a quoted default, the two queues that keep their integer keys, and a
    // table that already has a text key.
    db.executeScript(QStringLiteral(R"(
CREATE TABLE grupo (id_grupo INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, nome TEXT);
CREATE TABLE item (id_item INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, id_grupo INTEGER REFERENCES grupo(id_grupo), nome TEXT);
CREATE TABLE caixa (id_caixa INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, valor REAL);
ALTER TABLE caixa ADD COLUMN id_dispositivo NOT NULL DEFAULT "00000000-0000-0000-0000-000000000000";
CREATE TABLE sincronizacao (id_sincronizacao INTEGER PRIMARY KEY AUTOINCREMENT, nome_entidade TEXT);
CREATE TABLE sincronizacao_ifood (id_sincronizacao_ifood INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, nome_entidade TEXT);
CREATE TABLE ja_texto (id_ja_texto TEXT PRIMARY KEY NOT NULL);
INSERT INTO grupo VALUES (12, 'g');
INSERT INTO item VALUES (7, 12, 'a'), (8, NULL, 'b');
INSERT INTO caixa (id_caixa, valor) VALUES (4711, 1);
INSERT INTO sincronizacao VALUES (3, 'x');
)"));
    SqfliteMigracaoQueltoCloud conversao(db);
    conversao.realizarMigracaoQueltoCloud();
    // tabelas() holds the tables that were converted. Both queues and ja_texto must be missing
    // from it, and the order has to match as well, because the names are compared as one text.
    QStringList found;
    for (const auto &t : conversao.tabelas()) found << t.value("name").toString();
    EXPECT_EQ(found.join(',').toStdString(), "grupo,item,caixa");

    // Key and reference take the same form: item 7 pointed at group 12, and its new key is found
    // with the new key of 12 beside it.
    EXPECT_EQ(one(db, "SELECT id_grupo FROM item WHERE id_item = ?", {chave(7)}).toString(), chave(12));
    // A null reference stays null and is not padded into a key of its own.
    EXPECT_TRUE(one(db, "SELECT id_grupo FROM item WHERE id_item = ?", {chave(8)}).isNull());
    EXPECT_EQ(one(db, "SELECT COUNT(*) FROM grupo WHERE id_grupo = ?", {chave(12)}).toInt(), 1);
    // A number of several digits takes up the padding and keeps its length: 4711 fills four of the
    // twelve places.
    EXPECT_EQ(one(db, "SELECT id_caixa FROM caixa").toString(), chave(4711));
    // The quoted default is whole again: a row written without it gets it.
    db.execute(QStringLiteral("INSERT INTO caixa (id_caixa, valor) VALUES ('novo', 2)"));
    // The conversion strips double quotes from names, as the test above shows, and this default is
    // written in double quotes too. Reading it back from a new row proves the default still works,
    // which the text of the table alone would not.
    EXPECT_EQ(one(db, "SELECT id_dispositivo FROM caixa WHERE id_caixa = 'novo'").toString(), kZero);
    // The type is read from the key column itself, found by pk = 1, so the check does not depend
    // on its name.
    for (const char *queue : {"sincronizacao", "sincronizacao_ifood"})
        EXPECT_EQ(one(db, QStringLiteral("SELECT type FROM pragma_table_info('%1') WHERE pk = 1").arg(QLatin1String(queue))).toString(),
                  QStringLiteral("INTEGER"));
    // The queued entry keeps its number 3, so its place in the queue is unchanged.
    EXPECT_EQ(one(db, "SELECT id_sincronizacao FROM sincronizacao").toInt(), 3);
    // A reference has to change its declared type along with its values. With INTEGER affinity
    // left on the column, text that looks like a number would be stored as a number.
    EXPECT_EQ(one(db, "SELECT type FROM pragma_table_info('item') WHERE name = 'id_grupo'").toString(), QStringLiteral("TEXT"));
}

// With no integer key there is nothing to convert, and the schema has to stay the same to the
// letter.
TEST(KeyConversion, AFileWithoutIntegerKeysIsLeftAlone) {
    ScopedBaseDir dir;
    SqlConnection db(dir.path() + QStringLiteral("/t.db"));
    db.execute(QStringLiteral("CREATE TABLE ja_texto (id_ja_texto TEXT PRIMARY KEY NOT NULL, n INTEGER)"));
    // All CREATE texts joined into one value, so any rebuilt or renamed table changes it. Column n
    // is an INTEGER but not a key, and must not be enough to start a conversion.
    const QString before = one(db, "SELECT group_concat(sql) FROM sqlite_master").toString();
    SqfliteMigracaoQueltoCloud conversao(db);
    conversao.realizarMigracaoQueltoCloud();
    EXPECT_TRUE(conversao.tabelas().isEmpty());
    EXPECT_EQ(one(db, "SELECT group_concat(sql) FROM sqlite_master").toString(), before);
}

// Follows the seeded shop from version 1 through steps 2 to 47 and checks a sample from each table
// that changes on the way. It reads as a list of what the early steps promise to preserve.
TEST_F(EarlyFileTest, AFirstReleaseFileReachesTheTextKeysWithItsRows) {
    // Must be set before at(47), because the steps write this address into some of the web-service
    // rows.
    os::InstallationSettings::setForTesting(QStringLiteral("NFE_PROXY_API_URL"), QStringLiteral("https://relay.test/nfe"));
    at(47, [](SqlConnection &db) {
        // Only the change queues keep integer keys.
        const auto integerKeys = db.query(QStringLiteral(
            "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' AND "
            "m.name NOT LIKE 'sqlite_%' AND p.pk = 1 AND p.type <> 'TEXT' ORDER BY m.name"));
        // The query lists tables whose first key column has a type other than TEXT, leaving out
        // SQLite's own. A table added to an early step with an integer key would appear here.
        QStringList names;
        for (const auto &r : integerKeys) names << r.value("name").toString();
        EXPECT_EQ(names.join(',').toStdString(), "sincronizacao,sincronizacao_ifood");

        const auto venda = db.query(QStringLiteral("SELECT * FROM venda")).value(0);
        // The old number 15 lives on twice: inside the padded key and as codigo_venda.
        EXPECT_EQ(venda.value("id_venda").toString(), chave(15));
        EXPECT_EQ(venda.value("codigo_venda").toInt(), 15);
        EXPECT_EQ(venda.value("id_dispositivo").toString(), kZero);
        EXPECT_EQ(venda.value("codigo_dispositivo").toInt(), 1);
        EXPECT_EQ(venda.value("id_nota_fiscal").toString(), chave(3));
        EXPECT_EQ(venda.value("tipo_venda").toInt(), 1);
        // The seed has no finishing time, as version 1 had no such column; the sale's creation
        // time is expected in its place.
        EXPECT_EQ(venda.value("data_hora_finalizada").toString(), QStringLiteral("2020-01-02T10:00:00.000"));
        // All three items stay with the sale, the cancelled one included. Cancelling matters only
        // to the stock figures below.
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM venda_item WHERE id_venda = ?", {chave(15)}).toInt(), 3);
        EXPECT_EQ(one(db, "SELECT id_produto FROM prod_cod_barras").toString(), chave(5));

        EXPECT_EQ(one(db, "SELECT codigo_produto FROM produto WHERE id_produto = ?", {chave(5)}).toInt(), 5);
        EXPECT_EQ(one(db, "SELECT id_prod_unidade FROM produto WHERE id_produto = ?", {chave(6)}).toString(), chave(2));
        // The photo moves out of produto into a table of its own, where the row takes over the
        // product's key. Only product 5 had a photo, so products without one must not leave empty
        // rows behind.
        EXPECT_FALSE(columnsOf(db, "produto").contains("foto"));
        const auto fotos = db.query(QStringLiteral("SELECT * FROM prod_foto"));
        // Stops this lambda before the list is indexed. An ASSERT returns from the lambda only, so
        // the setting is still put back at the end of the test.
        ASSERT_EQ(fotos.size(), 1);
        EXPECT_EQ(fotos[0].value("id_prod_foto").toString(), chave(5));
        EXPECT_EQ(fotos[0].value("id_produto").toString(), chave(5));
        EXPECT_EQ(fotos[0].value("principal").toInt(), 1);
        EXPECT_EQ(fotos[0].value("foto").toByteArray(), QByteArray::fromHex("89504E47"));

        // The opening ledger: one row per product not deleted, with what was
        // sold before the conversion, rounded to the unit's decimals.
        QStringList ledger;
        // Only the last digit of each product key is shown, which is enough while the seeded
        // products are 5 to 8.
        for (const auto &r : db.query(QStringLiteral("SELECT id_prod_ajuste_estoque, id_produto, qtd_ajuste FROM "
                                                     "prod_ajuste_estoque ORDER BY id_produto")))
            ledger << QStringLiteral("%1=%2").arg(r.value("id_produto").toString().right(1), r.value("qtd_ajuste").toString());
        // Product 5 had 10 in stock and sold 2, giving 12; its cancelled item of 100 does not
        // count. Product 6 had 2.5 and sold 0.3333, and 2.8333 becomes 2.833 at three decimals.
        // Product 8 had no stock figure and starts at 0. Product 7 is deleted and has no row.
        EXPECT_EQ(ledger.join(' ').toStdString(), "5=12 6=2.833 8=0");

        // The seed gives this unit six decimals; four are left after the steps.
        EXPECT_EQ(one(db, "SELECT numero_casas_decimais FROM prod_unidade WHERE id_prod_unidade = ?", {chave(3)}).toInt(), 4);
        EXPECT_EQ(one(db, "SELECT id_dispositivo FROM sangria").toString(), kZero);
        // The seed fills nome_fantasia and leaves razao_social null, so the name can only have
        // come from the former.
        EXPECT_EQ(one(db, "SELECT nome FROM dados_empresa").toString(), QStringLiteral("Mercado"));
        EXPECT_EQ(one(db, "SELECT id_cidade FROM dados_empresa").toString(), chave(3));
        // The seed left these times out, so a value here was filled in by a step.
        EXPECT_FALSE(one(db, "SELECT data_hora_criado FROM cidade LIMIT 1").isNull());
        EXPECT_FALSE(one(db, "SELECT data_hora_criado FROM app_config").isNull());
        // The seeded printer was never marked as Bluetooth; the test of step 35 below shows both
        // outcomes.
        EXPECT_EQ(one(db, "SELECT tipo_comunicacao_impressora FROM impressora_config").toInt(), 1);
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM financeiro_config").toInt(), 1);
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM base_centralizada WHERE id_dispositivo = ? AND ativada = 0", {kZero}).toInt(), 1);

        // The NF-e settings: the old counter moved, the old column is gone.
        EXPECT_EQ(one(db, "SELECT ultimo_numero_nfce FROM config_nfe").toInt(), 41);
        // The column is gone under its old spelling, after its value 41 was carried to
        // ultimo_numero_nfce.
        EXPECT_FALSE(columnsOf(db, "config_nfe").contains("ultimo_numero_ncfe"));

        // Web services: 25 NFC-e states in two environments, CE's own pair
        // and every state's NF-e pair.
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM nfe_web_service WHERE modelo = '65'").toInt(), 52);
        // 54 is 27 states in two environments. For model 65 the sum is 25 times 2 plus the 2 of
        // CE, which makes 52.
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM nfe_web_service WHERE modelo = '55'").toInt(), 54);
        // SC has its NF-e pair and nothing else at this version, which makes it the one state
        // missing from the NFC-e count.
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM nfe_web_service WHERE uf = 'SC'").toInt(), 2);
        // Two states in two environments make four rows. This check shows that they share one
        // address, and the next, with a total of 4, that no other row has one.
        EXPECT_EQ(one(db, "SELECT group_concat(DISTINCT proxy_api) FROM nfe_web_service WHERE modelo = '65' AND "
                          "uf IN ('SP', 'MG')").toString(), QStringLiteral("https://relay.test/nfe"));
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM nfe_web_service WHERE proxy_api IS NOT NULL").toInt(), 4);
        // The row is looked up by a fixed key, so the steps must insert it under that key and not
        // under a newly made one.
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM nfe_web_service WHERE id_nfe_web_service = "
                          "'c97d0090-1fce-11ed-bed1-91e2f8b5c4ad' AND ambiente = 1").toInt(), 1);

        // Series and number are unique per model now.
        const QString nota = QStringLiteral(
            "INSERT INTO nota_fiscal (id_nota_fiscal, modelo, chave_acesso, serie, numero, data_hora_emissao, cnf, "
            "valor_total, situacao, id_dispositivo) VALUES (?, ?, 'c', 1, 10, 'agora', '1', 1, 1, ?)");
        // The seeded note had no model in version 1 and counts as model 65 from now on, with
        // series 1 and number 10.
        EXPECT_EQ(one(db, "SELECT modelo FROM nota_fiscal").toString(), QStringLiteral("65"));
        // Same series and number as the seeded note but the other model, so it is accepted.
        db.execute(nota, {QStringLiteral("n55"), QStringLiteral("55"), kZero});
        // Model 65 with series 1 and number 10 is taken by the seeded note. The key 'n65' is new,
        // so the refusal is not about the primary key.
        EXPECT_THROW(db.execute(nota, {QStringLiteral("n65"), QStringLiteral("65"), kZero}), DatabaseException);
    });
    // The setting outlives the test, so it is taken back here for those that run afterwards.
    os::InstallationSettings::setForTesting(QStringLiteral("NFE_PROXY_API_URL"), std::nullopt);
}

// Stopping on the way must not change the result. A run from 1 to 80 gives the reference; the
// others pause at 22, the last version with integer keys, or at 46, and go on in a second
// transaction whose context starts from there.
TEST_F(EarlyFileTest, FilesAtTwentyTwoAndFortySixReachTheSameShape) {
    at(80);
    Schema direct;
    {
        SqlConnection db(path);
        // Taken inside a block so that the connection is closed before the loop goes on to new
        // files.
        direct = snapshot(db);
    }
    for (int start : {22, 46}) {
        SCOPED_TRACE(start);
        fresh();
        at(start);
        // An empty text means no difference; joining the list makes a failure print each one.
        at(80, [&](SqlConnection &db) { EXPECT_EQ(differences(direct, snapshot(db)).join('\n').toStdString(), ""); });
    }
}

// A deletion here is a date in data_hora_deletado and not a removed row, so foreign keys do not
// pass it on. Step 18 has to carry it down three levels: subgroup, complement and item.
TEST_F(EarlyFileTest, StepEighteenDeletesWhatHangsOnADeletedGroup) {
    // Keys are still integers at 17, so plain numbers will do. One chain hangs on the deleted
    // group 2: subgroup 2, complement 1, item 1. The other, complement 2 with item 2, hangs on the
    // seeded subgroup 1 and has to survive.
    at(17, [](SqlConnection &db) {
        db.executeScript(QStringLiteral(R"(
INSERT INTO prod_grupo (id_prod_grupo, descricao, data_hora_deletado) VALUES (2, 'Velho', '2020-03-01');
INSERT INTO prod_subgrupo (id_prod_subgrupo, descricao, id_prod_grupo) VALUES (2, 'Sub', 2);
INSERT INTO prod_complemento (id_prod_complemento, nome, id_prod_subgrupo) VALUES (1, 'Molhos', 2), (2, 'Vivo', 1);
INSERT INTO prod_complemento_item (id_prod_complemento_item, descricao, id_prod_complemento) VALUES (1, 'Alho', 1), (2, 'Sal', 2);
)"));
    });
    at(18, [](SqlConnection &db) {
        // Exactly one row in each table: fewer would mean the deletion stopped on its way down,
        // more that it reached the living chain.
        for (const char *table : {"prod_subgrupo", "prod_complemento", "prod_complemento_item"})
            EXPECT_EQ(one(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE data_hora_deletado IS NOT NULL").arg(QLatin1String(table))).toInt(), 1)
                << table;
        EXPECT_TRUE(one(db, "SELECT data_hora_deletado FROM prod_complemento_item WHERE id_prod_complemento_item = 2").isNull());
    });
}

// Rows created after the key conversion have keys that are not in the padded form. The opening
// stock must leave them out, or sales made since then would be counted twice.
TEST_F(EarlyFileTest, StepTwentyFourCountsOnlyWhatWasSoldBeforeTheConversion) {
    // Version 23 is the first with text keys, hence chave() for the sale and the product. The new
    // item sells 50 of product 5 under a key that no old number could have given.
    at(23, [](SqlConnection &db) {
        db.execute(QStringLiteral("INSERT INTO venda_item (id_venda_item, id_venda, id_produto, descricao, unidade, "
                                  "casas_decimais_unidade, qtd, valor_unitario, valor_total_bruto, desconto_percentual, "
                                  "desconto_reais, informado_desconto_percentual_ou_reais, valor_total_liquido, "
                                  "desconto_reais_operacao, valor_total_operacao, cancelado) VALUES "
                                  "('b5d1c3a0-0000-11ee-8000-000000000001', ?, ?, 'x', 'UN', 0, 50, 1, 50, 0, 0, 0, 50, 0, 50, 0)"),
                   {chave(15), chave(5)});
        // An adjustment that was already there, to show that the step leaves other rows alone.
        db.execute(QStringLiteral("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, id_produto, qtd_ajuste) "
                                  "VALUES ('b5d1c3a0-0000-11ee-8000-000000000002', ?, 7)"),
                   {chave(5)});
    });
    at(24, [](SqlConnection &db) {
        // 12 is the stock of 10 plus the old sale of 2. Had the new item been counted, it would be
        // 62. The opening row is found under the product's own key.
        EXPECT_EQ(one(db, "SELECT qtd_ajuste FROM prod_ajuste_estoque WHERE id_prod_ajuste_estoque = ?", {chave(5)}).toDouble(), 12);
        EXPECT_EQ(one(db, "SELECT qtd_ajuste FROM prod_ajuste_estoque WHERE id_prod_ajuste_estoque = "
                          "'b5d1c3a0-0000-11ee-8000-000000000002'").toDouble(), 7);
    });
}

// Some settings depend on the state of the company's city, so the same file is seeded once for
// each state.
TEST_F(EarlyFileTest, StepsThatDependOnTheCompanysState) {
    // A state and what config_nfe should hold for it at version 29.
    struct Case {
        const char *uf;
        int pedirBandeira;
        int tipoEmissao;
        bool contingencia;
    };
    // The seed starts with emission type 9 and a contingency time. SP is set back to 1 and loses
    // the time, the other two keep both, and only GO has the card-brand question switched on. The
    // SP case also covers the city whose state is stored in lower case.
    for (const Case &c : {Case{"GO", 1, 9, true}, Case{"SP", 0, 1, false}, Case{"CE", 0, 9, true}}) {
        SCOPED_TRACE(c.uf);
        fresh(QString::fromLatin1(c.uf));
        at(29, [&](SqlConnection &db) {
            const auto nfe = db.query(QStringLiteral("SELECT * FROM config_nfe")).value(0);
            EXPECT_EQ(nfe.value("is_pedir_bandeira_cartao").toInt(), c.pedirBandeira);
            EXPECT_EQ(nfe.value("tipo_emissao_nfce").toInt(), c.tipoEmissao);
            EXPECT_EQ(!nfe.value("data_hora_entrada_em_contingencia").isNull(), c.contingencia);
        });
    }
}

// Step 35 replaces a yes-or-no column with a type number and must carry the rest of each printer
// over.
TEST_F(EarlyFileTest, StepThirtyFiveTellsBluetoothPrintersApart) {
    at(34, [](SqlConnection &db) {
        // Turns the seeded printer into a Bluetooth one and gives it a creation time to be
        // recognised by. The second printer is the opposite case and has values of its own in the
        // other columns.
        db.execute(QStringLiteral("UPDATE impressora_config SET is_bluetooth = 1, data_hora_criado = 'ontem'"));
        db.execute(QStringLiteral("INSERT INTO impressora_config (id_impressora_config, is_bluetooth, nome_impressora, "
                                  "tamanho_bobina_impressora, aumentar_fonte_impressao) VALUES ('usb', 0, 'USB', 58, 1)"));
    });
    at(35, [](SqlConnection &db) {
        // The numbers run against the old flag: is_bluetooth 1 becomes type 0, and 0 becomes type
        // 1.
        EXPECT_EQ(one(db, "SELECT tipo_comunicacao_impressora FROM impressora_config WHERE id_impressora_config = ?", {chave(1)}).toInt(), 0);
        EXPECT_EQ(one(db, "SELECT data_hora_criado FROM impressora_config WHERE id_impressora_config = ?", {chave(1)}).toString(),
                  QStringLiteral("ontem"));
        const auto usb = db.query(QStringLiteral("SELECT * FROM impressora_config WHERE id_impressora_config = 'usb'")).value(0);
        EXPECT_EQ(usb.value("tipo_comunicacao_impressora").toInt(), 1);
        EXPECT_EQ(usb.value("aumentar_fonte_impressao").toInt(), 1);
        EXPECT_EQ(usb.value("tamanho_bobina_impressora").toInt(), 58);
        // Neither printer had a network address before, so the new column starts as null and not
        // as empty text.
        EXPECT_TRUE(usb.value("ip_comunicacao").isNull());
        EXPECT_FALSE(columnsOf(db, "impressora_config").contains("is_bluetooth"));
    });
}

// The three seeded units cover no decimals, three and six. Any number of decimals above zero marks
// the unit as weighed.
TEST_F(EarlyFileTest, StepThirtyNineMarksUnitsWithDecimalsAsWeighed) {
    at(39, [](SqlConnection &db) {
        QStringList weighed;
        // Ordered by description so that the joined text is always the same.
        for (const auto &r : db.query(QStringLiteral("SELECT descricao, pesada_no_caixa FROM prod_unidade ORDER BY descricao")))
            weighed << r.value("descricao").toString() + QLatin1Char('=') + r.value("pesada_no_caixa").toString();
        EXPECT_EQ(weighed.join(' ').toStdString(), "KG=1 MG=1 UN=0");
    });
}

// The old table exists only in some files, so the step has to work with it and without it.
TEST_F(EarlyFileTest, StepFortyOneMovesTheOldTerminalSettingsWhenThereAreAny) {
    for (bool withStone : {false, true}) {
        SCOPED_TRACE(withStone);
        fresh();
        at(40, [&](SqlConnection &db) {
            // Leaving early keeps the file without stone_config, the state the steps alone
            // produce.
            if (!withStone) return;
            // Created by hand in the old shape. Short distinct values ('s1', 'c', 'v') show which
            // column each one lands in.
            db.executeScript(QStringLiteral(
                "CREATE TABLE stone_config (id_stone_config TEXT PRIMARY KEY NOT NULL, data_hora_criado TEXT, "
                "data_hora_deletado TEXT, data_hora_ultima_alteracao TEXT, data_hora_ultima_verificacao TEXT, "
                "stone_code TEXT, habilitado INTEGER NOT NULL DEFAULT 0);"
                "INSERT INTO stone_config VALUES ('s1', 'c', NULL, NULL, 'v', '12345', 1);"));
        });
        at(41, [&](SqlConnection &db) {
            EXPECT_EQ(SQFliteUtils::tableExists(db), false);
            const auto pos = db.query(QStringLiteral("SELECT * FROM pos_config"));
            // Without the old table there must be no row, not an empty one. The ASSERT also
            // protects the index below.
            ASSERT_EQ(pos.size(), withStone ? 1 : 0);
            if (withStone) {
                EXPECT_EQ(pos[0].value("id_pos_config").toString(), QStringLiteral("s1"));
                // stone_code continues as pos_code; the key and the other values keep theirs.
                EXPECT_EQ(pos[0].value("pos_code").toString(), QStringLiteral("12345"));
                EXPECT_EQ(pos[0].value("data_hora_ultima_verificacao").toString(), QStringLiteral("v"));
                EXPECT_EQ(pos[0].value("habilitado").toInt(), 1);
            }
            // This row is expected in both rounds: it does not depend on the old terminal
            // settings.
            EXPECT_EQ(one(db, "SELECT COUNT(*) FROM config_negociacao WHERE habilitado_numero_atendimento = 0 AND "
                              "proximo_numero_atendimento IS NULL").toInt(), 1);
        });
    }
}

// The order numbers are stored as text, and text compares '9' as larger than '10'. The step has to
// compare them as numbers.
TEST_F(EarlyFileTest, StepFortyFourTakesTheLargestCatalogueOrderAsANumber) {
    // The order numbers found on sales, and the largest one the step should record.
    struct Case {
        QStringList ids;
        int expected;
    };
    // No order gives 0. With 9 and 10 a text comparison would pick 9. With 9 and 2 the larger one
    // comes first, so taking the last row would fail.
    for (const Case &c : {Case{{}, 0}, Case{{"9", "10"}, 10}, Case{{"9", "2"}, 9}}) {
        SCOPED_TRACE(c.ids.join(',').toStdString());
        fresh();
        at(43, [&](SqlConnection &db) {
            // Two settings rows, one of them deleted: only the living one is to receive the
            // number.
            db.execute(QStringLiteral("INSERT INTO config_catalogo (id_config_catalogo, cor_primaria, cor_secundaria) "
                                      "VALUES ('ativo', '#fff', '#000')"));
            db.execute(QStringLiteral("INSERT INTO config_catalogo (id_config_catalogo, cor_primaria, cor_secundaria, "
                                      "data_hora_deletado) VALUES ('apagado', '#fff', '#000', 'ontem')"));
            for (const QString &id : c.ids)
                db.execute(QStringLiteral("INSERT INTO venda (id_venda, codigo_venda, codigo_dispositivo, id_dispositivo, "
                                          "valor_total_bruto_itens, valor_total_complementos_itens, "
                                          "valor_total_desconto_reais_itens, valor_total_liquido_itens, desconto_percentual, "
                                          "desconto_reais, informado_desconto_percentual_ou_reais, valor_total_liquido, "
                                          "valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco, "
                                          "delivery_catalogo_online_id) VALUES (?, 1, 1, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?)"),
                           {QStringLiteral("cat") + id, kZero, id});
            // A product offered on no platform keeps only rows that are
            // already deleted.
            db.execute(QStringLiteral("INSERT INTO prod_preco_plataforma (id_prod_preco_plataforma, plataforma_venda, "
                                      "preco_venda, id_produto) VALUES ('p0', 0, 1, ?), ('p1', 1, 1, ?), ('p2', 2, 1, ?)"),
                       {chave(5), chave(5), chave(6)});
            // Product 6 is now offered on a platform and product 5 is not, which decides the fate
            // of the three prices above.
            db.execute(QStringLiteral("UPDATE produto SET vendido_no_ifood = 1 WHERE id_produto = ?"), {chave(6)});
        });
        at(44, [&](SqlConnection &db) {
            EXPECT_EQ(one(db, "SELECT ultimo_id_pedido_importado FROM config_catalogo WHERE id_config_catalogo = 'ativo'").toInt(),
                      c.expected);
            // The deleted row stays at 0 in every case, also when there were orders.
            EXPECT_EQ(one(db, "SELECT ultimo_id_pedido_importado FROM config_catalogo WHERE id_config_catalogo = 'apagado'").toInt(), 0);
            // p0 and p1 belong to product 5 and are now marked deleted; p2 belongs to product 6
            // and stays.
            EXPECT_EQ(one(db, "SELECT group_concat(id_prod_preco_plataforma) FROM prod_preco_plataforma WHERE "
                              "data_hora_deletado IS NULL").toString(),
                      QStringLiteral("p2"));
        });
    }
}

namespace {

// Rows of the web-service table, one text each, without their keys.
QStringList webServices(SqlExecutor &db, const QString &where) {
    // The key is left out because it may differ between an upgraded and a new file while the
    // settings are the same. `where` is pasted into the query, so it has to be a complete
    // condition.
    QStringList out;
    for (const auto &r : db.query(QStringLiteral(
             "SELECT modelo, uf, ambiente, versao, endereco_qrcode, endereco_danfe, endereco_nfe_autorizacao, "
             "endereco_nfe_consulta, endereco_nfe_recepcao_evento, endereco_nfe_inutilizacao, proxy_api, "
             "endereco_nfe_ret_autorizacao, transmissao_sincrona, endereco_dfe_consulta, endereco_dfe_recepcao FROM "
             "nfe_web_service WHERE %1 ORDER BY modelo, uf, ambiente").arg(where))) {
        QStringList values;
        // NULL is spelled out so that a missing address and an empty one do not look equal in the
        // joined text.
        for (auto v = r.begin(); v != r.end(); ++v) values << (v->isNull() ? QStringLiteral("NULL") : v->toString());
        out << values.join('|');
    }
    return out;
}

// Inserts one till period. A null `fechamento` means that the till is still open, which is the
// state step 58 looks for.
void openTill(SqlConnection &db, const QString &id, const QString &criado, const QString &abertura,
              const QVariant &fechamento, const QString &dispositivo) {
    db.execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                              "data_fechamento, id_dispositivo) VALUES (?, ?, ?, ?, ?)"),
               {id, criado, abertura, fechamento, dispositivo});
}

}  // namespace

// Compares the web services that the steps built up with those a new file starts with. The two
// come from separate code, so an address changed in only one of them shows here.
TEST_F(EarlyFileTest, AtEightyTheWebServicesAreThoseOfANewFileSaveTheStatesChangedLater) {
    at(80, [](SqlConnection &db) {
        // A new database in memory, filled only with the rows that the schema registry gives to a
        // new file.
        SqlConnection novo(QStringLiteral(":memory:"));
        Batch batch;
        for (const auto &table : SchemaRegistry::tables()) table.fill(batch);
        batch.commit(novo);
        // CE and the QR-code page of PB change again in later steps. The NF-e
        // of SP stays asynchronous as step 64 left it, where a new file
        // authorises synchronously.
        const QString where = QStringLiteral("uf NOT IN ('CE', 'PB') AND NOT (uf = 'SP' AND modelo = '55')");
        // The condition above leaves these two rows out of the comparison, so their value is
        // checked by itself.
        EXPECT_EQ(one(db, "SELECT group_concat(transmissao_sincrona) FROM nfe_web_service WHERE uf = 'SP' AND modelo = '55'")
                      .toString(), QStringLiteral("0,0"));
        const QStringList got = webServices(db, where), want = webServices(novo, where);
        // The rows are compared in both directions, so that a failure prints the rows that differ
        // and the side they are on.
        QStringList onlyGot, onlyWant;
        for (const QString &r : got)
            if (!want.contains(r)) onlyGot << r;
        for (const QString &r : want)
            if (!got.contains(r)) onlyWant << r;
        EXPECT_EQ(onlyGot.join('\n').toStdString(), "");
        EXPECT_EQ(onlyWant.join('\n').toStdString(), "");
        // contains() does not notice a row that appears twice; the sizes do.
        EXPECT_EQ(got.size(), want.size());
        // Two more than the 52 and 54 rows of version 47.
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM nfe_web_service").toInt(), 108);
        EXPECT_EQ(one(db, "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    });
}

// Step 58 closes tills that were left open, each at the moment the next one opened, drops repeated
// totals, and opens a new till if the last one was closed. It does so only for the device named in
// base_centralizada.
TEST_F(EarlyFileTest, StepFiftyEightRepairsTheTillHistoryOfThisDevice) {
    // The device whose history is to be repaired.
    const QString eu = QStringLiteral("11111111-0000-0000-0000-000000000001");
    // `base` tells whether the file knows its own device, `lastClosed` whether the newest till was
    // closed.
    struct Case {
        const char *name;
        bool base;
        bool lastClosed;
    };
    for (const Case &c : {Case{"sem base", false, true}, Case{"ultimo fechado", true, true}, Case{"ultimo aberto", true, false}}) {
        SCOPED_TRACE(c.name);
        fresh();
        at(57, [&](SqlConnection &db) {
            // Names this device as the owner of the file. In the other case the row is removed,
            // and the step has no device to work for.
            if (c.base) db.execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = ?"), {eu});
            else db.execute(QStringLiteral("DELETE FROM base_centralizada"));
            // Two tills left open, then the newest.
            openTill(db, "a", "2021-01-01T08:00:00", "2021-01-01T08:00:00", QVariant(), eu);
            openTill(db, "b", "2021-01-02T08:00:00", "2021-01-02T08:00:00", QVariant(), eu);
            // The newest till, closed at 18:00 or still open.
            openTill(db, "c", "2021-01-03T08:00:00", "2021-01-03T08:00:00",
                     c.lastClosed ? QVariant(QStringLiteral("2021-01-03T18:00:00")) : QVariant(), eu);
            // Another device's till, also open. It has to stay that way in all three cases.
            openTill(db, "outro", "2021-01-01T09:00:00", "2021-01-01T09:00:00", QVariant(), QStringLiteral("outro"));
            // Closing "a" holds nine totals: kind 0 twice.
            for (int kind = 0; kind < 8; ++kind)
                db.execute(QStringLiteral("INSERT INTO fechamento_caixa_forma_pagamento (id_fechamento_caixa_forma_pagamento, "
                                          "data_hora_criado, id_fechamento_caixa, forma_pagamento, valor, id_dispositivo) "
                                          "VALUES (?, '2021-01-01T12:00:00', 'a', ?, 1, ?)"),
                           {QStringLiteral("f%1").arg(kind), kind, eu});
            // The later of the two totals of kind 0: 13:00 against the 12:00 of 'f0'.
            db.execute(QStringLiteral("INSERT INTO fechamento_caixa_forma_pagamento (id_fechamento_caixa_forma_pagamento, "
                                      "data_hora_criado, id_fechamento_caixa, forma_pagamento, valor, id_dispositivo) "
                                      "VALUES ('f0-novo', '2021-01-01T13:00:00', 'a', 0, 2, ?)"),
                       {eu});
            // A row in the old table of order errors, to be found again in the new one.
            db.execute(QStringLiteral("INSERT INTO order_error_ifood (id_order_error_ifood, id, json, error) VALUES ('e1', 'p1', '{}', 'x')"));
        });
        at(58, [&](SqlConnection &db) {
            // An open till gives a null value, whose text is empty; the comparisons with QString()
            // below rely on that.
            const auto fechamento = [&](const char *id) {
                return one(db, "SELECT data_fechamento FROM fechamento_caixa WHERE id_fechamento_caixa = ?",
                           {QString::fromLatin1(id)});
            };
            // "a" closes when "b" opened, on the 2nd at 08:00, and "b" when "c" opened, on the 3rd
            // at 08:00. Without a known device both stay open.
            EXPECT_EQ(fechamento("a").toString(), c.base ? QStringLiteral("2021-01-02T08:00:00") : QString());
            EXPECT_EQ(fechamento("b").toString(), c.base ? QStringLiteral("2021-01-03T08:00:00") : QString());
            EXPECT_TRUE(fechamento("outro").isNull());
            // Of the two totals of kind 0 the older one is marked deleted; kinds 1 to 7 occur once
            // and stay. With no deleted row group_concat gives null, which reads as empty text.
            EXPECT_EQ(one(db, "SELECT group_concat(id_fechamento_caixa_forma_pagamento) FROM "
                              "fechamento_caixa_forma_pagamento WHERE data_hora_deletado IS NOT NULL").toString(),
                      c.base ? QStringLiteral("f0") : QString());
            // Any till that the test did not insert must have been opened by the step.
            const auto novos = db.query(QStringLiteral("SELECT * FROM fechamento_caixa WHERE id_fechamento_caixa NOT IN "
                                                       "('a', 'b', 'c', 'outro')"));
            // A new till is due only if the device is known and its newest till is closed. If "c"
            // is still open, it remains the current one.
            ASSERT_EQ(novos.size(), c.base && c.lastClosed ? 1 : 0);
            if (!novos.isEmpty()) {
                // The new till starts at the very moment "c" was closed, so no time falls between
                // the two.
                EXPECT_EQ(novos[0].value("data_abertura").toString(), QStringLiteral("2021-01-03T18:00:00"));
                EXPECT_EQ(novos[0].value("data_hora_criado").toString(), QStringLiteral("2021-01-03T18:00:00"));
                EXPECT_EQ(novos[0].value("id_dispositivo").toString(), eu);
                EXPECT_TRUE(novos[0].value("data_fechamento").isNull());
            }
            // Joins two columns into one text: order 'p1' followed by integrator 1 reads 'p11'.
            // The row keeps its key 'e1'.
            EXPECT_EQ(one(db, "SELECT id_pedido || integrador FROM integracoes_pedido_error WHERE "
                              "id_integracoes_pedido_error = 'e1'").toString(), QStringLiteral("p11"));
            EXPECT_TRUE(columnsOf(db, "config_catalogo").contains("pedidos_menu_digital_habilitado"));
        });
    }
}

// Opening hours were stored without an offset. Step 54 appends the one of the machine it runs on,
// so the expected text is worked out here and not written down.
TEST_F(EarlyFileTest, StepFiftyFourAddsTheLocalOffsetToTheCatalogueHours) {
    at(53, [](SqlConnection &db) {
        db.execute(QStringLiteral("INSERT INTO config_catalogo (id_config_catalogo, cor_primaria, cor_secundaria) VALUES ('c', '#f', '#0')"));
        // One hour set and one null, to show that the offset is added only where there is a time.
        db.execute(QStringLiteral("INSERT INTO config_catalogo_horario_atendimento (id_config_catalogo_horario_atendimento, "
                                  "id_config_catalogo, dia_da_semana, inicio, fim) VALUES ('h1', 'c', 1, '08:00', NULL)"));
    });
    at(54, [](SqlConnection &db) {
        // Three hours behind UTC is -10800 seconds, which gives -3 and the text "-03:00", so 08:00
        // becomes "08:00-03:00". The sign is put in separately so that the padding applies to the
        // digits alone.
        const int horas = QDateTime::currentDateTime().offsetFromUtc() / 3600;
        const QString fuso = QStringLiteral("%1%2:00").arg(horas < 0 ? "-" : "").arg(std::abs(horas), 2, 10, QLatin1Char('0'));
        EXPECT_EQ(one(db, "SELECT inicio FROM config_catalogo_horario_atendimento").toString(), QStringLiteral("08:00") + fuso);
        EXPECT_TRUE(one(db, "SELECT fim FROM config_catalogo_horario_atendimento").isNull());
        // The setting continues under a new name, and the old column is gone. The company here is
        // in CE, where it was off.
        EXPECT_EQ(one(db, "SELECT obrigatorio_informar_bandeira_cartao FROM config_nfe").toInt(), 0);
        EXPECT_FALSE(columnsOf(db, "config_nfe").contains("is_pedir_bandeira_cartao"));
        EXPECT_EQ(one(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'pos_config'").toInt(), 0);
    });
}

// The settings move from config_negociacao to config_comprovantes. There has to be one row
// afterwards even if the old table was empty.
TEST_F(EarlyFileTest, StepSeventyOneCarriesTheSaleNumberingIntoTheReceiptSettings) {
    struct Case {
        bool oldRow;
        int numeracao;
        QVariant proximo;
    };
    // Without an old row numbering is off and no next number is set; with one, both values come
    // across, here 1 and 31.
    for (const Case &c : {Case{false, 0, QVariant()}, Case{true, 1, 31}}) {
        SCOPED_TRACE(c.oldRow);
        fresh();
        at(70, [&](SqlConnection &db) {
            if (c.oldRow)
                db.execute(QStringLiteral("UPDATE config_negociacao SET habilitado_numero_atendimento = 1, "
                                          "proximo_numero_atendimento = 31, imprimir_ticket = 1"));
            else
                db.execute(QStringLiteral("DELETE FROM config_negociacao"));
        });
        at(71, [&](SqlConnection &db) {
            // All columns are read at once, as the checks below cover both the carried values and
            // the defaults.
            const auto rows = db.query(QStringLiteral("SELECT * FROM config_comprovantes"));
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].value("habilitado_numero_atendimento").toInt(), c.numeracao);
            EXPECT_EQ(rows[0].value("proximo_numero_atendimento"), c.proximo);
            EXPECT_EQ(rows[0].value("habilitado_ticket").toInt(), 0);  // the old ticket flag is not carried
            // These receipts are switched on whether or not there was an old row.
            for (const char *flag : {"habilitado_cancelamento", "habilitado_nfce", "habilitado_pix", "habilitado_venda"})
                EXPECT_EQ(rows[0].value(QString::fromLatin1(flag)).toInt(), 1) << flag;
            EXPECT_EQ(one(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'config_negociacao'").toInt(), 0);
        });
    }
}

// Product codes that repeat are renumbered only while synchronisation is off. The missing queue
// entry for a note is added, and the notes' index is restored, in both cases.
TEST_F(EarlyFileTest, StepSeventyFourRenumbersRepeatedCodesAndQueuesMissingNotes) {
    for (bool sync : {false, true}) {
        SCOPED_TRACE(sync);
        fresh();
        at(73, [&](SqlConnection &db) {
            db.execute(QStringLiteral("UPDATE base_centralizada SET ativada = ?"), {sync ? 1 : 0});
            // Products 5, 6 and 7 now share code 10; the next line gives product 8 a code of its
            // own.
            db.execute(QStringLiteral("UPDATE produto SET codigo_produto = 10"));
            db.execute(QStringLiteral("UPDATE produto SET codigo_produto = 50 WHERE id_produto = ?"), {chave(8)});
            // A note key as it may come from the cloud: it must stay a value.
            db.execute(QStringLiteral("UPDATE nota_fiscal SET id_nota_fiscal = ?"), {QStringLiteral("n'); DROP TABLE venda; --")});
            // The sale gets the same key as the note, so the link between them holds.
            db.execute(QStringLiteral("UPDATE venda SET id_nota_fiscal = ?"), {QStringLiteral("n'); DROP TABLE venda; --")});
            // The queue holds the link between sale 15 and its note but not the note itself; the
            // step has to find the note through the sale.
            db.execute(QStringLiteral("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao) VALUES "
                                      "('vincular_venda_nota_fiscal', ?, 'insert')"),
                       {chave(15)});
            // A file without the notes' index still opens.
            db.execute(QStringLiteral("DROP INDEX nota_fiscal_numero_serie_ukey"));
        });
        at(74, [&](SqlConnection &db) {
            QStringList codes;
            for (const auto &r : db.query(QStringLiteral("SELECT codigo_produto FROM produto ORDER BY rowid")))
                codes << r.value("codigo_produto").toString();
            // Counting goes on after the highest code in use, which is 50, so the three that share
            // 10 become 51, 52 and 53 and the single 50 is kept. The deleted product 7 is
            // renumbered too. With synchronisation on, all four stay as they were.
            EXPECT_EQ(codes.join(',').toStdString(), sync ? "10,10,10,50" : "51,52,53,50");
            EXPECT_EQ(one(db, "SELECT id_entidade FROM sincronizacao WHERE nome_entidade = 'nota_fiscal'").toString(),
                      QStringLiteral("n'); DROP TABLE venda; --"));
            // The sales table is still there with its row, so the note's key was not run as part
            // of a statement.
            EXPECT_EQ(one(db, "SELECT COUNT(*) FROM venda").toInt(), 1);
            EXPECT_EQ(one(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'nota_fiscal_numero_serie_ukey'").toInt(), 1);
        });
    }
}

// writeVersion1 starts at version 1, so the files of these tests count as upgradable only while
// this holds.
TEST(UpgradeReach, TheStepsReachTheFirstRelease) { EXPECT_EQ(MigrationSteps::oldestUpgradable(), 1); }

namespace {

// Where a step declares a column unlike the table's owner (a key without NOT
// NULL, a default the owner leaves out, a type written INT or left out), the
// upgraded file keeps the step's declaration: the repositories write every
// value explicitly.
QStringList knownEarlyDifferences() {
    // Each entry gives the new file's column first and the upgraded one second, in the order in
    // which differences() is called below. The list is exact: a difference that disappears fails
    // the test just like a new one, so a step or a table that is changed here needs its entry
    // changed as well.
    QStringList out{
        "column differs: app_config.solicitar_cpf [INTEGER notnull=1 pk=0 default=1] vs [INTEGER notnull=1 pk=0 default=0]",
        "column differs: app_config_default_uf.data_hora_criado [TEXT notnull=0 pk=0 default=] vs [ notnull=0 pk=0 default=]",
        "column differs: app_config_default_uf.data_hora_deletado [TEXT notnull=0 pk=0 default=] vs [ notnull=0 pk=0 default=]",
        "column differs: app_config_default_uf.data_hora_ultima_alteracao [TEXT notnull=0 pk=0 default=] vs [ notnull=0 pk=0 default=]",
        "column differs: config_comprovantes.habilitado_impressao_logo [INTEGER notnull=1 pk=0 default=] vs [INTEGER notnull=1 pk=0 default=0]",
        "column differs: config_comprovantes.habilitado_pedido_atendimento [INTEGER notnull=1 pk=0 default=] vs [INTEGER notnull=1 pk=0 default=1]",
        "column differs: config_dispositivo.data_hora_criado [TEXT notnull=1 pk=0 default=] vs [TEXT notnull=0 pk=0 default=]",
        "column differs: config_pix.tipo_chave [INTEGER notnull=1 pk=0 default=] vs [INTEGER notnull=1 pk=0 default=0]",
        "column differs: config_ponto_impressao.impressao_habilitada [INTEGER notnull=1 pk=0 default=0] vs [INTEGER notnull=1 pk=0 default=1]",
        "column differs: nfe_web_service.modelo [TEXT notnull=1 pk=0 default=] vs [TEXT notnull=1 pk=0 default=65]",
        "column differs: nfe_web_service.transmissao_sincrona [INTEGER notnull=0 pk=0 default=] vs [INTEGER notnull=0 pk=0 default=1]",
        "column differs: operador.comissao_percentual [REAL notnull=1 pk=0 default=0] vs [REAL notnull=1 pk=0 default=0.0]",
        "column differs: venda.cancelada_pelo_usuario [INT notnull=0 pk=0 default=] vs [INTEGER notnull=0 pk=0 default=]",
        "column differs: venda_item.taxa_entrega_reais_operacao [REAL notnull=1 pk=0 default=] vs [REAL notnull=1 pk=0 default=0]",
    };
    // In these tables the device column was added without a type and with a default, while a new
    // file declares it TEXT and has no default.
    for (const char *table : {"fechamento_caixa", "fechamento_caixa_forma_pagamento", "nota_fiscal_inutilizacao",
                              "sangria", "suprimento"})
        out << QStringLiteral("column differs: %1.id_dispositivo [TEXT notnull=1 pk=0 default=] vs [ notnull=1 pk=0 "
                              "default=00000000-0000-0000-0000-000000000000]")
                   .arg(QLatin1String(table));
    // SQLite reports notnull=0 for a text primary key declared without NOT NULL, which is how
    // these keys came out of the steps.
    for (const char *key : {"cidade.id_cidade", "produto.id_produto", "recebimento_pagamento.id_recebimento_pagamento",
                            "venda.id_venda", "venda_item_complemento_item.id_venda_item_complemento_item"})
        out << QStringLiteral("column differs: %1 [TEXT notnull=1 pk=1 default=] vs [TEXT notnull=0 pk=1 default=]")
                   .arg(QLatin1String(key));
    out << QStringLiteral("column differs: sincronizacao.id_sincronizacao [INTEGER notnull=1 pk=1 default=] vs "
                          "[INTEGER notnull=0 pk=1 default=]");
    // The lists are compared as one joined text, so the entries, gathered here in groups, have to
    // be put in order first.
    out.sort();
    return out;
}

}  // namespace

// Unlike the tests above, this one lets the application's helper do the upgrade, from four
// starting versions up to the current one.
TEST_F(UpgradeTest, FirstReleaseFilesUpgradeToTheShapeOfANewFile) {
    for (int start : {1, 22, 46, 96}) {
        SCOPED_TRACE(start);
        // The helper may still hold the database, so it is closed before its file is removed and
        // written anew.
        SQFLiteHelper::closeDb();
        QFile::remove(SQFLiteHelper::getPath());
        {
            // The block closes this connection before the helper opens the same path.
            SqlConnection db(SQFLiteHelper::getPath());
            writeVersion1(db);
            seedVersion1(db);
            // A customer with the address in its own columns, as version 1 had it. The steps move
            // it to a table of addresses, which is checked below.
            db.execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome, logradouro, bairro, id_cidade) VALUES "
                                      "(4, 'Ana', 'Rua A', 'Centro', 3)"));
        }
        // A file meant to start at 1 is already there and needs no steps.
        if (start > 1) runSteps(SQFLiteHelper::getPath(), 1, start);
        // Applies to the starts 46 and 96; the files at 1 and 22 go without a catalogue row.
        if (start >= 25) {
            SqlConnection db(SQFLiteHelper::getPath());
            db.execute(QStringLiteral("INSERT INTO config_catalogo (id_config_catalogo, cor_primaria, cor_secundaria) "
                                      "VALUES ('cat', '#fff', '#000')"));
        }

        // Opening is what triggers the upgrade, and the version is read from the connection
        // afterwards to show that it ran to the end.
        auto db = SQFLiteHelper::getDb();
        EXPECT_EQ(db->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
        // Here `fresh` is the snapshot of a new file that comes with UpgradeTest, not the function
        // of EarlyFileTest.
        EXPECT_EQ(differences(fresh, snapshot(*db)).join(QLatin1Char('\n')).toStdString(),
                  knownEarlyDifferences().join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(rows(QStringLiteral("PRAGMA integrity_check")).value(0).first().toString(), QStringLiteral("ok"));
        const auto venda = rows(QStringLiteral("SELECT id_venda, codigo_venda FROM venda")).value(0);
        EXPECT_EQ(venda.value("id_venda").toString(), chave(15));
        EXPECT_EQ(venda.value("codigo_venda").toInt(), 15);
        // Customer 4 and city 3 are found under their converted keys, so the address was moved
        // with its references intact, whichever version it started from.
        const auto endereco = rows(QStringLiteral("SELECT * FROM cliente_endereco")).value(0);
        EXPECT_EQ(endereco.value("id_cliente").toString(), chave(4));
        EXPECT_EQ(endereco.value("logradouro").toString(), QStringLiteral("Rua A"));
        EXPECT_EQ(endereco.value("id_cidade").toString(), chave(3));
        // A company of CE asks for the CPF (the state sets a limit).
        EXPECT_EQ(rows(QStringLiteral("SELECT solicitar_cpf FROM app_config")).value(0).value("solicitar_cpf").toInt(), 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) AS n FROM app_config_default_uf")).value(0).value("n").toInt(), 27);
        // The log must name the version the file really had, so each start gives another text.
        EXPECT_TRUE(updateLog().contains(QStringLiteral("Versão antiga: %1\nVersão nova: %2").arg(start).arg(SQFLiteHelper::kDatabaseVersion)));
    }
}


// An error in the middle of the upgrade must leave the file byte for byte as it was and reach the
// caller as an exception.
TEST_F(UpgradeTest, AFailedKeyConversionLeavesTheFileAsItWas) {
    SQFLiteHelper::closeDb();
    QFile::remove(SQFLiteHelper::getPath());
    {
        SqlConnection db(SQFLiteHelper::getPath());
        writeVersion1(db);
        seedVersion1(db);
        // Without its "tmp_" the rebuilt table would name one column twice.
        db.execute(QStringLiteral("CREATE TABLE quebrada (id_quebrada INTEGER PRIMARY KEY, x TEXT, tmp_x TEXT)"));
    }
    // Stops at the last version with integer keys. The table above gives these steps no trouble,
    // so the failure comes only with the conversion that follows.
    runSteps(SQFLiteHelper::getPath(), 1, 22);
    // Read after the steps have closed the file and before the helper touches it.
    const QByteArray before = fileBytes();
    EXPECT_THROW(SQFLiteHelper::getDb(), DatabaseException);
    // Checked before the file is opened again below, so that nothing but the failed upgrade can
    // have changed it.
    EXPECT_EQ(fileBytes(), before);
    {
        SqlConnection raw(SQFLiteHelper::getPath());
        // The version and the key type together show that neither the stamp nor the converted
        // tables remained.
        EXPECT_EQ(raw.userVersion(), 22);
        EXPECT_EQ(one(raw, "SELECT type FROM pragma_table_info('venda') WHERE name = 'id_venda'").toString(),
                  QStringLiteral("INTEGER"));
    }
    const QString log = updateLog();
    // The log keeps the start of the attempt although the database was rolled back; the line for
    // the final commit must be missing.
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciando atualização do banco de dados da versão 22 para a versão %1").arg(SQFLiteHelper::kDatabaseVersion)));
    EXPECT_FALSE(log.contains(QStringLiteral("Commit final")));
}

// Step 96 sets the CPF question by state, and step 99 moves the authorised document from
// config_nfe to a table of its own. One run to 99 covers both.
TEST_F(EarlyFileTest, StepsNinetySixAndNinetyNineFollowTheCompanyAndTheNoteSettings) {
    struct Case {
        const char *uf;
        const char *autorizado;
        int solicitarCpf;
        int autorizacoes;
    };
    // CE has a limit and so asks for the CPF, SP does not. The second document is made of blanks
    // only and must count as none, so no authorisation is written.
    for (const Case &c : {Case{"CE", "12345678000190", 1, 1}, Case{"SP", "  ", 0, 0}}) {
        SCOPED_TRACE(c.uf);
        fresh(QString::fromLatin1(c.uf));
        at(95, [&](SqlConnection &db) {
            // Written at 95, while the old column still exists and before either step has run.
            db.execute(QStringLiteral("UPDATE config_nfe SET cnpj_cpf_autorizado_obter_xml = ?"), {QString::fromLatin1(c.autorizado)});
        });
        at(99, [&](SqlConnection &db) {
            EXPECT_EQ(one(db, "SELECT solicitar_cpf FROM app_config").toInt(), c.solicitarCpf);
            // One row for each of the 27 states, whichever state the company is in.
            EXPECT_EQ(one(db, "SELECT COUNT(*) FROM app_config_default_uf").toInt(), 27);
            EXPECT_EQ(one(db, "SELECT valor_limite_cpf FROM app_config_default_uf WHERE sigla_estado = 'CE'").toDouble(), 200.0);
            EXPECT_EQ(one(db, "SELECT COUNT(*) FROM autorizacao_obter_xml").toInt(), c.autorizacoes);
            // Read only when a row is expected; for SP the count of 0 above already says it all.
            if (c.autorizacoes) {
                EXPECT_EQ(one(db, "SELECT cpf_cnpj FROM autorizacao_obter_xml").toString(), QString::fromLatin1(c.autorizado));
            }
            EXPECT_FALSE(columnsOf(db, "config_nfe").contains("cnpj_cpf_autorizado_obter_xml"));
        });
    }
}
