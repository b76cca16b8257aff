// Saving and finishing stock counts on a real database file: the adjustments
// written, the count stored, and the cloud asked first and alone.
#include "tests/balanco_estoque/balanco_fixture.h"

#include "app/modules/estoque/submodules/balanco_estoque/stores/balanco_estoque_store.h"
#include "app/modules/produto/repositories/prod_unidade_repository_local.h"

namespace {

using Finalizacao = BalancoFixture;
using S = EnumStatusBalancoEstoque;
using Ajustes = std::vector<std::pair<QString, double>>;

// Each case gets a fresh database, because several of them count the rows of whole tables. The
// rule behind the numbers: the live lines of a product are summed, the stock at the time of
// finishing is subtracted, and the difference is written as one adjustment per product.
TEST_F(Finalizacao, FinishingCases) {
    struct Caso {
        const char *nome;
        std::function<void(Finalizacao &)> rodar;
    };
    const Caso casos[] = {
        {"A counted 3 and 2 with 4 in stock, B counted 0 with 7: +1 and -7",
         [](Finalizacao &t) {
             const auto a = t.comEstoque(QStringLiteral("A"), 4), b = t.comEstoque(QStringLiteral("B"), 7);
             const auto m = t.marca();
             // The lines of A are not next to each other, yet they are added up first: 3 + 2 - 4 =
             // 1. Adjusting line by line would give -1 and -2. B was counted as 0, which is a real
             // count and removes all 7.
             const auto salvo = t.service_->saveOrUpdate(balanco({item(a, 3), item(b, 0), item(a, 2)}, S::finalizado));
             EXPECT_EQ(t.ajustesGravados(m), (Ajustes{{"A", 1}, {"B", -7}}));
             EXPECT_EQ(t.estoque(a), 5);
             EXPECT_EQ(t.estoque(b), 0);
             EXPECT_EQ(t.scalar("SELECT status FROM balanco_estoque WHERE id_balanco_estoque = ?", {*salvo.fields.id}), 1);
             // The lines are stored as they were entered; just the adjustments are merged by
             // product.
             EXPECT_EQ(t.linhas("balanco_estoque_item"), 3);
         }},
        {"two of A sold between counting and finishing: A still ends at its counted 5",
         [](Finalizacao &t) {
             const auto a = t.comEstoque(QStringLiteral("A"), 4);
             // Saved as pending with 4 in stock, so the line carries 4 as its previous stock.
             auto pendente = t.service_->saveOrUpdate(balanco({item(a, 3), item(a, 2)}));
             auto venda = t.ajuste(a, -2);
             t.ajustes_.save(venda);
             // Marked after the sale, so that the sale's own row isn't among those compared.
             const auto m = t.marca();
             pendente.status = S::finalizado;
             t.service_->saveOrUpdate(pendente);
             // The sale left 2 in stock, so 5 - 2 = 3. Using the 4 remembered by the line would
             // write 1 and end at 3 instead of 5.
             EXPECT_EQ(t.ajustesGravados(m), (Ajustes{{"A", 3}}));
             EXPECT_EQ(t.estoque(a), 5);
             EXPECT_EQ(t.linhas("balanco_estoque"), 1) << "the pending row became the finished one";
         }},
        {"at 2 decimals 1.125 against 1 writes +0.13, 0.875 writes -0.13; equal writes 0",
         [](Finalizacao &t) {
             ProdUnidadeDto kg;
             kg.descricao = QStringLiteral("K2");
             kg.numeroCasasDecimais = 2;
             ProdUnidadeRepositoryLocal().save(kg);
             // Gives each product a stock of 1 through the ledger and sets the same value on the
             // returned copy, because item() takes the previous stock from there.
             auto emKg = [&](const QString &nome) {
                 ProdutoDto p = t.produto(nome);
                 p.prodUnidade = kg;
                 t.repo_.save(p);
                 auto a = t.ajuste(p, 1);
                 t.ajustes_.save(a);
                 p.qtdEstoque = 1;
                 return p;
             };
             const auto x = emKg(QStringLiteral("X")), y = emKg(QStringLiteral("Y")), z = emKg(QStringLiteral("Z"));
             const auto m = t.marca();
             // For X, 1 + 0.125 - 1 = 0.125; for Y, 0.875 - 1 = -0.125. These values are exact in
             // binary, so both are true halves at two decimals, and they must round away from zero
             // on either side. Z has no difference but still gets its row with 0.
             t.service_->saveOrUpdate(balanco({item(x, 1), item(x, 0.125), item(y, 0.875), item(z, 1)}, S::finalizado));
             EXPECT_EQ(t.ajustesGravados(m), (Ajustes{{"X", 0.13}, {"Y", -0.13}, {"Z", 0}}));
         }},
        {"a KG product at -60 counted at 10,350 in three lines: stock exactly 10.35, 3 decimals, and 60 more is 70.35",
         [](Finalizacao &t) {
             ProdutoDto p = t.comEstoque(QStringLiteral("Queijo"), -60);
             t.db_->execute(QStringLiteral("UPDATE produto SET id_prod_unidade = (SELECT id_prod_unidade FROM prod_unidade "
                                           "WHERE descricao = 'KG') WHERE id_produto = ?"),
                            {*p.fields.id});
             // The unit was changed directly in the table, so the product is read again for the
             // lines to carry it.
             p = *t.repo_.getById(p.fields.id);
             const auto m = t.marca();
             const auto salvo = t.service_->saveOrUpdate(balanco({item(p, 10), item(p, 0.1), item(p, 0.25)}, S::finalizado));
             // 10 + 0.1 + 0.25 = 10.35, and 10.35 - (-60) = 70.35.
             EXPECT_EQ(t.ajustesGravados(m), (Ajustes{{"Queijo", 70.35}}));
             // Adding -60 and 70.35 as doubles leaves a tail in the last digits. The comparison is
             // exact, so the stock has to be rounded after the sum.
             EXPECT_EQ(t.estoque(p), 10.35) << "not 10.349999999999994";
             const auto lido = [&] { return *t.repo_.getById(p.fields.id); };
             EXPECT_EQ(lido().estoqueDisplay(), QStringLiteral("10,350 KG"));
             EXPECT_EQ(lido().numeroCasasDecimaisEstoque(), 3) << "the entries of the product cut at its unit's decimals";
             // The saved count goes through the screen's store as well: its grouped line must show
             // the same total and difference as the ledger.
             const auto linhas = BalancoEstoqueStoreFactory::fromDto(salvo)->itensAgrupados();
             ASSERT_EQ(linhas.size(), 1);
             EXPECT_EQ(linhas[0]->qtdEstoque.value(), 10.35);
             EXPECT_EQ(linhas[0]->quebraEstoque(), 70.35);
             auto entrada = t.ajuste(p, 60);
             t.ajustes_.save(entrada);
             EXPECT_EQ(t.estoque(p), 70.35);
             EXPECT_EQ(lido().estoqueDisplay(), QStringLiteral("70,350 KG"));
         }},
        {"counted 0.1 and 0.2 against a stock of 0.3: no difference, and no adjustment but 0",
         [](Finalizacao &t) {
             const auto a = t.comEstoque(QStringLiteral("A"), 0.3);
             const auto m = t.marca();
             // As doubles, 0.1 + 0.2 is slightly more than 0.3, so an unrounded difference would
             // come out as a tiny gain. The row is written all the same, with exactly 0.
             const auto salvo = t.service_->saveOrUpdate(balanco({item(a, 0.1), item(a, 0.2)}, S::finalizado));
             EXPECT_EQ(t.ajustesGravados(m), (Ajustes{{"A", 0}}));
             EXPECT_EQ(t.estoque(a), 0.3);
             const auto linhas = BalancoEstoqueStoreFactory::fromDto(salvo)->itensAgrupados();
             ASSERT_EQ(linhas.size(), 1);
             EXPECT_EQ(linhas[0]->qtdEstoque.value(), 0.3);
             EXPECT_EQ(linhas[0]->quebraEstoque(), 0) << "neither a loss nor a gain";
         }},
        {"a deleted line takes no part",
         [](Finalizacao &t) {
             const auto a = t.comEstoque(QStringLiteral("A"), 4), b = t.comEstoque(QStringLiteral("B"), 2);
             auto b1 = balanco({item(a, 3), item(a, 10), item(b, 9)});
             auto pendente = t.service_->saveOrUpdate(b1);
             // Drops the second line of A and the one line of B. A is then counted as 3, giving 3
             // - 4 = -1. B has no live line left, so it is treated as not counted and keeps its 2,
             // instead of being adjusted to 0.
             pendente.itens[1].fields.dataHoraDeletado = QDateTime::currentDateTime();
             pendente.itens[2].fields.dataHoraDeletado = QDateTime::currentDateTime();
             pendente.status = S::finalizado;
             const auto m = t.marca();
             t.service_->saveOrUpdate(pendente);
             EXPECT_EQ(t.ajustesGravados(m), (Ajustes{{"A", -1}}));
             EXPECT_EQ(t.estoque(b), 2);
             // Deleted lines stay in the table with their deletion time.
             EXPECT_EQ(t.linhas("balanco_estoque_item", "data_hora_deletado IS NOT NULL"), 2);
         }},
        {"a product deleted meanwhile: \"Produto não encontrado.\" and nothing written",
         [](Finalizacao &t) {
             const auto a = t.comEstoque(QStringLiteral("A"), 4), b = t.comEstoque(QStringLiteral("B"), 2);
             ProdutoDto apagado = b;
             t.repo_.deleteRecord(apagado);
             const auto m = t.marca();
             // A comes first and would be adjusted by 1 - 4 = -3. That neither this row nor the
             // count is there shows that a failure at B leaves nothing half written.
             EXPECT_EQ(falha([&] { t.service_->saveOrUpdate(balanco({item(a, 1), item(b, 1)}, S::finalizado)); }),
                       QStringLiteral("Produto não encontrado."));
             EXPECT_EQ(t.ajustesGravados(m), Ajustes{});
             EXPECT_EQ(t.linhas("balanco_estoque"), 0);
             EXPECT_EQ(t.linhas("balanco_estoque_item"), 0);
             EXPECT_EQ(t.estoque(a), 4);
         }},
        {"a pending count saved twice inserts once, writes no adjustment",
         [](Finalizacao &t) {
             const auto a = t.comEstoque(QStringLiteral("A"), 4);
             const auto m = t.marca();
             // The second save works on the returned count, which carries the ids given by the
             // first; they are what makes it an update instead of another insert.
             auto salvo = t.service_->saveOrUpdate(balanco({item(a, 3)}));
             salvo.itens[0].qtdEstoque = 6;
             salvo = t.service_->saveOrUpdate(salvo);
             EXPECT_EQ(t.linhas("balanco_estoque"), 1);
             EXPECT_EQ(t.linhas("balanco_estoque_item"), 1);
             EXPECT_EQ(t.scalar("SELECT qtd_estoque FROM balanco_estoque_item").toDouble(), 6);
             EXPECT_EQ(t.ajustesGravados(m), Ajustes{});
             EXPECT_EQ(t.estoque(a), 4);
         }},
        {"a finished count is finished once: a second finishing is refused and writes nothing",
         [](Finalizacao &t) {
             const auto a = t.comEstoque(QStringLiteral("A"), 4);
             auto feito = t.service_->saveOrUpdate(balanco({item(a, 3)}, S::finalizado));
             const auto m = t.marca();
             // The stored count is passed in again unchanged, so its finished status is the one
             // reason to refuse it.
             EXPECT_EQ(falha([&] { t.service_->saveOrUpdate(feito); }),
                       QStringLiteral("Não é possível alterar um balanço de estoque finalizado."));
             EXPECT_EQ(t.ajustesGravados(m), Ajustes{});
             EXPECT_EQ(t.estoque(a), 3);
         }},
    };
    for (const auto &c : casos) {
        // Puts the case's name into each failure message, since all cases share the same checks.
        SCOPED_TRACE(c.nome);
        reiniciar();
        c.rodar(*this);
    }
}

// The cloud side: records what it was given and whether a local
// transaction was open at that moment, and answers what it is told.
class NuvemFalsa : public IBalancoEstoqueSincService {
public:
    // The call is counted and the transaction state noted before a refusal is thrown, so a test
    // can check both in that case too.
    FinalizacaoBalancoEstoqueNuvem finalizar(const BalancoEstoqueDto &b) override {
        ++chamadas;
        emTransacao = SQFLiteHelper::getDb()->inTransaction();
        if (erro) throw AppException(*erro);
        FinalizacaoBalancoEstoqueNuvem r;
        r.balancoEstoque = b;
        // A fixed time, different from any the terminal would set, so the stored row shows whose
        // copy was kept.
        r.balancoEstoque.fields.dataHoraCriado = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
        for (auto &i : r.balancoEstoque.itens) i.fields.dataHoraCriado = r.balancoEstoque.fields.dataHoraCriado;
        // Empty unless a test fills it, and an empty list leaves the adjustments to be computed
        // locally.
        r.ajustesEstoque = ajustes;
        return r;
    }
    int chamadas = 0;
    bool emTransacao = false;
    std::optional<QString> erro;
    std::vector<ProdAjusteEstoqueDto> ajustes;
};

// Every case finishes the same count, 3 of A against a stock of 4, so the differences come from
// the cloud's answer alone. Computed locally, that is an adjustment of -1 and a final stock of 3.
TEST_F(Finalizacao, CloudCases) {
    struct Caso {
        const char *nome;
        std::function<void(Finalizacao &, NuvemFalsa &, const ProdutoDto &a)> preparar;
        QString erro;
        Ajustes esperados;
        double estoqueFinal;
    };
    const Caso casos[] = {
        {"the cloud's adjustments are stored as answered",
         [](Finalizacao &t, NuvemFalsa &n, const ProdutoDto &a) {
             // Chosen to disagree with the local result: 4 + 10 = 14 can be reached just by
             // storing the cloud's adjustment as it came. The fixed id lets the row be found
             // again.
             auto x = t.ajuste(a, 10);
             x.fields.id = QStringLiteral("ajuste-da-nuvem");
             n.ajustes = {x};
         },
         QString(), {{"A", 10}}, 14},
        {"an empty answer is computed locally", [](Finalizacao &, NuvemFalsa &, const ProdutoDto &) {}, QString(), {{"A", -1}}, 3},
        {"a refusal of the cloud writes nothing",
         [](Finalizacao &, NuvemFalsa &n, const ProdutoDto &) { n.erro = QStringLiteral("Recusado pela nuvem."); },
         QStringLiteral("Recusado pela nuvem."), {}, 4},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        reiniciar();
        const auto a = comEstoque(QStringLiteral("A"), 4);
        auto nuvem = std::make_shared<NuvemFalsa>();
        usarNuvem(nuvem);
        // Called once the product exists and the fake is in place, because a case may need both to
        // build its answer.
        c.preparar(*this, *nuvem, a);
        // Switched on after the stock is in place, so that the finishing is what runs with sync
        // on.
        setCloud(true);
        const auto m = marca();
        EXPECT_EQ(falha([&] { service_->saveOrUpdate(balanco({item(a, 3)}, S::finalizado)); }), c.erro);
        // Asked once in each case, including the refused one: there is no second try.
        EXPECT_EQ(nuvem->chamadas, 1);
        EXPECT_FALSE(nuvem->emTransacao) << "the cloud is asked before any local transaction opens";
        EXPECT_EQ(ajustesGravados(m), c.esperados);
        EXPECT_EQ(estoque(a), c.estoqueFinal);
        // A refusal must leave no trace of the count, not even as pending.
        EXPECT_EQ(linhas("balanco_estoque"), c.erro.isEmpty() ? 1 : 0);
        if (c.erro.isEmpty()) {
            EXPECT_EQ(scalar("SELECT data_hora_criado FROM balanco_estoque").toString(), QStringLiteral("2026-03-01T09:00:00.000"))
                << "the count is stored as the cloud answered it";
        }
        if (!nuvem->ajustes.empty()) {
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM prod_ajuste_estoque WHERE id_prod_ajuste_estoque = 'ajuste-da-nuvem'"), 1);
        }
    }
}

// Each case takes away one thing: the first has a connection but no service, the second a working
// service but no connection. The database isn't renewed between them, which works because neither
// may write anything.
TEST_F(Finalizacao, WithSyncOnNothingIsWrittenWithoutTheCloud) {
    const auto a = comEstoque(QStringLiteral("A"), 4);
    auto nuvem = std::make_shared<NuvemFalsa>();
    struct Caso {
        const char *nome;
        std::shared_ptr<IBalancoEstoqueSincService> sinc;
        bool online;
        QString erro;
    };
    const Caso casos[] = {
        {"no sync service bound yet", std::make_shared<BalancoEstoqueSincServiceAusente>(), true,
         GravacaoNuvemIndisponivelException().message()},
        {"offline: the connection is checked before the call", nuvem, false, SemConexaoInternetBaseCentralizada().message()},
    };
    setCloud(true);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        usarNuvem(c.sinc);
        ConnectivityUtils::setOnlineForTesting(c.online);
        const auto m = marca();
        EXPECT_EQ(falha([&] { service_->saveOrUpdate(balanco({item(a, 3)}, S::finalizado)); }), c.erro);
        EXPECT_EQ(ajustesGravados(m), Ajustes{});
        EXPECT_EQ(linhas("balanco_estoque"), 0);
    }
    // The fake was the bound service in the offline case, so zero calls show that the connection
    // check came first.
    EXPECT_EQ(nuvem->chamadas, 0);
    // A pending count stays on this terminal: saved with sync on, the cloud unasked.
    ConnectivityUtils::setOnlineForTesting(true);
    usarNuvem(nuvem);
    // An empty text from falha() means that the save went through.
    EXPECT_EQ(falha([&] { service_->saveOrUpdate(balanco({item(a, 3)})); }), QString());
    EXPECT_EQ(nuvem->chamadas, 0);
    EXPECT_EQ(linhas("balanco_estoque"), 1);
}

// A product is still to be counted when its stock isn't zero, its group is among the chosen ones
// and its id isn't among those counted. An empty list of groups stands for all of them.
TEST_F(Finalizacao, ProductsStillToCount) {
    db_->execute(QStringLiteral("INSERT INTO prod_grupo (id_prod_grupo, data_hora_criado, descricao) VALUES ('g2', ?, 'Bebidas')"),
                 {dateTimeToIso(QDateTime::currentDateTime())});
    const auto zero = comEstoque(QStringLiteral("Zerado"), 0);
    // Below zero is still a stock other than zero, so this product is expected in the lists, while
    // the one at zero is missing from each of them.
    const auto negativo = comEstoque(QStringLiteral("Negativo"), -3);
    const auto contado = comEstoque(QStringLiteral("Contado"), 5);
    ProdutoDto bebida = produto(QStringLiteral("Água"));
    bebida.prodGrupo.fields.id = QStringLiteral("g2");
    repo_.save(bebida);
    auto a = ajuste(bebida, 2);
    ajustes_.save(a);
    // Called after the products and their stock are stored, so that the loaded list includes them.
    service_->carregarProdutos();

    QStringList nomes;
    for (const auto &p : service_->produtos()) nomes << p->descricao;
    // Compared by plain character codes, "Água" would come last, because the accented letter lies
    // after Z.
    EXPECT_EQ(nomes, (QStringList{"Água", "Contado", "Negativo", "Zerado"}))
        << "by description without accents";

    // The fixture's own group, which holds the products made by comEstoque(); "Água" is the one
    // moved to g2.
    const QString geral = grupo_.toString();
    struct Caso {
        const char *nome;
        QStringList grupos, contados;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"all groups: stock other than zero, not counted", {}, {*contado.fields.id}, {"Água", "Negativo"}},
        {"one group", {geral}, {}, {"Contado", "Negativo"}},
        {"the other group", {QStringLiteral("g2")}, {}, {"Água"}},
        {"everything counted", {QStringLiteral("g2")}, {*bebida.fields.id}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList achados;
        for (const auto &p : service_->buscarProdutosSemContagem(c.grupos, c.contados)) achados << p->descricao;
        EXPECT_EQ(achados, c.esperados);
        // The yes-or-no question must agree with the list for the same arguments, including the
        // case where nothing is left.
        EXPECT_EQ(service_->existeProdutosNaoAdicionados(c.grupos, c.contados), !c.esperados.isEmpty());
    }
    (void)zero;
    (void)negativo;
}

}  // namespace
