/*
 * Exercises the finishing of several open sales together, from the choice by identifier to the
 * payment. vendaComanda stores a sale, entrada wraps it as the service expects, and
 * finalizarAtendimentos returns either the single sale itself or a new merged one that lists its
 * sources in vendasFinalizadas. Merging leaves the sources untouched; they are deleted when the
 * merged sale is saved as paid with the sources passed beside it. Other tests cover the refusals
 * made before a merge and the deletion of sales without value.
 */
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/controllers/finalizar_atendimentos_controller.h"
#include "app/modules/mesas_comandas/submodules/finalizar_atendimentos/services/finalizar_atendimentos_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"
#include "app/shared/utils/product_codes.h"
#include "tests/mesas_comandas_board/fechamento_fixture.h"

namespace {

class Finalizacao : public FechamentoFixture {
protected:
    void SetUp() override {
        FechamentoFixture::SetUp();
        // The row that taxa() names by id. A sale carries its own tipo and valor for the fee, so a
        // case can use a fixed 3 although this row says 10.
        db_->execute(QStringLiteral("INSERT INTO taxa_servico (id_taxa_servico, data_hora_criado, nome, tipo, valor, obrigatoria) "
                                    "VALUES ('taxa-servico', '2026-01-01T08:00:00.000', 'Serviço', 1, 10, 0)"));
    }
    // An open tab (or loose) sale of `valor` in items, stored.
    VendaDto vendaComanda(const std::optional<ComandaConfigDto> &c, const QString &identificador, double valor,
                          double descontoPercentual = 0, std::optional<VendaTaxaServicoDto> taxa = std::nullopt,
                          bool comPagamento = false) {
        std::vector<VendaItemDto> itens;
        // The quantity makes the line worth `valor` at 5 a unit: 80 gives 16. A zero value adds no
        // line at all, which is how the tests get an empty sale.
        if (valor > 0) itens.push_back(VendaBanco::item(QStringLiteral("p1"), valor / 5));
        VendaDto v = VendaBanco::mesa(itens);
        VendaAtendimentoDto a;
        if (c) a.idComanda = c->fields.id;
        a.identificador = identificador;
        v.atendimento = a;
        v.descontoPercentual = descontoPercentual;
        if (descontoPercentual > 0) {
            // Keeps the amount and both totals in step with the percentage: 10 % of 100 gives 10
            // off and totals of 90.
            v.descontoReais = valor * descontoPercentual / 100;
            v.valorTotalLiquido = v.valorTotal = valor - v.descontoReais;
        }
        if (taxa) v.taxasServico.push_back(*taxa);
        // The payment is 5 whatever `valor` is. It marks the sale as having a payment and does not
        // cover the 10 or 30 used below.
        if (comPagamento) v.pagamento.formasPagamento = {VendaBanco::forma(EnumFormaPagamento::dinheiro, 5)};
        return vendaService_->saveOrUpdate(v);
    }
    // Builds the input from a sale already stored: its id and service are dereferenced unchecked.
    // Without `c` the entry stands for a loose sale with no tab.
    FinalizacaoAtendimentoDto entrada(const VendaDto &v, std::optional<ComandaConfigDto> c = std::nullopt) {
        FinalizacaoAtendimentoDto e;
        FinalizacaoVendaAtendimentoDto fv;
        fv.atendimento = *v.atendimento;
        fv.idVenda = *v.base.id;
        fv.valorTotalLiquido = v.valorTotalLiquido;
        fv.possuiItens = !v.itens.empty();
        e.venda = fv;
        e.comanda = std::move(c);
        return e;
    }
    FinalizarAtendimentosService servicoFinalizacao() {
        return FinalizarAtendimentosService(std::make_shared<FinalizarAtendimentosRepository>(), vendaService_, servico());
    }
    // The fee is marked as selected, and its id must match the row inserted in SetUp.
    static VendaTaxaServicoDto taxa(EnumTipoTaxaServico tipo, double valor) {
        VendaTaxaServicoDto t;
        t.idTaxaServico = QStringLiteral("taxa-servico");
        t.nome = QStringLiteral("Serviço");
        t.tipo = tipo;
        t.valor = valor;
        t.selecionada = true;
        return t;
    }
};

TEST_F(Finalizacao, MesclaTaxasEDescontos) {
    const auto c12 = comanda(12);
    const auto c13 = comanda(13);
    const auto c14 = comanda(14);
    auto s = servicoFinalizacao();
    // What a merge does to fees and discounts. A 10 % fee on A's 80 becomes a fixed 8, since 10 %
    // of the merged 100 would charge 10. A discount of 10 % on A's 100 stays a percentage and then
    // applies to the whole 150, giving 15. A fixed fee of 3 keeps its value.
    const struct {
        const char *caso;
        double valorA, descontoA;
        std::optional<VendaTaxaServicoDto> taxaA;
        double valorB, descontoB;
        double taxaFixa;
        double descontoFinal;
    } casos[] = {
        {"10 % de 80 vira 8 fixos", 80, 0, taxa(EnumTipoTaxaServico::percentual, 10), 20, 0, 8, 0},
        {"10 de desconto sobre 100 mais 50", 100, 10, std::nullopt, 50, 0, 0, 10},
        {"taxa fixa segue fixa", 40, 0, taxa(EnumTipoTaxaServico::valor, 3), 10, 0, 3, 0},
    };
    for (const auto &c : casos) {
        const auto a = vendaComanda(c12, QStringLiteral("12"), c.valorA, c.descontoA, c.taxaA);
        const auto b = vendaComanda(c13, QStringLiteral("13"), c.valorB, c.descontoB);
        const auto nova = s.finalizarAtendimentos({entrada(a, c12), entrada(b, c13)});
        ASSERT_TRUE(nova) << c.caso;
        EXPECT_NE(nova->base.value().id, a.base.id) << c.caso;
        EXPECT_TRUE(nova->finalizacaoAtendimentos);
        EXPECT_EQ(nova->vendasFinalizadas.size(), 2u);
        EXPECT_EQ(nova->tipoVenda.value(), EnumTipoVenda::atendimento);
        EXPECT_EQ(nova->atendimento.value()->identificador.value(), QStringLiteral("Finalização de atendimentos"));
        EXPECT_TRUE(nova->atendimento.value()->avulso());
        EXPECT_EQ(nova->itens.value().size(), 2u) << c.caso;
        // Every merged line must carry a transfer record that names the new line's id, not the id
        // of the line it was copied from.
        for (const auto &linha : nova->itens.value()) {
            ASSERT_TRUE(linha->itemTransferencia) << c.caso;
            EXPECT_EQ(linha->itemTransferencia->operacao, EnumOperacaoTransferencia::finalizacaoAtendimentos);
            EXPECT_EQ(linha->itemTransferencia->idVendaItem.value(), linha->base.value().id) << "points at the new line";
        }
        const auto taxas = nova->taxasServico.value();
        if (c.taxaFixa > 0) {
            ASSERT_EQ(taxas.size(), 1) << c.caso;
            EXPECT_EQ(taxas[0]->tipo, EnumTipoTaxaServico::valor) << c.caso;
            EXPECT_DOUBLE_EQ(taxas[0]->valor, c.taxaFixa) << c.caso;
            // The fee's name gains the tab it came from. Only sale A has a fee, so a single entry
            // is expected.
            EXPECT_EQ(taxas[0]->nome, QStringLiteral("Serviço (Comanda 12)")) << c.caso;
        } else {
            EXPECT_TRUE(taxas.isEmpty()) << c.caso;
        }
        EXPECT_DOUBLE_EQ(nova->descontoPercentual.value(), c.descontoFinal) << c.caso;
        if (c.descontoFinal > 0) {
            EXPECT_DOUBLE_EQ(nova->preco.descontoReaisTotal(), 15) << "10 % over 150";
        }
        // The sources stay as they were.
        EXPECT_EQ(vendaRepo_->getById(a.base.id)->itens.size(), 1u);
        // Deletes the sales of this round, because the next case opens new ones on the same tabs
        // 12 and 13.
        db_->execute(QStringLiteral("UPDATE venda SET data_hora_deletado = '2026-01-01T00:00:00.000'"));
    }
    // One sale goes on as it is, payments included.
    const auto so = vendaComanda(c14, QStringLiteral("14"), 30, 0, std::nullopt, true);
    // With a single entry there is nothing to merge: the same id comes back, and its payment is no
    // obstacle.
    const auto unica = s.finalizarAtendimentos({entrada(so, c14)});
    EXPECT_EQ(unica->base.value().id, so.base.id);
    EXPECT_TRUE(unica->finalizacaoAtendimentos);
    EXPECT_TRUE(unica->temPagamento());
}

TEST_F(Finalizacao, RecusasAntesDeMesclar) {
    const auto c3 = comanda(3);
    auto s = servicoFinalizacao();
    const auto pago1 = vendaComanda(std::nullopt, QStringLiteral("#Été"), 10, 0, std::nullopt, true);
    const auto sem = vendaComanda(c3, QStringLiteral("3"), 10);
    const auto pago2 = vendaComanda(std::nullopt, QStringLiteral("#avulso"), 10, 0, std::nullopt, true);
    // The message names the paid sales only, so tab 3 is missing from it. The names are sorted:
    // #avulso comes before #Été although it was passed last.
    EXPECT_EQ(erro([&] { s.finalizarAtendimentos({entrada(pago1), entrada(sem, c3), entrada(pago2)}); }),
              QStringLiteral("Atendimentos com pagamento devem ser finalizados separadamente.\n\nAtendimentos com pagamento:"
                             "\n•#avulso\n•#Été"));
    // The order is added only now, so that the call above could fail for the payments alone. It
    // belongs to the unpaid sale, and the pending order is what the message reports even with a
    // paid sale in the list.
    ordem(*sem.base.id, 9, QStringLiteral("2026-01-01T12:00:00.000"));
    EXPECT_EQ(erro([&] { s.finalizarAtendimentos({entrada(pago1), entrada(sem, c3)}); }),
              QStringLiteral("Não é possível finalizar atendimentos com ordens de pagamento pendentes."));
}

TEST_F(Finalizacao, SemValorApagaTudoNumaTransacao) {
    const auto c5 = comanda(5);
    auto s = servicoFinalizacao();
    const auto a = vendaComanda(c5, QStringLiteral("5"), 0);
    const auto b = vendaComanda(std::nullopt, QStringLiteral("#0"), 0);
    // An empty list is an error, not a silent success.
    EXPECT_EQ(erro([&] { s.finalizarAtendimentosSemItens({}); }), QStringLiteral("Nenhum atendimento para finalizar."));
    s.finalizarAtendimentosSemItens({entrada(a, c5), entrada(b)});
    // Counts over the whole table: the tab's sale and the loose one must both be gone from the
    // live rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_deletado IS NULL")).toInt(), 0);
}

TEST_F(Finalizacao, EscolhaPorIdentificador) {
    // The numbers overlap on purpose: 12 also begins 120 and 121, and 3 begins 30. A match by part
    // of the number would therefore pick a wrong tab or an ambiguous one.
    for (int n : {1, 12, 120, 121, 30}) comanda(n);
    const auto c7 = comanda(7);
    vendaComanda(c7, QStringLiteral("7"), 10);
    FinalizarAtendimentosController c(std::make_shared<FinalizarAtendimentosService>(servicoFinalizacao()),
                                      FinalizarAtendimentosGanchos{});
    // The cases share one controller, so their order matters. 0012 loses its zeros and adds tab
    // 12, which makes the following 12 a duplicate. 1 finds its exact tab despite 12, 120 and 121;
    // 3 is refused because 30 is not an exact match; 007 finds tab 7. An empty text means that no
    // error is expected.
    const struct {
        const char *texto;
        const char *erro;
    } casos[] = {{"0012", ""}, {"12", "Atendimento já adicionado."}, {"1", ""}, {"3", "Nenhum atendimento encontrado."},
                 {"007", ""}};
    for (const auto &caso : casos)
        EXPECT_EQ(erro([&] { c.adicionarAtendimento(QString::fromUtf8(caso.texto)); }), QString::fromUtf8(caso.erro))
            << caso.texto;
    QStringList escolhidos;
    for (const auto &a : c.atendimentos.value()) escolhidos << a->identificadorDisplay();
    // The choices keep the order in which they were added, and a tab without a sale shows as
    // empty.
    EXPECT_EQ(escolhidos, (QStringList{"Comanda 12 (vazia)", "Comanda 1 (vazia)", "Comanda 7"}));
    // The search, unlike the adding above, accepts part of a number: 12 yields 120 and 121.
    EXPECT_EQ(c.buscarAtendimentos(QStringLiteral("12")).size(), 2u) << "the chosen tab is not offered again";
    // Twelve digits that need a check digit to form a 13-digit label. By the GTIN weights of 1 and
    // 3 the sum is 2 + 2 + 21 = 25, so the digit is 5. The tab number 27 is what remains once the
    // leading 2, the zeros and the check digit are gone.
    const QString etiqueta = QStringLiteral("200000000027");
    EXPECT_EQ(FinalizarAtendimentosController::_trataNumeroFiltrado(etiqueta + QString::number(GTINUtils::calcDV(etiqueta))),
              QStringLiteral("27"));
    // A lone zero must survive the removal of leading zeros, or the text would become empty. A
    // text starting with # is not a plain number and keeps its zeros.
    EXPECT_EQ(FinalizarAtendimentosController::_trataNumeroFiltrado(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(FinalizarAtendimentosController::_trataNumeroFiltrado(QStringLiteral("#007")), QStringLiteral("#007"));
}

TEST_F(Finalizacao, MesclarEPagarApagaAsOrigensEGuardaAsTransferencias) {
    const auto c1 = comanda(1);
    const auto c2 = comanda(2);
    const auto a = vendaComanda(c1, QStringLiteral("1"), 10);
    const auto b = vendaComanda(c2, QStringLiteral("2"), 15);
    auto s = servicoFinalizacao();
    const auto nova = s.finalizarAtendimentos({entrada(a, c1), entrada(b, c2)});
    VendaDto paga = nova->toDto();
    // The merged sale is still open. These fields turn it into a finished one, with a payment of
    // 25 that matches the 10 and 15 of its sources.
    paga.dataHoraFinalizada = QDateTime::currentDateTime();
    paga.idDispositivo = VendaBanco::dispositivo();
    paga.codigoDispositivo = 1;
    paga.pagamento.formasPagamento = {VendaBanco::forma(EnumFormaPagamento::dinheiro, 25)};
    paga.valorPago = 25;
    // The sources travel apart from the paid sale; saving uses this list to know which sales to
    // delete.
    std::vector<VendaDto> origens;
    for (const auto &v : nova->vendasFinalizadas) origens.push_back(v->toDto());
    // A service of its own instead of the fixture's, given the repository that writes the transfer
    // records counted below.
    VendaService pagamento(VendaService::Dependencias(
        vendaRepo_,
        std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                   [](const QStringList &) { return std::vector<VendaDto>{}; }),
        nullptr, std::make_shared<VendasNuvemEco>(), std::make_shared<VendaItemTransferenciaRepositoryLocal>()));
    const auto salva = pagamento.saveOrUpdate(paga, origens);
    EXPECT_TRUE(salva.dataHoraFinalizada);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_deletado IS NOT NULL")).toInt(), 2);
    // Code 2 is finalizacaoAtendimentos: one record for each of the two source lines.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_item_transferencia WHERE operacao = 2")).toInt(), 2);
    // The join proves that the records point at lines of the sale just saved, not at those of the
    // deleted sources.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_item_transferencia t JOIN venda_item i ON "
                                    "i.id_venda_item = t.id_venda_item WHERE i.id_venda = ?"),
                     {*salva.base.id})
                  .toInt(),
              2);
}

}  // namespace
