// Finishing a stock entry on a real database file: the ledger rows, the
// replaced version, the supplier built from the invoice, the new costs.
#include "tests/api/fake_http_server.h"
#include "tests/estoque/finalizacao_fixture.h"
#include "libs/sondril/src/coleta_dados.h"
#include "platform/os/installation_settings.h"
#include "app/modules/estoque/submodules/entrada/factories/entrada_factory.h"

#include <limits>

namespace {

using Finalizacao = FinalizacaoFixture;

// One table drives these rows, and each row starts on a freshly built fixture. A row therefore
// creates its own products, suppliers and invoices, and the counts it checks start from nothing.
TEST_F(Finalizacao, CasesOnARealFile) {
    struct Caso {
        const char *nome;
        // The fixture comes in as an argument because the rows capture nothing. Whatever a row
        // needs has to be made inside its body, since the loop rebuilds the fixture after the
        // table exists.
        std::function<void(Finalizacao &)> rodar;
    };
    const Caso casos[] = {
        {"a first entry of one product as 5 and 3 writes +5 and +3",
         [](Finalizacao &t) {
             const auto arroz = t.salvar(QStringLiteral("Arroz"));
             const auto b = t.service_->finalizar(
                 {}, entrada(t.fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181")),
                             {item(arroz, 5, 2), item(arroz, 3, 2)}));
             const QString id = *b.entrada.fields.id;
             // The comparison is ordered and by line: two items of one product stay two ledger
             // rows, 5 then 3, and are not merged into a single 8.
             EXPECT_EQ(t.razao(), (std::vector<std::pair<double, QString>>{{5, id}, {3, id}}));
             EXPECT_EQ(t.estoque(arroz), 8);
             // No replaced version is reported on a first finish; the next row shows the same
             // field holding the old key after an edit.
             EXPECT_FALSE(b.idEntradaOld);
             EXPECT_EQ(t.entradas_.getById(id)->itens.size(), 2u);
         }},
        {"finished again with 5 changed to 4: the old version goes, -5 under its key, then +4",
         [](Finalizacao &t) {
             const auto arroz = t.salvar(QStringLiteral("Arroz"));
             const auto primeira = t.service_->finalizar(
                 {}, entrada(t.fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181")), {item(arroz, 5, 2)}));
             const QString velha = *primeira.entrada.fields.id;
             // The reopened entry still carries the key of the stored version. Handing it back to
             // the same method is what turns the second call into an edit.
             EntradaDto reaberta = *t.entradas_.getById(velha);
             reaberta.itens[0].quantidade = 4;
             const auto segunda = t.service_->finalizar({}, reaberta);
             const QString nova = *segunda.entrada.fields.id;
             EXPECT_NE(nova, velha);
             EXPECT_EQ(segunda.idEntradaOld, velha);
             // Earlier ledger rows are never altered. The old +5 stays, a -5 under the same key
             // cancels it, and the new version adds its own +4, so the stock is 5 - 5 + 4 = 4.
             EXPECT_EQ(t.razao(), (std::vector<std::pair<double, QString>>{{5, velha}, {-5, velha}, {4, nova}}));
             EXPECT_EQ(t.estoque(arroz), 4);
             // Without the second argument the repository hides a deleted entry; passing true
             // reads it with its deletion time.
             EXPECT_FALSE(t.entradas_.getById(velha));
             EXPECT_TRUE(t.entradas_.getById(velha, true)->fields.dataHoraDeletado);
             // The old item is marked deleted together with its entry, so only the item of the new
             // version counts as live.
             EXPECT_EQ(t.linhas("entrada_item", "data_hora_deletado IS NULL"), 1);
             EXPECT_EQ(t.entradas_.getById(nova)->itens.at(0).quantidade, 4);
         }},
        {"deleting an entry of +5 and +2 writes -5 and -2",
         [](Finalizacao &t) {
             const auto arroz = t.salvar(QStringLiteral("Arroz"));
             const auto feijao = t.salvar(QStringLiteral("Feijão"));
             const auto b = t.service_->finalizar(
                 {}, entrada(t.fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181")),
                             {item(arroz, 5, 2), item(feijao, 2, 3)}));
             const QString id = *b.entrada.fields.id;
             EntradaDto sai = *t.manual_->getById(id);
             t.manual_->deleteEntrada(sai);
             // The reversals follow both originals and keep their order. Each product closes at
             // zero by itself: 5 - 5 and 2 - 2.
             EXPECT_EQ(t.razao(), (std::vector<std::pair<double, QString>>{{5, id}, {2, id}, {-5, id}, {-2, id}}));
             EXPECT_EQ(t.estoque(arroz), 0);
             EXPECT_EQ(t.estoque(feijao), 0);
             // Reversal rows need a key of their own just like the first ones, so no ledger row
             // may be left without one.
             EXPECT_EQ(t.linhas("prod_ajuste_estoque", "id_prod_ajuste_estoque IS NULL"), 0);
             EXPECT_EQ(t.linhas("entrada", "data_hora_deletado IS NULL"), 0);
             EXPECT_EQ(t.linhas("entrada_item", "data_hora_deletado IS NULL"), 0);
             EXPECT_TRUE(t.manual_->getById(id)) << "a deleted entry is still read by its key";
         }},
        {"an invoice of an unregistered issuer builds its supplier; a second one finds it",
         [](Finalizacao &t) {
             const auto arroz = t.salvar(QStringLiteral("Arroz"));
             const auto n1 = t.notaSalva(QStringLiteral("35240411222333000181550010000987651102030400"));
             // No supplier is passed here. The finish takes the issuer from the invoice, looks it
             // up by its document number and registers it when nothing is found.
             const auto b = t.service_->finalizar({}, entradaDaNota(n1, {item(arroz, 2, 5)}));
             EXPECT_EQ(t.linhas("fornecedor"), 1);
             const auto f = FornecedorRepositoryLocal().getByCpfCnpj(QStringLiteral("11222333000181"));
             // ASSERT leaves the lambda before an empty optional is dereferenced. It ends this row
             // only; the loop still runs the rows after it.
             ASSERT_TRUE(f);
             EXPECT_EQ(f->nomeFantasia, QStringLiteral("DISTRIBEX"));
             EXPECT_EQ(f->razaoSocial, QStringLiteral("DISTRIBUIDORA DE BEBIDAS EXEMPLO LTDA"));
             EXPECT_EQ(f->inscricaoEstadual, QStringLiteral("123456789012"));
             EXPECT_EQ(f->fone, QStringLiteral("1133334444"));
             ASSERT_TRUE(f->endereco && f->endereco->cidade);
             EXPECT_EQ(f->endereco->cidade->codigoCidade, 3550308);
             EXPECT_EQ(f->endereco->logradouro, QStringLiteral("AV PAULISTA"));
             EXPECT_EQ(t.scalar("SELECT id_fornecedor FROM entrada WHERE id_entrada = ?", {*b.entrada.fields.id}).toString(),
                       *f->fields.id);
             // A completed finish leaves 3 on the invoice, while the refused finish further down
             // must still read 2.
             EXPECT_EQ(t.scalar("SELECT situacao FROM nota_fiscal_compra WHERE id_nota_fiscal_compra = ?", {*n1.fields.id}).toInt(),
                       3);
             // Same issuer, next invoice number: 98766 instead of 98765. The supplier count must
             // stay at 1, and the stock grows from 2 to 3.
             const auto n2 = t.notaSalva(QStringLiteral("35240411222333000181550010000987661102030401"));
             const auto c = t.service_->finalizar({}, entradaDaNota(n2, {item(arroz, 1, 5)}));
             EXPECT_EQ(t.linhas("fornecedor"), 1);
             EXPECT_EQ(c.entrada.fornecedor->fields.id, f->fields.id);
             EXPECT_EQ(t.estoque(arroz), 3);
         }},
        {"an issuer with a CPF, no trade name and a city code that is not a number",
         [](Finalizacao &t) {
             const auto arroz = t.salvar(QStringLiteral("Arroz"));
             const auto n = t.notaSalva(QStringLiteral("35240411222333000181550010000987651102030400"), [](QString &x) {
                 // The search text runs on into the following name tag, line break and indentation
                 // included, so only a CNPJ directly followed by a name is swapped. If the
                 // sample's spacing changes, the replace matches nothing, raises no error, and the
                 // row stops testing a CPF.
                 x.replace(QStringLiteral("<CNPJ>11222333000181</CNPJ>\n      <xNome>"), QStringLiteral("<CPF>12345678909</CPF>\n      <xNome>"));
                 x.remove(QStringLiteral("<xFant>DISTRIBEX</xFant>"));
                 // Tied to the tag after it for the same reason: other uses of the city code in
                 // the sample keep their value.
                 x.replace(QStringLiteral("<cMun>3550308</cMun>\n        <xMun>"), QStringLiteral("<cMun>35A</cMun>\n        <xMun>"));
             });
             const auto b = t.service_->finalizar({}, entradaDaNota(n, {item(arroz, 1, 5)}));
             EXPECT_EQ(b.fornecedor->cpfCnpj, QStringLiteral("12345678909"));
             // With the trade name removed, the legal name fills its place rather than leaving it
             // blank.
             EXPECT_EQ(b.fornecedor->nomeFantasia, QStringLiteral("DISTRIBUIDORA DE BEBIDAS EXEMPLO LTDA"));
             ASSERT_TRUE(b.fornecedor->endereco);
             // The code 35A cannot be read as a number, so the address is built without a city and
             // the finish still goes through; the column is stored as NULL.
             EXPECT_FALSE(b.fornecedor->endereco->cidade);
             EXPECT_EQ(t.linhas("fornecedor", "cpf_cnpj = '12345678909' AND id_cidade IS NULL"), 1);
         }},
        {"costs 10.006 and 19.994 stored 10.01 and 19.99, margin 33.3333 kept",
         [](Finalizacao &t) {
             const auto arroz = t.salvar(QStringLiteral("Arroz"));
             const auto b = t.service_->finalizar(
                 {custo(arroz, 10.006, 19.994, 33.3333)},
                 entrada(t.fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181")), {item(arroz, 1, 10.006)}));
             const auto r = t.db_->query(QStringLiteral("SELECT preco_custo, preco_venda, margem FROM produto WHERE id_produto = ?"),
                                         {*arroz.fields.id});
             // EXPECT_EQ on doubles is exact, so a value that is merely close to 10.01 fails.
             EXPECT_EQ(r.first().value(QStringLiteral("preco_custo")).toDouble(), 10.01);
             EXPECT_EQ(r.first().value(QStringLiteral("preco_venda")).toDouble(), 19.99);
             EXPECT_EQ(r.first().value(QStringLiteral("margem")).toDouble(), 33.3333);
             // The result handed back carries the rounded cost, not the 10.006 that went in, so
             // the caller sees what was stored.
             EXPECT_EQ(b.produtosGerenciaCusto.at(0).precoCusto, 10.01);
         }},
        {"an item of quantity 0 changes nothing",
         [](Finalizacao &t) {
             const auto arroz = t.salvar(QStringLiteral("Arroz"));
             const auto n = t.notaSalva(QStringLiteral("35240411222333000181550010000987651102030400"));
             const QString mensagem = falha([&] {
                 // The valid item comes first, and a new cost and an unregistered issuer go with
                 // it. Anything written before the zero quantity is refused would show up in one
                 // of the checks below.
                 t.service_->finalizar({custo(arroz, 50, 90, 80)}, entradaDaNota(n, {item(arroz, 2, 5), item(arroz, 0, 5)}));
             });
             EXPECT_EQ(mensagem, QStringLiteral("A quantidade do produto \"Arroz\" deve ser maior que zero."));
             EXPECT_EQ(t.scalar("SELECT situacao FROM nota_fiscal_compra").toInt(), 2);
             // The product was saved without a cost, so 0 means that the 50 sent along was not
             // kept.
             EXPECT_EQ(t.scalar("SELECT preco_custo FROM produto WHERE id_produto = ?", {*arroz.fields.id}).toDouble(), 0);
             EXPECT_EQ(t.linhas("entrada"), 0);
             EXPECT_EQ(t.linhas("entrada_item"), 0);
             EXPECT_EQ(t.linhas("fornecedor"), 0);
             EXPECT_TRUE(t.razao().empty());
             EXPECT_EQ(t.estoque(arroz), 0);
         }},
        {"neither a supplier nor an invoice",
         [](Finalizacao &t) {
             const auto arroz = t.salvar(QStringLiteral("Arroz"));
             EXPECT_EQ(falha([&] { t.service_->finalizar({}, entrada(std::nullopt, {item(arroz, 1, 1)})); }),
                       QStringLiteral("Fornecedor não informado."));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // GoogleTest has already run SetUp before the body, so the teardown must come first. After
        // the last row the fixture is left set up for the framework's own TearDown.
        TearDown();
        SetUp();
        c.rodar(*this);
    }
}

// A caller that still holds a version the edit replaced (an old copy, or
// the deleted row getById answers) may neither finish nor delete it again.
TEST_F(Finalizacao, AVersionAlreadyReplacedIsNeitherFinishedNorDeletedAgain) {
    const auto arroz = salvar(QStringLiteral("Arroz"));
    const auto primeira =
        service_->finalizar({}, entrada(fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181")), {item(arroz, 5, 2)}));
    const QString velha = *primeira.entrada.fields.id;
    // Taken before the edit, so it keeps the key of the version about to be replaced.
    const EntradaDto copiaAntiga = *entradas_.getById(velha);
    EXPECT_EQ(estoque(arroz), 5);
    EntradaDto editada = copiaAntiga;
    editada.itens[0].quantidade = 4;
    const QString nova = *service_->finalizar({}, editada).entrada.fields.id;
    EXPECT_EQ(estoque(arroz), 4);
    // Taken after the valid edit, when the ledger reads 5, -5, 4. Each refused attempt must leave
    // exactly these rows.
    const auto razaoAntes = razao();

    const QString alterada = QStringLiteral("Esta entrada foi alterada em outra tela. Abra-a novamente.");
    const struct {
        const char *nome;
        std::function<void()> tentar;
    } casos[] = {
        {"finishing the old copy", [&] { service_->finalizar({custo(arroz, 9, 12, 33)}, copiaAntiga); }},
        {"finishing the deleted row read by its key", [&] { service_->finalizar({}, *manual_->getById(velha)); }},
        {"deleting the old copy", [&] {
             // deleteEntrada sets the deletion time on its argument, so it gets a copy and the
             // shared one stays const.
             EntradaDto e = copiaAntiga;
             manual_->deleteEntrada(e);
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(falha(c.tentar), alterada);
        EXPECT_EQ(razao(), razaoAntes);
        // Reversing the old version a second time would take the stock from 4 to -1.
        EXPECT_EQ(estoque(arroz), 4);
        EXPECT_EQ(linhas("entrada", "data_hora_deletado IS NULL"), 1);
        EXPECT_TRUE(entradas_.getById(nova));
        EXPECT_EQ(scalar("SELECT preco_custo FROM produto WHERE id_produto = ?", {*arroz.fields.id}).toDouble(), 0);
    }
}

// The numbers of a manual item are judged when it is added: with the
// product's decimals applied, and never as an English error of the rounding.
TEST_F(Finalizacao, AManualItemsNumbersAreJudgedWhenItIsAdded) {
    ProdutoDto quilo = salvar(QStringLiteral("Queijo"));
    // The unit is changed on this object after the save, not in the database. The decimals that
    // count are those of the product passed to adicionarItemEntrada.
    quilo.prodUnidade.descricao = QStringLiteral("KG");
    quilo.prodUnidade.numeroCasasDecimais = 3;
    ProdutoDto unidade = salvar(QStringLiteral("Arroz"));
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *nome;
        const ProdutoDto &produto;
        double custo, quantidade;
        // Null means that the item must be accepted.
        const char *mensagem;
        // The quantity after rounding to the unit's decimals. Rounding comes before the test for
        // zero: with three decimals 0.0001 becomes 0 and is refused, while 0.0005 becomes 0.001
        // and is kept.
        double guardada;
    } casos[] = {
        {"0.0001 KG rounds to zero", quilo, 10, 0.0001, "Quantidade deve ser maior que zero: este produto usa 3 casas decimais.", 0},
        {"0.4 UN rounds to zero", unidade, 10, 0.4, "Quantidade deve ser maior que zero: este produto não usa casas decimais.", 0},
        {"0.0005 KG rounds up", quilo, 10, 0.0005, nullptr, 0.001},
        {"an infinite cost", quilo, inf, 1, "Preço de custo inválido. O valor máximo é 999.999.999.999.", 0},
        {"a cost that is no number", quilo, nan, 1, "Preço de custo inválido. O valor máximo é 999.999.999.999.", 0},
        {"a cost above the field's maximum", quilo, 1e12, 1, "Preço de custo inválido. O valor máximo é 999.999.999.999.", 0},
        {"an infinite quantity", quilo, 10, inf, "Quantidade inválida. O valor máximo é 999.999.999.999.", 0},
        {"zero cost and zero quantity", quilo, 0, 0, "Preço de custo deve ser maior que zero.", 0},
        {"the largest values", unidade, 999999999999, 999999999999, nullptr, 999999999999},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new store for each row, so the item count speaks of this attempt alone.
        auto e = EntradaFactory::newStore(EnumTipoEntrada::manual);
        // falha gives back the message of the refusal, or an empty string when nothing was
        // refused. When both numbers are bad, as with zero and zero, the cost is the one reported.
        const QString erro = falha([&] { manual_->adicionarItemEntrada(*e, c.custo, c.produto, c.quantidade); });
        if (!c.mensagem) {
            EXPECT_EQ(erro, QString());
            ASSERT_EQ(e->itens.value().size(), 1);
            EXPECT_EQ(e->itens.value()[0]->quantidade.value(), c.guardada);
            continue;
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(e->itens.value().isEmpty());
    }
}

TEST_F(Finalizacao, ADeletedEntryWithoutAdjustmentsWritesNothingElse) {
    const auto arroz = salvar(QStringLiteral("Arroz"));
    EntradaDto e = entrada(fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181")), {item(arroz, 1, 1)});
    // Saved straight through the repository instead of finished, so the entry has an item but no
    // ledger rows. The deletion reverses what the ledger holds, so the item of quantity 1 must not
    // produce a -1.
    db_->transaction([&](Transaction &txn) { entradas_.saveInTransaction(e, txn); });
    manual_->deleteEntrada(e);
    EXPECT_TRUE(e.fields.dataHoraDeletado);
    EXPECT_EQ(linhas("entrada", "data_hora_deletado IS NOT NULL"), 1);
    EXPECT_TRUE(razao().empty());
}

TEST_F(Finalizacao, OnlyTheFirstFinalisationSendsItsUsageEvent) {
    FakeHttpServer analytics;
    analytics.Post("/Main/Inserir", [](const httplib::Request &, httplib::Response &res) { res.status = 200; });
    analytics.start();
    // The address is read once the server has started, and must be in place before the first
    // finish sends anything.
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", analytics.base());
    os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", QString(64, 'f'));
    sondril::TestFlag::overrideForTesting(false);

    const auto arroz = salvar(QStringLiteral("Arroz"));
    // Two costs and two item lines of the same product, to show what the event counts: lines, 2,
    // not the 6 units or the single product. The mean margin is (50 + 10) / 2 = 30.
    const auto b = service_->finalizar({custo(arroz, 2, 3, 50), custo(arroz, 2, 2.2, 10)},
                                       entrada(fornecedor(QStringLiteral("Alfa"), QStringLiteral("11222333000181")),
                                               {item(arroz, 5, 2), item(arroz, 1, 2)}));
    EntradaDto reaberta = *entradas_.getById(b.entrada.fields.id);
    service_->finalizar({}, reaberta);
    sondril::Api::waitForPendingForTesting();
    // Asking for two requests gives an unwanted second event up to 500 ms to arrive; returning
    // after the first would miss it.
    const auto pedidos = analytics.waitFor(2, std::chrono::milliseconds(500));
    ASSERT_EQ(pedidos.size(), 1u);
    const auto corpo = nlohmann::ordered_json::parse(pedidos[0].body);
    EXPECT_EQ(corpo["evento"], "Entrada");
    EXPECT_EQ(corpo["detalhe"]["quantidadeItens"], 2);
    EXPECT_EQ(corpo["detalhe"]["itensCadastrado"], 2);
    EXPECT_EQ(corpo["detalhe"]["itensSemCodigoBarras"], 2);
    EXPECT_EQ(corpo["detalhe"]["mediaMargem"], 30.0);
    EXPECT_EQ(corpo["detalhe"]["tipoEntrada"], "Manual");
    EXPECT_EQ(corpo["detalhe"]["idEntrada"], b.entrada.fields.id->toStdString());
    // The key must be sent with a null value, not left out: corpo is const, and reading an absent
    // key through it is not allowed.
    EXPECT_TRUE(corpo["detalhe"]["idNotaFiscal"].is_null());
    // The flag and the address are set through static calls and would outlast this test, so both
    // are put back for the ones that follow.
    sondril::TestFlag::overrideForTesting(std::nullopt);
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", QString());
}

// The search at Enter over the products read when the form opened, and the
// ones registered during the entry.
TEST_F(Finalizacao, ManualEntrySearchOverTheLoadedProducts) {
    salvar(QStringLiteral("Feijão Carioca"), {QStringLiteral("7891000100103")});
    salvar(QStringLiteral("Feijão Preto 1kg"));
    // Its description holds the barcode of the first product, which lets the first case show that
    // a barcode match is preferred.
    salvar(QStringLiteral("Arroz 7891000100103"));
    manual_->carregarProdutos();
    // Joins the loaded list in memory only. It is never saved, which is why the reload at the end
    // loses it.
    manual_->adicionarNovoProduto(comCodigos(produto(QStringLiteral("Café Especial")), {QStringLiteral("7890000000017")}));
    salvar(QStringLiteral("Feijão Branco"));  // stored after the load: not searched until the next one

    // Case and accents are ignored, words may come in any order with extra spaces between them,
    // and an empty text finds nothing instead of everything.
    const struct {
        const char *texto;
        QStringList descricoes;
    } casos[] = {
        {"7891000100103", {"Feijão Carioca"}},  // one barcode match wins over a description that holds it
        {"FEIJAO", {"Feijão Carioca", "Feijão Preto 1kg"}},
        {"1kg  preto", {"Feijão Preto 1kg"}},
        {"cafe", {"Café Especial"}},
        {"7890000000017", {"Café Especial"}},
        {"soja", {}},
        {"", {}},
    };
    for (const auto &c : casos) {
        QStringList achados;
        for (const auto &p : manual_->getProdutosByText(QString::fromUtf8(c.texto))) achados << p->descricao;
        EXPECT_EQ(achados, c.descricoes) << c.texto;
    }
    manual_->carregarProdutos();
    // Three now, because the reload brings in Feijão Branco beside the two found before.
    EXPECT_EQ(manual_->getProdutosByText(QStringLiteral("feijao")).size(), 3u);
    EXPECT_TRUE(manual_->getProdutosByText(QStringLiteral("cafe")).empty()) << "a reload reads the register again";
}

}  // namespace
