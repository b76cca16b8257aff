/*
 * Exercises updateEmFechamento, which sets or clears the em_fechamento flag of a table's sale and
 * ties a POS payment order to that change. A test stores a sale for a table, asks for the change
 * with a fresh copy of the stored service, then compares the returned value with the fixture's
 * counters and with rows read by SQL. Closing asks for confirmation, lets a callback pick the POS,
 * sends the order and stores the flag; reopening asks once and cancels the pending orders. The SQL
 * reads name no sale, so they rely on the test having stored just one.
 */
#include "tests/mesas_comandas_board/fechamento_fixture.h"

namespace {

class Fechamento : public FechamentoFixture {
protected:
    // The stored service of the sale, with the wanted closing flag.
    VendaAtendimentoDto fechando(const VendaDto &v, bool emFechamento) {
        // Reads the sale again instead of using v.atendimento, so a second request starts from
        // what the first one stored. The sale must already be saved with a service, because both
        // the id and the service are dereferenced unchecked.
        VendaAtendimentoDto a = *vendaService_->getById(v.base.id)->atendimento;
        a.emFechamento = emFechamento;
        return a;
    }
};

TEST_F(Fechamento, FechaComUmaOrdemEReabreCancelando) {
    posVinculado();
    const auto m = mesa(4);
    const VendaDto v = vendaMesa(m);
    auto s = servico();
    std::vector<VendaOrdemPagamentoDto> avisadas;
    int escolhas = 0;
    auto escolher = [&](const std::vector<OrdemPagamentoConfigPosDto> &lista) -> std::optional<OrdemPagamentoConfigPosDto> {
        ++escolhas;
        return lista.front();
    };
    // The callbacks by position: the question for reopening (empty here, as the sale is being
    // closed), the confirmation for closing, the choice of POS, and the notice that receives the
    // order sent.
    const auto salvo = s->updateEmFechamento(fechando(v, true), {}, [] { return true; }, escolher,
                                             [&](const VendaOrdemPagamentoDto &o) { avisadas.push_back(o); });
    ASSERT_TRUE(salvo);
    EXPECT_TRUE(salvo->emFechamento);
    EXPECT_EQ(enviadas.load(), 1);
    ASSERT_EQ(avisadas.size(), 1u);
    EXPECT_EQ(avisadas[0].idOrdemPagamento, 501);
    EXPECT_EQ(avisadas[0].nomePOS, QStringLiteral("POS do salão"));
    EXPECT_EQ(pendentes(*v.base.id), 1);
    const int versaoSalva = scalar(QStringLiteral("SELECT versao FROM venda_atendimento")).toInt();
    EXPECT_EQ(salvo->versao, versaoSalva);
    EXPECT_EQ(scalar(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 1);

    // A second pending order, as another device could have left.
    ordem(*v.base.id, 77, QStringLiteral("2026-01-01T12:50:00.000"));
    // The answer counts itself: ++perguntas > 0 is true from the first call on. Two orders are
    // pending, yet the count must end at 1, so one question covers both.
    int perguntas = 0;
    const auto reaberto = s->updateEmFechamento(fechando(v, false),
                                                [&](const VendaDto &) { return ++perguntas > 0; }, {}, {});
    ASSERT_TRUE(reaberto);
    EXPECT_FALSE(reaberto->emFechamento);
    EXPECT_EQ(perguntas, 1);
    // The order of cancellation is not part of the rule, so the ids are sorted before the
    // comparison: 77 was inserted by hand, 501 was sent by the closing above.
    std::sort(canceladas.begin(), canceladas.end());
    EXPECT_EQ(canceladas, (std::vector<int>{77, 501}));
    EXPECT_EQ(pendentes(*v.base.id), 0);
    // Cancelled orders stay in the table, marked by status 2 and a deletion time.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda_ordem_pagamento WHERE status = 2 AND "
                                    "data_hora_deletado IS NOT NULL"))
                  .toInt(),
              2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 0);
}

TEST_F(Fechamento, ConfirmacoesEEscolhasQueNaoEnviamOrdem) {
    const auto m = mesa(6);
    const VendaDto v = vendaMesa(m);
    auto s = servico();
    // Declined: nothing changes.
    EXPECT_FALSE(s->updateEmFechamento(fechando(v, true), {}, [] { return false; }, {}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 0);
    // No linked POS: the flag is stored without an order.
    EXPECT_TRUE(s->updateEmFechamento(fechando(v, true), {}, [] { return true; }, {}));
    EXPECT_EQ(enviadas.load(), 0);

    posVinculado();
    posVinculado(0);  // a POS without id on the service
    // Ways to answer the choice without an order going out. The id IGNORAR, in either letter case,
    // and a POS whose idPos is 0 still close the sale; giving no choice abandons the request and
    // returns nothing. The flag is already 1 from the call above, so the returned value is what
    // tells the cases apart.
    const struct {
        const char *id;
        int idPos;
        bool escolhe;
        bool fecha;
    } casos[] = {{"IGNORAR", 9, true, true}, {"ignorar", 9, true, true}, {"x", 0, true, true}, {"x", 9, false, false}};
    for (const auto &c : casos) {
        auto resultado = s->updateEmFechamento(
            fechando(v, true), {}, [] { return true; },
            [&](const std::vector<OrdemPagamentoConfigPosDto> &) -> std::optional<OrdemPagamentoConfigPosDto> {
                if (!c.escolhe) return std::nullopt;
                OrdemPagamentoConfigPosDto p;
                p.fields.id = QString::fromLatin1(c.id);
                p.idPos = c.idPos;
                return p;
            });
        EXPECT_EQ(resultado.has_value(), c.fecha) << c.id;
    }
    // The counter runs through the whole test, so one check after the loop covers the four cases.
    EXPECT_EQ(enviadas.load(), 0);
}

TEST_F(Fechamento, NovaTentativaAposFlagRecusadoNaoEnviaSegundaOrdem) {
    posVinculado();
    const auto m = mesa(8);
    const VendaDto v = vendaMesa(m);
    auto s = servico();
    auto escolher = [](const std::vector<OrdemPagamentoConfigPosDto> &l) { return std::optional(l.front()); };
    // Makes the flag go through the cloud, where the patch fails. The order has already been sent
    // by then, so it is left pending while the local flag stays 0.
    cloud_ = true;
    EXPECT_FALSE(erro([&] { s->updateEmFechamento(fechando(v, true), {}, [] { return true; }, escolher); }).isEmpty());
    EXPECT_EQ(atendimentosNuvem_->patches, 1);
    EXPECT_EQ(enviadas.load(), 1);
    EXPECT_EQ(pendentes(*v.base.id), 1) << "the order sent stays with the sale";
    EXPECT_EQ(scalar(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 0);

    // The retry stores the flag locally. It finds the order left by the first attempt, so the
    // choice callback is skipped and enviadas keeps its value of 1.
    cloud_ = false;
    int escolhas = 0;
    const auto salvo = s->updateEmFechamento(fechando(v, true), {}, [] { return true; },
                                             [&](const std::vector<OrdemPagamentoConfigPosDto> &l) {
                                                 ++escolhas;
                                                 return std::optional(l.front());
                                             });
    ASSERT_TRUE(salvo);
    EXPECT_EQ(escolhas, 0) << "the pending order stands; no POS is asked";
    EXPECT_EQ(enviadas.load(), 1);
    EXPECT_EQ(pendentes(*v.base.id), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT em_fechamento FROM venda_atendimento")).toInt(), 1);
}

}  // namespace
