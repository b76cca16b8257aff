/*
 * Takes a new database file back to the shape and version of an older one, opens it through
 * `SQFLiteHelper::getDb`, which runs the upgrade, and checks what comes out. Most tests follow one
 * path: `makeOld` rewrites the closed file, the first `getDb` or `rows` afterwards upgrades it,
 * and the result is compared with the fixture's `fresh` schema or with chosen rows. The shared
 * connection has to be closed before the file is rewritten, because an open one would go on
 * serving the database without an upgrade. Failing and refused upgrades are judged by the file's
 * bytes, which must not change.
 */
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/database/migration.h"
#include "tests/database/arquivo_anterior.h"
#include "tests/database_upgrade/upgrade_fixture.h"

#include <QFileInfo>

using namespace upgrade;

namespace {

// There is no ORDER BY, so which city of the state comes back is left open; the rows built from it
// need only an id that exists in the file.
const QString kCidadeCe = QStringLiteral("SELECT id_cidade FROM cidade WHERE sigla_estado = 'CE' LIMIT 1");

// Rows an older shop holds: a company in Fortaleza, a customer with an
// address and one without a city, two receivables sharing a payment form,
// a tax row and outdated CE web-service addresses.
void oldShopRows(SqlConnection &db, bool customerAddressesInline) {
    const QString cidade = db.query(kCidadeCe).value(0).value("id_cidade").toString();
    db.execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, cpf_cnpj, id_cidade) VALUES ('e1', '1', ?)"),
               {cidade});
    // The address columns exist on `cliente` only in the shape `downgradeTo102` leaves, so the
    // flag has to agree with the downgrade that ran before.
    if (customerAddressesInline) {
        db.execute(QStringLiteral("INSERT INTO cliente (id_cliente, data_hora_criado, nome, logradouro, numero, bairro, "
                                  "id_cidade, ponto_referencia) VALUES ('c1', '2020-01-01T10:00:00.000', 'Ana', "
                                  "'Rua A', '10', 'Centro', ?, 'praça')"),
                   {cidade});
        // c2 has a street but no `id_cidade`, the case in which the move to `cliente_endereco`
        // writes no address.
        db.execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome, logradouro) VALUES ('c2', 'Bia', 'Rua B')"));
    }
    // Both rows name vfp1 and are dated 2021. They break the later rule of one receivable per
    // payment form, so they show that the upgrade accepts older duplicates.
    for (const char *id : {"r1", "r2"})
        db.execute(QStringLiteral("INSERT INTO conta_pagar_receber (id_conta_pagar_receber, data_hora_criado, tipo_conta, "
                                  "id_venda_forma_pagamento, positiva_negativa, valor) VALUES (?, "
                                  "'2021-05-01T08:00:00.000', 0, 'vfp1', 1, 10)"),
                   {QString::fromLatin1(id)});
    // A single row makes the later count telling: 1 means the table was kept, 0 that the upgrade
    // replaced its contents.
    db.execute(QStringLiteral("INSERT INTO ncm_config (id_ncm_config, sigla_estado, codigo_ncm, excecao) "
                              "VALUES ('n1', 'CE', '22021000', '')"));
    // The marker value shows afterwards whether a step rewrote the state's rows or left them
    // alone.
    db.execute(QStringLiteral("UPDATE nfe_web_service SET endereco_nfe_autorizacao = 'https://antigo' WHERE uf = 'CE'"));
}

// One starting point for the upgrade. `downgrade` is a plain function pointer, so a lambda given
// for it cannot capture anything; that is why the one for 118 repeats its version number.
struct Case {
    int version;
    void (*downgrade)(SqlConnection &);
    bool customerAddressesInline;
};

}  // namespace

// Runs three ages of file through the whole upgrade. 118 and 116 lie on the near side of the
// web-service step and 102 on the far side, so both outcomes of each version-dependent check are
// met.
TEST_F(UpgradeTest, OlderFilesUpgradeToTheShapeOfANewFile) {
    // The reference rows come from the untouched new file. The fixed order by `ambiente` lets the
    // two lists be compared directly later on.
    const QList<QVariantMap> ceFresh = rows(QStringLiteral(
        "SELECT modelo, uf, ambiente, versao, endereco_qrcode, endereco_danfe, endereco_nfe_autorizacao, "
        "endereco_nfe_consulta, endereco_nfe_recepcao_evento, endereco_nfe_inutilizacao, proxy_api, "
        "endereco_nfe_ret_autorizacao, transmissao_sincrona, endereco_dfe_consulta, endereco_dfe_recepcao "
        "FROM nfe_web_service WHERE uf = 'CE' AND modelo = '65' ORDER BY ambiente"));
    ASSERT_EQ(ceFresh.size(), 2);
    // Closed before the bytes are read, so the image is of a file that no connection is still
    // writing.
    SQFLiteHelper::closeDb();
    const QByteArray newFile = fileBytes();

    for (const Case &c : {Case{118, [](SqlConnection &db) { downgradeTo(db, 118); }, false}, Case{116, &downgradeTo116, false},
                          Case{102, &downgradeTo102, true}}) {
        SCOPED_TRACE(c.version);
        // Ends the connection of the previous pass; otherwise the next `getDb` would not open the
        // restored file.
        SQFLiteHelper::closeDb();
        {
            // Each pass starts from the same image, not from the file the last pass upgraded and
            // filled. The block ends the life of `f`, which flushes and closes it before SQLite
            // opens the path.
            QFile f(SQFLiteHelper::getPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(newFile);
        }
        // The downgrade comes first because the rows are written for the old shape: with 102 the
        // inline address columns must be there before the customers are inserted.
        makeOld(c.version, [&](SqlConnection &db) {
            c.downgrade(db);
            oldShopRows(db, c.customerAddressesInline);
        });

        // This call does the upgrade; the checks below read its result.
        auto db = SQFLiteHelper::getDb();
        EXPECT_EQ(db->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
        // Joined text makes a failure show the differing lines. A file of 118 expects none, one of
        // 116 only the line of step 117, and one of 102 all three known lines.
        EXPECT_EQ(differences(fresh, snapshot(*db)).join(QLatin1Char('\n')).toStdString(),
                  knownDifferences(c.version).join(QLatin1Char('\n')).toStdString());
        // One row is expected whether the file already had its device settings or the upgrade had
        // to write them.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) AS n FROM config_dispositivo")).value(0).value("n").toInt(), 1);
        // Files below 103 reload the tax table from the new release's assets.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) AS n FROM ncm_config")).value(0).value("n").toInt(),
                  c.version < 103 ? 0 : 1);
        const auto ce = rows(QStringLiteral(
            "SELECT modelo, uf, ambiente, versao, endereco_qrcode, endereco_danfe, endereco_nfe_autorizacao, "
            "endereco_nfe_consulta, endereco_nfe_recepcao_evento, endereco_nfe_inutilizacao, proxy_api, "
            "endereco_nfe_ret_autorizacao, transmissao_sincrona, endereco_dfe_consulta, endereco_dfe_recepcao "
            "FROM nfe_web_service WHERE uf = 'CE' AND modelo = '65' ORDER BY ambiente"));
        // 116 itself takes the other branch, since a file stamped 116 does not run step 116 again.
        // Of the three cases only 102 gets the new addresses.
        if (c.version < 116) {
            EXPECT_EQ(ce, ceFresh);  // step 116 writes the state's rows as a new file has them
        } else {
            ASSERT_EQ(ce.size(), 2);
            for (const auto &row : ce) EXPECT_EQ(row.value("endereco_nfe_autorizacao").toString(), QStringLiteral("https://antigo"));
        }
        // `updateLog` joins the logs of the earlier passes too, so it is the old version number in
        // the text that ties the entry to this pass.
        EXPECT_TRUE(updateLog().contains(QStringLiteral("Versão antiga: %1\nVersão nova: %2").arg(c.version).arg(SQFLiteHelper::kDatabaseVersion)));
    }
}

// Follows the two customers of `oldShopRows` from inline columns to `cliente_endereco`: c1 gains
// one main address, c2 none.
TEST_F(UpgradeTest, CustomerAddressesMoveToTheirOwnTable) {
    makeOld(102, [](SqlConnection &db) {
        downgradeTo102(db);
        oldShopRows(db, true);
    });
    // The first `rows` after `makeOld` opens the file and so runs the upgrade.
    const auto enderecos = rows(QStringLiteral("SELECT * FROM cliente_endereco ORDER BY id_cliente"));
    ASSERT_EQ(enderecos.size(), 1) << "a customer without a city gets no address";
    const auto &e = enderecos.first();
    // The new address takes the customer's own id as its key, and further down the customer's
    // creation time, not the time of the upgrade.
    EXPECT_EQ(e.value("id_cliente_endereco").toString(), QStringLiteral("c1"));
    EXPECT_EQ(e.value("id_cliente").toString(), QStringLiteral("c1"));
    EXPECT_EQ(e.value("nome").toString(), QStringLiteral("Principal"));
    EXPECT_EQ(e.value("principal").toInt(), 1);
    EXPECT_EQ(e.value("logradouro").toString(), QStringLiteral("Rua A"));
    EXPECT_EQ(e.value("ponto_referencia").toString(), QStringLiteral("praça"));
    EXPECT_EQ(e.value("data_hora_criado").toString(), QStringLiteral("2020-01-01T10:00:00.000"));
    EXPECT_TRUE(e.value("data_hora_deletado").isNull());
    // c2 gets no address but must still be there with its name, so the move may not drop customers
    // it has nothing to write for.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) AS n FROM cliente")).value(0).value("n").toInt(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT nome FROM cliente WHERE id_cliente = 'c2'")).value(0).value("nome").toString(),
              QStringLiteral("Bia"));
}

TEST_F(UpgradeTest, ReceivablesMustLinkDistinctPaymentFormsOnlyFromTheUpgradeOn) {
    makeOld(102, [](SqlConnection &db) {
        downgradeTo102(db);
        oldShopRows(db, true);
    });
    auto db = SQFLiteHelper::getDb();
    // r1 and r2 share vfp1 and both survive, so the unique index does not cover rows from before
    // the upgrade.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) AS n FROM conta_pagar_receber")).value(0).value("n").toInt(), 2);
    // The year 2999 puts the new rows after whatever time the index's condition names, so they
    // fall under the rule that the 2021 rows escape.
    const QString insert = QStringLiteral(
        "INSERT INTO conta_pagar_receber (id_conta_pagar_receber, data_hora_criado, tipo_conta, "
        "id_venda_forma_pagamento, positiva_negativa, valor) VALUES (?, '2999-01-01T00:00:00.000', 0, 'vfp2', 1, 10)");
    // Foreign keys hold on the shared connection: the payment form is not there.
    db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // The first use of vfp2 is accepted, which shows that the refusal of r4 comes from the
    // repeated payment form and not from the statement itself.
    db->execute(insert, {QStringLiteral("r3")});
    EXPECT_THROW(db->execute(insert, {QStringLiteral("r4")}), DatabaseException);
    db->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// The file keeps its new shape and its settings row and is only stamped 116, so the steps above
// 116 meet a row that is already there. An unchanged id proves it was neither replaced nor
// doubled.
TEST_F(UpgradeTest, PerDeviceSettingsRowIsWrittenOnlyWhenMissing) {
    const QString before = rows(QStringLiteral("SELECT id_config_dispositivo FROM config_dispositivo")).value(0).value(
        "id_config_dispositivo").toString();
    SQFLiteHelper::closeDb();
    makeOld(116, [](SqlConnection &) {});
    const auto after = rows(QStringLiteral("SELECT id_config_dispositivo FROM config_dispositivo"));
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first().value("id_config_dispositivo").toString(), before);
}

TEST_F(UpgradeTest, FailureAtTheFinalCommitLeavesTheFileAsItWas) {
    // Without the table one of step 110's indexes belongs to, the final
    // commit fails after the log's "Commit final" entry.
    makeOld(102, [](SqlConnection &db) {
        downgradeTo102(db);
        oldShopRows(db, true);
        // Dropped last, since the downgrade and the rows before it work on the file while it still
        // has the table.
        dropTables(db, {"venda_item_transferencia"});
    });
    // Taken after `makeOld`, so the comparison covers the old shape, its rows and its version
    // stamp.
    const QByteArray before = fileBytes();
    EXPECT_THROW(SQFLiteHelper::getDb(), DatabaseException);
    EXPECT_EQ(fileBytes(), before);
    {
        // Opened directly, because `getDb` would start the upgrade again. The version and the
        // obsolete trigger show that neither the stamp nor the removal of old triggers outlived
        // the failure.
        SqlConnection raw(SQFLiteHelper::getPath());
        EXPECT_EQ(raw.userVersion(), 102);
        EXPECT_EQ(raw.query(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'gatilho_antigo'")).size(), 1);
    }
    const QString log = updateLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciando atualização do banco de dados da versão 102 para a versão %1").arg(SQFLiteHelper::kDatabaseVersion)));
    EXPECT_TRUE(log.contains(QStringLiteral("Commit final da atualização do banco de dados")));
    // A completed upgrade writes this entry, as the first test checks; after a failed one it must
    // be absent, although the start and final commit entries are there.
    EXPECT_FALSE(log.contains(QStringLiteral("Versão antiga")));
}

TEST_F(UpgradeTest, EveryOlderFileIsUpgradableAndANewerOneIsRefusedUntouched) {
    EXPECT_EQ(MigrationSteps::oldestUpgradable(), 1);
    // An empty builder leaves the current shape, so the version number, one above the supported
    // one, is the only ground for refusal.
    makeOld(SQFLiteHelper::kDatabaseVersion + 1, [](SqlConnection &) {});
    const QByteArray before = fileBytes();
    EXPECT_THROW(SQFLiteHelper::getDb(), DatabaseTooNewException);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(UpgradeTest, FileAlreadyHoldingAnIndexOfTheSaleTablesStillOpens) {
    // Stamped 109, the file still has step 110 and its indexes ahead of it. SQLite refuses a
    // second index of the same name, so the upgrade has to cope with the one created here.
    makeOld(109, [](SqlConnection &db) {
        downgradeTo(db, 109);
        db.execute(QStringLiteral("CREATE INDEX idx_venda_item_id_venda ON venda_item (id_venda)"));
    });
    EXPECT_EQ(SQFLiteHelper::getDb()->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE name = 'idx_venda_item_id_venda'"))
                  .value(0).value("n").toInt(), 1);
}

// A file of the previous build that lost tables of its own version (what a
// rescue of a damaged file could not bring back) opens at this version with
// them as a new file has them, whatever the steps above its version read.
TEST_F(UpgradeTest, AFileLackingTablesOfItsVersionOpensWithThem) {
    SQFLiteHelper::closeDb();
    const QByteArray newFile = fileBytes();
    // Each entry pairs the version a file claims with the tables it lost. They range from a single
    // table to a group, and from well below the current version to the current version itself.
    const QList<std::pair<int, QStringList>> cases{
        {arquivo_anterior::kVersao, {"cliente_endereco"}},
        {arquivo_anterior::kVersao, {"cliente_endereco", "cliente", "operador", "login", "permissoes_operadores"}},
        {arquivo_anterior::kVersao, {"operador", "venda", "venda_item"}},
        {116, {"cliente_endereco", "config_dispositivo"}},
        {110, {"cliente_endereco"}},
        // The last build at this very version kept no list of the rows a repair put back in part.
        {SQFLiteHelper::kDatabaseVersion, {"linha_refeita_conferencia"}},
    };
    for (const auto &[version, lost] : cases) {
        SCOPED_TRACE(QStringLiteral("%1 without %2").arg(version).arg(lost.join(", ")).toStdString());
        SQFLiteHelper::closeDb();
        {
            QFile f(SQFLiteHelper::getPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(newFile);
        }
        {
            SqlConnection db(SQFLiteHelper::getPath());
            // At the current version there is no older shape to go back to; the file only loses
            // its table.
            if (version < SQFLiteHelper::kDatabaseVersion) arquivo_anterior::comoArquivoAnterior(db, version);
            dropTables(db, lost);
        }
        // Declared outside the macro, which wraps its statement in a block of its own, so that the
        // checks below can use it.
        std::shared_ptr<Database> db;
        ASSERT_NO_THROW(db = SQFLiteHelper::getDb());
        EXPECT_EQ(db->connection().userVersion(), SQFLiteHelper::kDatabaseVersion);
        // The losses add nothing to the expected lines: a file of 110 may differ in the three
        // known declarations and in nothing else.
        EXPECT_EQ(differences(fresh, snapshot(*db)).join(QLatin1Char('\n')).toStdString(),
                  knownDifferences(version).join(QLatin1Char('\n')).toStdString());
    }
}

// The previous build's ledger added each adjustment as it came: a count from
// -60 to 10,350 kg left 10.349999999999994 ("10,3500 KG"). The upgrade gives
// the file the ledger of a new one, which keeps stock at its decimals, and
// rounds what the old one left; a clean stock, one of 4 decimals, one of 6 in
// a unit of an early release and an empty one stay as they were.
TEST_F(UpgradeTest, StockTheOldLedgerLeftWithBinaryNoiseReadsAsItsDecimals) {
    // `ajustes` are applied in the order given, and `depois` is the exact stock expected once the
    // file is upgraded.
    struct Produto {
        const char *id, *unidade;
        std::vector<double> ajustes;
        std::optional<double> depois;  // after the upgrade; none for no stock
    };
    // The values separate the possible roundings. 0.1235 in KG must keep its fourth decimal
    // although KG is displayed with three, and 0.123456 in ML6 would become 0.1235 if four
    // decimals were applied to it. novo has no adjustments and must stay without a stock, not
    // become 0.
    const Produto produtos[] = {
        {"queijo", "KG", {-60, 70.35}, 10.35},
        {"arroz", "UN", {2, 3}, 5},
        {"fermento", "KG", {0.1235}, 0.1235},
        {"essencia", "ML6", {0.1, 0.023456}, 0.123456},
        {"novo", "UN", {}, std::nullopt},
    };
    {
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("INSERT INTO prod_unidade (id_prod_unidade, descricao, numero_casas_decimais) "
                                   "VALUES ('ml6', 'ML6', 6)"));
        const QVariant grupo = rows(QStringLiteral("SELECT id_prod_grupo FROM prod_grupo LIMIT 1")).value(0).value("id_prod_grupo");
        const QVariant subgrupo = rows(QStringLiteral("SELECT id_prod_subgrupo FROM prod_subgrupo WHERE id_prod_grupo = ?"), {grupo})
                                      .value(0).value("id_prod_subgrupo");
        // Products are saved through the repository while the file is still new; their adjustments
        // wait until the old triggers are in place.
        for (const Produto &p : produtos) {
            ProdutoDto d = ProdutoDto::novo();
            d.fields.id = QString::fromLatin1(p.id);
            d.descricao = QString::fromLatin1(p.id);
            d.prodUnidade.fields.id =
                rows(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = ?"), {QString::fromLatin1(p.unidade)})
                    .value(0).value("id_prod_unidade").toString();
            d.prodGrupo.fields.id = grupo.toString();
            d.prodSubgrupo.fields.id = subgrupo.toString();
            d.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
            ProdutoRepositoryLocal().save(d);
        }
    }
    SQFLiteHelper::closeDb();
    makeOld(118, [&](SqlConnection &db) {
        // Brings back the old ledger first, so that its triggers do the summing of the inserts
        // below.
        downgradeTo(db, 118);
        int n = 0;
        for (const Produto &p : produtos)
            for (const double q : p.ajustes)
                db.execute(QStringLiteral("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, id_produto, qtd_ajuste) "
                                          "VALUES (?, ?, ?)"),
                           {QStringLiteral("a%1").arg(++n), QString::fromLatin1(p.id), q});
        // Checks the premise: without noise before the upgrade, the rounding would have nothing to
        // prove. A failed ASSERT leaves only this lambda, not the test.
        ASSERT_NE(db.query(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = 'queijo'")).value(0).value("qtd_estoque").toDouble(),
                  10.35) << "the old ledger's sum carries the noise";
    });

    auto db = SQFLiteHelper::getDb();
    EXPECT_EQ(differences(fresh, snapshot(*db)).join(QLatin1Char('\n')).toStdString(), "") << "the ledger's triggers as a new file's";
    const auto estoque = [&](const char *id) {
        const QVariant v = rows(QStringLiteral("SELECT qtd_estoque FROM produto WHERE id_produto = ?"), {QString::fromLatin1(id)})
                               .value(0).value("qtd_estoque");
        return v.isNull() ? std::nullopt : std::optional(v.toDouble());
    };
    // Compared without a tolerance on purpose: 10.349999999999994 must not pass for 10.35.
    for (const Produto &p : produtos) EXPECT_EQ(estoque(p.id), p.depois) << p.id;
    ProdutoRepositoryLocal produtosLidos;
    EXPECT_EQ(produtosLidos.getById(QStringLiteral("queijo"))->estoqueDisplay(), QStringLiteral("10,350 KG"));

    // The ledger now keeps each sum at its decimals.
    db->execute(QStringLiteral("INSERT INTO prod_ajuste_estoque (id_prod_ajuste_estoque, id_produto, qtd_ajuste) VALUES "
                               "('b1', 'queijo', 60), ('b2', 'essencia', 0.000001), ('b3', 'fermento', -0.0235)"));
    // 10.35 + 60 gives 70.35, 0.123456 + 0.000001 gives 0.123457 and 0.1235 - 0.0235 gives 0.1,
    // each matched exactly, so new sums are rounded as they are made.
    EXPECT_EQ(estoque("queijo"), 70.35);
    EXPECT_EQ(estoque("essencia"), 0.123457);
    EXPECT_EQ(estoque("fermento"), 0.1);
    EXPECT_EQ(produtosLidos.getById(QStringLiteral("queijo"))->estoqueDisplay(), QStringLiteral("70,350 KG"));
}
