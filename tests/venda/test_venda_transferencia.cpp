/*
 * Moves items from table 5 to another table and checks both sales, the stock, the recorded
 * transfers and the cloud calls. The origin is stored through the sale service, selecao turns its
 * lines into a selection, and the transfer service does the move. Results are read back through
 * the repository, with the recorded transfer giving the id of the line created at the destination.
 * The database is real while the cloud is a fake, and both share one set of objects held by the
 * fixture.
 */
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "tests/venda/venda_fakes.h"

namespace {

// Keeps transfer records in memory in the order they arrive, so back() is the latest one. The
// transaction is ignored, so a rollback would not remove a record: an empty list means the save
// was never called. Each record is copied at the call and must therefore carry its idVendaItem by
// then, since the tests find the new line with it.
class TransferenciasGravadas : public IVendaItemTransferenciaGravacao {
public:
    void saveInTransaction(VendaItemTransferenciaDto &r, Transaction &) override { registros.push_back(r); }
    std::vector<VendaItemTransferenciaDto> registros;
};

class Transferencia : public VendaBanco {
public:
    void SetUp() override {
        // The base fixture goes first so that the online and cloud settings are applied on top of
        // its setup.
        VendaBanco::SetUp();
        ConnectivityUtils::setOnlineForTesting(true);
        cloud_ = true;  // stored table sales change only with cloud sync on
    }
    void TearDown() override {
        // The override is set through a static function and not held by the fixture, so it is
        // cleared here to keep it from reaching later tests.
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        VendaBanco::TearDown();
    }
    // Table 5 with the given lines (quantity of p1, then of p2), stored.
    VendaDto mesa5(std::vector<double> qtds) {
        std::vector<VendaItemDto> itens;
        const char *produtos[] = {"p1", "p2"};
        for (size_t i = 0; i < qtds.size(); ++i) itens.push_back(item(QString::fromUtf8(produtos[i]), qtds[i]));
        itens[0].observacao = QStringLiteral("sem cebola");
        VendaDto v = mesa(itens);
        v.atendimento = VendaAtendimentoDto{};
        v.atendimento->idMesa = QStringLiteral("m5");
        v.atendimento->identificador = QStringLiteral("5");
        return service_->saveOrUpdate(v);
    }
    // Table 5 of 100.00: a line of 90.00 (p1) and one of 10.00 (p2), with
    // the given sale discount in percent, stored as the counter stores it.
    VendaDto mesa5ComDesconto(double percentual) {
        // At 5.00 a unit, 18 and 2 units make the 90.00 and 10.00 lines.
        VendaDto v = mesa({item(QStringLiteral("p1"), 18), item(QStringLiteral("p2"), 2)});
        v.atendimento = VendaAtendimentoDto{};
        v.atendimento->idMesa = QStringLiteral("m5");
        v.atendimento->identificador = QStringLiteral("5");
        // A part payment, there so the tests can see whether payments follow the items.
        v.pagamento.formasPagamento = {forma(EnumFormaPagamento::dinheiro, 20)};
        // The store works out the amounts that go with the percentage: 10 percent of 100.00 gives
        // a discount of 10.00. The DTO has to be taken from it after the change, as v itself keeps
        // the old values.
        const auto loja = VendaStoreFactory::fromDto(v);
        loja->setDescontoPercentual(percentual);
        return service_->saveOrUpdate(loja->toDto());
    }
    std::optional<VendaDto> destinoDe(const VendaItemTransferenciaDto &registro) {
        // This query is narrowed to one item, so it serves to find the sale id; the sale is then
        // loaded again by that id.
        const auto linhas = repo_->getFull(consulta(std::nullopt, QStringLiteral("venda_item.id_venda_item = ?"), {*registro.idVendaItem}));
        if (linhas.empty()) return std::nullopt;
        return repo_->getById(linhas[0].base.id);
    }
    ItemTransferencia selecao(const VendaDto &v, size_t i, double qtd) {
        // Needs a sale that has been stored, because both ids are dereferenced. The fixed 12:00 is
        // the service opening time that a fully moved table is expected to hand on to its
        // destination.
        return {*v.base.id, *v.itens[i].base.id, QDateTime(QDate(2026, 3, 5), QTime(12, 0)), qtd};
    }
    double estoques() { return estoque(QStringLiteral("p1")) + estoque(QStringLiteral("p2")); }

    // Members are initialised in the order declared: the cloud, the records and the repository
    // must stay above the two services that receive them.
    std::shared_ptr<NuvemFalsa> nuvem_ = std::make_shared<NuvemFalsa>();
    std::shared_ptr<TransferenciasGravadas> gravadas_ = std::make_shared<TransferenciasGravadas>();
    // Written with the service, fee and order rows, as the program writes a sale.
    std::shared_ptr<VendaRepositoryLocal> repo_ = VendaRepositoryLocal::criar();
    std::shared_ptr<VendaService> service_ = std::make_shared<VendaService>(VendaService::Dependencias(
        repo_,
        std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                   [](const QStringList &) { return std::vector<VendaDto>{}; }),
        nullptr, nuvem_));
    VendaTransferenciaService transferencia_{VendaTransferenciaService::Dependencias(repo_, service_, gravadas_, nuvem_)};
    // The last field marks a blocked table; the refusal test passes the same destination with
    // true.
    const DestinoTransferencia mesa7_{std::nullopt, QStringLiteral("m7"), 7, false};
};

TEST_F(Transferencia, MovesLeaveStockUnchanged) {
    struct Caso {
        const char *nome;
        std::vector<double> linhas;
        double move;
        double ficaNaOrigem;  // quantity left on the moved line (-1: the line is deleted)
        bool origemApagada;
    } casos[] = {
        {"1 de 3", {3}, 1, 2, false},
        {"3 de 3 com outro item", {3, 2}, 3, -1, false},
        {"3 de 3 sozinho", {3}, 3, -1, true},
    };
    for (const auto &c : casos) {
        db_->execute(QStringLiteral("UPDATE produto SET qtd_estoque = 10"));
        const VendaDto origem = mesa5(c.linhas);
        // Read after the sale is stored, so the comparison covers the move alone. With 3 and 2
        // units sold the sum is 7 + 8 = 15 before and after.
        const double antes = estoques();
        transferencia_.transferirItens({selecao(origem, 0, c.move)}, mesa7_);
        EXPECT_DOUBLE_EQ(estoques(), antes) << c.nome;

        // The second argument lets a deleted sale be read, which the case that empties the table
        // needs.
        const auto lida = repo_->getById(origem.base.id, true);
        ASSERT_TRUE(lida) << c.nome;
        EXPECT_EQ(lida->base.isDeleted(), c.origemApagada) << c.nome;
        const auto linha = std::find_if(lida->itens.begin(), lida->itens.end(),
                                        [&](const VendaItemDto &i) { return i.base.id == origem.itens[0].base.id; });
        // A line moved whole may be absent from the sale or present and marked deleted; both are
        // accepted.
        if (c.ficaNaOrigem < 0)
            EXPECT_TRUE(linha == lida->itens.end() || linha->base.isDeleted()) << c.nome;
        else
            EXPECT_DOUBLE_EQ(linha->qtd, c.ficaNaOrigem) << c.nome;

        const VendaItemTransferenciaDto &registro = gravadas_->registros.back();
        const auto nova = repo_->getFull(consulta(std::nullopt, QStringLiteral("venda_item.id_venda_item = ?"), {*registro.idVendaItem}));
        ASSERT_EQ(nova.size(), 1u) << c.nome;
        const VendaItemDto &copia = nova[0].itens[0];
        EXPECT_DOUBLE_EQ(copia.qtd, c.move);
        // The moved line is a new row even when the whole quantity goes, but it keeps the creation
        // time of the original.
        EXPECT_EQ(copia.base.dataHoraCriado, origem.itens[0].base.dataHoraCriado);
        EXPECT_NE(copia.base.id, origem.itens[0].base.id);
    }
    // One call for each of the three moves.
    EXPECT_EQ(nuvem_->chamadas.count(QStringLiteral("vendaTransferencia")), 3);
}

// The discount stays a percentage of what each sale holds after the move, and
// a table that empties ends without one.
TEST_F(Transferencia, TheDiscountFollowsItsPercentageAndANewTableGetsItsFees) {
    TaxaServicoDto taxa;
    taxa.nome = QStringLiteral("Serviço");
    taxa.valor = 10;
    taxa.tipo = EnumTipoTaxaServico::percentual;
    auto taxas = std::make_shared<TaxaServicoRepositoryLocal>();
    taxas->save(taxa);
    VendaTransferenciaService::Dependencias d(repo_, service_, gravadas_, nuvem_);
    // The fixture's transferencia_ is built without fees, so this test needs its own service with
    // the fee repository set.
    d.taxas = taxas;
    VendaTransferenciaService comTaxas(d);

    // Moving the 90 leaves 10.00, less 10 percent: 1.00 off and a total of 9.00. Moving the 10
    // leaves 90.00, less 9.00: 81.00. A different table in each case keeps the destinations from
    // mixing.
    struct Caso {
        const char *nome;
        std::vector<size_t> linhas;  // of table 5 that move, whole
        double origemTotal, origemDescontoReais, origemPercentual;
        bool origemApagada;
        int mesa;             // free: a new sale opens there
        double destinoItens;  // its net item total
    } casos[] = {
        {"a linha de 90", {0}, 9.00, 1.00, 10, false, 7, 90},
        {"a linha de 10", {1}, 81.00, 9.00, 10, false, 8, 10},
        {"tudo", {0, 1}, 0, 0, 0, true, 9, 100},
    };
    for (const auto &c : casos) {
        const VendaDto origem = mesa5ComDesconto(10);
        // Checked before the move, since the expected amounts below all start from this discount.
        ASSERT_DOUBLE_EQ(origem.descontoReais, 10) << c.nome;
        std::vector<ItemTransferencia> itens;
        for (size_t i : c.linhas) itens.push_back(selecao(origem, i, origem.itens[i].qtd));
        const DestinoTransferencia livre{std::nullopt, QStringLiteral("m%1").arg(c.mesa), c.mesa, false};
        ASSERT_EQ(falha([&] { comTaxas.transferirItens(itens, livre); }), QString()) << c.nome;

        const auto lida = repo_->getById(origem.base.id, true);
        ASSERT_TRUE(lida) << c.nome;
        EXPECT_EQ(lida->base.isDeleted(), c.origemApagada) << c.nome;
        EXPECT_DOUBLE_EQ(lida->descontoPercentual, c.origemPercentual) << c.nome;
        if (!c.origemApagada) {
            EXPECT_DOUBLE_EQ(lida->valorTotal, c.origemTotal) << c.nome;
            EXPECT_DOUBLE_EQ(lida->descontoReais, c.origemDescontoReais) << c.nome;
        }

        // When two lines move, the last record is enough, as both go to the same table.
        const auto destino = destinoDe(gravadas_->registros.back());
        ASSERT_TRUE(destino) << c.nome;
        EXPECT_EQ(destino->atendimento->identificador, QString::number(c.mesa)) << c.nome;
        EXPECT_DOUBLE_EQ(destino->valorTotalLiquidoItens, c.destinoItens) << c.nome;
        EXPECT_DOUBLE_EQ(destino->descontoReais, 0) << c.nome;
        ASSERT_EQ(destino->taxasServico.size(), 1u) << c.nome;
        EXPECT_EQ(destino->taxasServico[0].nome, QStringLiteral("Serviço")) << c.nome;
        EXPECT_DOUBLE_EQ(destino->valorTotalTaxasServico.value_or(0), c.destinoItens / 10) << c.nome;
        // No discount travels, and the 10 percent fee is added: 90 becomes 99.
        EXPECT_DOUBLE_EQ(destino->valorTotal, c.destinoItens * 1.1) << c.nome;
        // The lines had no note of their own, so the origin text and its line break are all that
        // is expected.
        for (const auto &i : destino->itens) EXPECT_EQ(i.observacao, QStringLiteral("Transf. da Mesa 5\n")) << c.nome;
        // Only a table that takes every item takes the payments (as new
        // rows) and the time the origin's service was opened.
        const auto &pagas = destino->pagamento.formasPagamento;
        if (c.origemApagada) {
            ASSERT_EQ(pagas.size(), 1u) << c.nome;
            EXPECT_DOUBLE_EQ(pagas[0].valor, 20) << c.nome;
            EXPECT_NE(pagas[0].base.id, origem.pagamento.formasPagamento[0].base.id) << c.nome;
            EXPECT_EQ(destino->atendimento->base->dataHoraCriado, QDateTime(QDate(2026, 3, 5), QTime(12, 0))) << c.nome;
        } else {
            EXPECT_TRUE(pagas.empty()) << c.nome;
        }
    }
}

TEST_F(Transferencia, RefusalsStoreNothing) {
    const VendaDto origem = mesa5({3});
    const double antes = estoques();
    auto falhaCom = [&](std::vector<ItemTransferencia> itens, const DestinoTransferencia &d) {
        return falha([&] { transferencia_.transferirItens(std::move(itens), d); });
    };
    EXPECT_EQ(falhaCom({}, mesa7_), QStringLiteral("Nenhum item selecionado para a transferência."));
    EXPECT_EQ(falhaCom({selecao(origem, 0, 1)}, {std::nullopt, QStringLiteral("m7"), 7, true}),
              QStringLiteral("Não é possível transferir itens para uma mesa bloqueada."));
    EXPECT_EQ(falhaCom({selecao(origem, 0, 4)}, mesa7_),
              QStringLiteral("Não é permitido transferir uma quantidade superior a quantidade do item transferido."));
    // Stays on for the rest of the test, so it comes after the other refusals. The selection that
    // follows is otherwise valid: 1 of 3 units to a free table.
    nuvem_->semResposta = true;
    EXPECT_EQ(falhaCom({selecao(origem, 0, 1)}, mesa7_), QStringLiteral("Houve um erro ao retornar os dados da nuvem."));
    // Deleted rows are counted too, so a destination sale that was stored and then marked deleted
    // would also show.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda")).toInt(), 1);
    EXPECT_DOUBLE_EQ(estoques(), antes);
    EXPECT_TRUE(gravadas_->registros.empty());
}

}  // namespace
