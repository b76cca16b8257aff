/*
 * Pins the rules that drive an order through the delivery board, mostly as tables of cases checked
 * against free functions and static lists. The first tests ask for the next status, the offer of a
 * payment order and the cancellation reasons, and need no database or window. The last one runs on
 * the board fixture: it builds an order, lets the controller fill in its payment from the delivery
 * data and reads the result back from the store.
 */
#include "app/modules/integracoes/delivery/helper/delivery_pedido_motivo_cancelamento.h"
#include "app/modules/integracoes/delivery/helper/delivery_pedido_status.h"
#include "tests/delivery_board/board_fixture.h"

#include <gtest/gtest.h>

namespace {

using S = EnumDeliveryPedidoStatus;
using T = EnumDeliveryTipoEntrega;
using M = EnumDeliveryMomentoCobranca;
using F = EnumDeliveryFormaPagamentoEntrega;

// The next status depends on the present one and, when preparation ends, on the delivery type:
// emPreparo leads to prontoParaEntregar for an address, but to prontoParaRetirar for pick-up and
// for eating in. The finished order has no next status.
TEST(DeliveryRegras, NextStatusAndItsActionText) {
    struct Caso {
        std::optional<S> atual;
        T tipo;
        std::optional<S> proximo;
        const char *texto;
    };
    const Caso casos[] = {
        {S::aguardandoConfirmacao, T::retiradaNoLocal, S::aberto, "CONFIRMAR PEDIDO"},
        {S::aberto, T::entregaNoEndereco, S::emPreparo, "INICIAR PREPARO"},
        {S::emPreparo, T::entregaNoEndereco, S::prontoParaEntregar, "CONCLUIR PREPARO"},
        {S::emPreparo, T::retiradaNoLocal, S::prontoParaRetirar, "CONCLUIR PREPARO"},
        {S::emPreparo, T::consumirNoLocal, S::prontoParaRetirar, "CONCLUIR PREPARO"},
        {S::prontoParaRetirar, T::retiradaNoLocal, S::finalizado, "FINALIZAR"},
        {S::prontoParaEntregar, T::entregaNoEndereco, S::saiuParaEntrega, "ENTREGAR"},
        {S::saiuParaEntrega, T::entregaNoEndereco, S::finalizado, "FINALIZAR"},
        {S::finalizado, T::entregaNoEndereco, std::nullopt, ""},
    };
    // The action text is looked up from the proposed status, not the present one, so an empty p
    // must give an empty text. Each row needs atual set, because the failure message dereferences
    // it.
    for (const auto &c : casos) {
        const auto p = delivery_status::proximoStatus(c.atual, c.tipo);
        EXPECT_EQ(p, c.proximo) << enumTexto(*c.atual);
        EXPECT_EQ(delivery_status::descricao(p), QString::fromUtf8(c.texto)) << enumTexto(*c.atual);
    }
}

// A missing moment gives opposite answers by destination. Pick-up needs cobrancaNaEntrega stated
// outright, so std::nullopt offers nothing; on the way out it is enough that the charge is not in
// advance, but cash is still refused.
TEST(DeliveryRegras, PaymentOrderOfferedOnTheWay) {
    struct Caso {
        S destino;
        std::optional<M> momento;
        std::optional<F> forma;
        bool oferece;
    };
    const Caso casos[] = {
        {S::prontoParaRetirar, M::cobrancaNaEntrega, F::dinheiro, true},  // pick-up charged there: any method
        {S::prontoParaRetirar, M::cobrancaAntecipada, F::cartao, false},
        {S::prontoParaRetirar, std::nullopt, F::cartao, false},
        {S::saiuParaEntrega, M::cobrancaNaEntrega, F::cartao, true},
        {S::saiuParaEntrega, std::nullopt, F::pix, true},  // no moment counts as not in advance
        {S::saiuParaEntrega, M::cobrancaNaEntrega, F::dinheiro, false},
        {S::saiuParaEntrega, M::cobrancaAntecipada, F::cartao, false},
        {S::emPreparo, M::cobrancaNaEntrega, F::cartao, false},
        {S::finalizado, M::cobrancaNaEntrega, F::cartao, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(delivery_status::ofereceOrdemPagamento(c.destino, c.momento, c.forma), c.oferece)
            << enumTexto(c.destino) << " " << (c.forma ? enumTexto(*c.forma) : "-");
}

TEST(DeliveryRegras, ReasonListsByStatusSortedWithoutAccents) {
    // Reduces a list to its codes in the order given, so the comparisons below check the sorting
    // as well as the contents.
    auto codigos = [](const std::vector<DeliveryPedidoMotivoCancelamento> &l) {
        std::vector<int> r;
        for (const auto &m : l) r.push_back(m.codigo);
        return r;
    };
    // The total agrees with the two lists that follow: 12 codes for placed orders and 10 for
    // confirmed ones.
    EXPECT_EQ(DeliveryPedidoMotivoCancelamento::values().size(), 22u);
    EXPECT_EQ(codigos(DeliveryPedidoMotivoCancelamento::valuesDeliveryPlaced()),
              (std::vector<int>{511, 505, 507, 509, 508, 503, 502, 506, 501, 512, 513, 504}));
    EXPECT_EQ(codigos(DeliveryPedidoMotivoCancelamento::valuesDeliveryConfirmed()),
              (std::vector<int>{820, 804, 808, 815, 809, 803, 807, 801, 805, 818}));
    // The same text answers a different code by status.
    struct Caso {
        S status;
        int codigo;
    };
    for (const Caso c : {Caso{S::aberto, 503}, Caso{S::emPreparo, 803}, Caso{S::aguardandoConfirmacao, 803}}) {
        // Stays 0 when the text is not in the list for that status, which matches no expected code
        // and so fails the check.
        int achado = 0;
        for (const auto &m : DeliveryPedidoMotivoCancelamento::paraStatus(c.status))
            if (m.descricao == QStringLiteral("ITEM INDISPONÍVEL")) achado = m.codigo;
        EXPECT_EQ(achado, c.codigo) << enumTexto(c.status);
    }
}

// ---- the payment filled in from the delivery data

class Preenchimento : public DeliveryBoard {};

TEST_F(Preenchimento, OnePaymentFromTheDeliveryData) {
    struct Caso {
        std::optional<F> forma;
        double troco;
        EnumFormaPagamento esperada;
        double valor;
    };
    // For cash, a troco above zero becomes the payment's value: 50 gives valor 50 against a sale
    // of 42.5. With troco 0 the value falls back to 42.5. Card ignores the 50, and a missing
    // method counts as cash.
    const Caso casos[] = {
        {F::dinheiro, 50, EnumFormaPagamento::dinheiro, 50},
        {F::dinheiro, 0, EnumFormaPagamento::dinheiro, 42.5},
        {std::nullopt, 0, EnumFormaPagamento::dinheiro, 42.5},
        {F::cartao, 50, EnumFormaPagamento::cartaoCredito, 42.5},
        {F::pix, 0, EnumFormaPagamento::pix, 42.5},
    };
    for (const auto &c : casos) {
        // A fresh order for each row, so a payment filled in by one case cannot be counted in the
        // next.
        VendaDto dto = pedido(S::saiuParaEntrega, agora_);
        dto.base.id = QStringLiteral("v1");
        dto.delivery->pagamento->formaPagamentoEntrega = c.forma;
        dto.delivery->pagamento->troco = c.troco;
        auto v = VendaStoreFactory::fromDto(dto);
        controller().preencherCampoPagDelivery(*v);
        const auto formas = v->pagamento.value()->formasPagamentos();
        // Must stop the test on failure, since formas[0] is read right after.
        ASSERT_EQ(formas.size(), 1);
        const auto &f = formas[0];
        EXPECT_EQ(f->formaPagamento.value(), c.esperada);
        EXPECT_DOUBLE_EQ(f->valor.value(), c.valor);
        // The sale's share stays 42.5 even where valor is 50, and nothing counts as received or
        // saved yet.
        EXPECT_DOUBLE_EQ(f->valorVenda.value(), 42.5);
        EXPECT_DOUBLE_EQ(f->valorRecebimento.value(), 0);
        EXPECT_EQ(f->idVenda, QStringLiteral("v1"));
        EXPECT_EQ(f->idDispositivo, dispositivo());
        EXPECT_FALSE(f->pagamentoSalvo());
    }
}

}  // namespace
