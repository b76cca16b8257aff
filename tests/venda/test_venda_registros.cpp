/*
 * Pins down the in-memory side of sales: the numeric codes of the enums, the lists and display
 * texts derived from a sale, its payment forms and its customer, and the small records used in
 * listings. No test here opens a database. Most build a record, change one field at a time and
 * check the derived value after each change, so the order of the assignments within a test
 * matters: later expectations rest on fields set earlier.
 */
#include "tests/venda/venda_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(EnumTipoVenda, CodigosGuardados) {
    EXPECT_EQ(enumGetByValue<EnumTipoVenda>(1), EnumTipoVenda::negociacao);
    EXPECT_EQ(enumGetByValue<EnumTipoVenda>(2), EnumTipoVenda::delivery);
    EXPECT_EQ(enumGetByValue<EnumTipoVenda>(3), EnumTipoVenda::atendimento);
    // An unknown code and a missing one both give an empty result, not a default type or an
    // exception.
    EXPECT_FALSE(enumGetByValue<EnumTipoVenda>(4));
    EXPECT_FALSE(enumGetByValue<EnumTipoVenda>(std::nullopt));
    EXPECT_EQ(enumTexto(EnumTipoVenda::delivery), "EnumTipoVenda.delivery");
    EXPECT_EQ(enumValor(EnumTipoVenda::atendimento), 3);
    // Codes 0 to 3 must each map to a value that maps back to the same code. The dereference
    // relies on all four being defined.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(enumValor(*enumGetByValue<EnumVendaSituacao>(i)), i);
    EXPECT_EQ(enumTexto(EnumVendaSituacao::desvinculada), "EnumVendaSituacao.desvinculada");
}

TEST(EnumFormaPagamento, CodigosForaDeOrdem) {
    // The position in this array is the code: crediario is 2, pix 3 and cartaoDebito 4. Moving an
    // entry changes which form a stored number stands for.
    const EnumFormaPagamento esperado[] = {EnumFormaPagamento::dinheiro,        EnumFormaPagamento::cartaoCredito,
                                           EnumFormaPagamento::crediario,       EnumFormaPagamento::pix,
                                           EnumFormaPagamento::cartaoDebito,    EnumFormaPagamento::valeAlimentacao,
                                           EnumFormaPagamento::valeRefeicao,    EnumFormaPagamento::outros};
    for (int v = 0; v < 8; ++v) EXPECT_EQ(enumGetByValue<EnumFormaPagamento>(v), esperado[v]) << v;
    EXPECT_FALSE(enumGetByValue<EnumFormaPagamento>(8));
    EXPECT_FALSE(enumGetByValue<EnumFormaPagamento>(-1));
    EXPECT_EQ(enumGetByDescription<EnumFormaPagamento>(QStringLiteral("Cartão de crédito")),
              EnumFormaPagamento::cartaoCredito);
    // The lookup by description is exact: a capital C in "Crédito" is enough to find nothing.
    EXPECT_FALSE(enumGetByDescription<EnumFormaPagamento>(QStringLiteral("Cartão de Crédito")));
    for (auto f : {EnumFormaPagamento::pix, EnumFormaPagamento::dinheiro, EnumFormaPagamento::crediario,
                   EnumFormaPagamento::outros})
        EXPECT_FALSE(isCartao(f));
    // Meal vouchers count as cards, while crediario is floating without being a card.
    EXPECT_TRUE(isCartao(EnumFormaPagamento::valeRefeicao));
    EXPECT_TRUE(isFlutuante(EnumFormaPagamento::crediario));
    EXPECT_FALSE(isFlutuante(EnumFormaPagamento::cartaoCredito));
    EXPECT_EQ(enumValor(EnumBandeiraCartao::outros), 99);
    EXPECT_EQ(enumGetByValue<EnumTipoProdutoComposicao>(1), EnumTipoProdutoComposicao::normal);
    EXPECT_EQ(enumGetByValue<EnumTipoProdutoComposicao>(2), EnumTipoProdutoComposicao::multissabor);
    EXPECT_EQ(enumGetByValue<EnumDeliveryPedidoStatus>(6), EnumDeliveryPedidoStatus::finalizado);
    EXPECT_EQ(enumValor(EnumModeloPOS::naoIntegrado), 99);
    EXPECT_EQ(enumGetByValue<EnumBandeiraCartao>(27), EnumBandeiraCartao::ticket);
}

TEST(VendaDto, RegistroMinimo) {
    VendaDto v(BaseDtoFields{}, {}, 1);
    EXPECT_TRUE(v.pagamento.formasPagamento.empty());
    EXPECT_TRUE(v.composicoes.empty());
    EXPECT_TRUE(v.recebimentosPagamentos.empty());
    EXPECT_TRUE(v.taxasServico.empty());
    EXPECT_TRUE(v.ordensPagamento.empty());
    EXPECT_FALSE(v.finalizacaoAtendimentos);
    // The total of a minimal sale is a plain 0, whereas the total of the add-ons is absent. The
    // two must not be treated alike.
    EXPECT_DOUBLE_EQ(v.valorTotal, 0);
    EXPECT_FALSE(v.valorTotalComplementosItens);
    EXPECT_EQ(v.tituloVendaDisplay(), QStringLiteral("Negociação"));
}

TEST(VendaDto, ListasDerivadas) {
    auto v = fixture::venda({fixture::item("a", 1), fixture::item("b", 1), fixture::item("c", 1)});
    v.itens[0].cancelado = true;
    // Item b has an id and no dates, so it is new. Item c carries a date in its base fields and
    // drops out of itensNovos, yet still counts as not cancelled: b and c make the two.
    v.itens[1].base = BaseDtoFields{QStringLiteral("b"), std::nullopt, std::nullopt, std::nullopt};
    v.itens[2].base = BaseDtoFields{QStringLiteral("c"), std::nullopt, QDateTime::currentDateTime(), std::nullopt};
    EXPECT_EQ(v.itensNaoCancelados().size(), 2u);
    ASSERT_EQ(v.itensNovos().size(), 1u);
    EXPECT_EQ(v.itensNovos()[0].base.id, QStringLiteral("b"));
    // A composition that has no base fields at all counts as new.
    VendaItemComposicaoDto semBase;
    v.composicoes.push_back(semBase);
    EXPECT_EQ(v.composicoesNovas().size(), 1u);
}

TEST(VendaDto, CodigoETitulos) {
    auto v = fixture::venda({});
    v.codigoDispositivo = 1;
    v.codigoVenda = 25;
    // The device code is padded to three digits and the sale number is not. A longer device code
    // such as 1234 is kept whole, not cut.
    EXPECT_EQ(v.codigoVendaDisplay(), QStringLiteral("001.25"));
    v.codigoDispositivo = 1234;
    v.codigoVenda = 7;
    EXPECT_EQ(v.codigoVendaDisplay(), QStringLiteral("1234.7"));

    v.tipoVenda = EnumTipoVenda::atendimento;
    v.atendimento = VendaAtendimentoDto{std::nullopt, std::nullopt, QStringLiteral("m"), QStringLiteral("c"),
                                        QStringLiteral("5"), false, 1};
    // The record has both a table and a tab here, and the table wins. Clearing idMesa lets the tab
    // show, and clearing idComanda as well leaves the loose form.
    EXPECT_EQ(v.tituloVendaDisplay(), QStringLiteral("Mesa 5"));
    v.atendimento->idMesa = std::nullopt;
    EXPECT_EQ(v.tituloVendaDisplay(), QStringLiteral("Comanda 5"));
    EXPECT_EQ(v.tituloVendaPAFDisplay(), QStringLiteral("Conta de Cliente 5"));
    v.atendimento->idComanda = std::nullopt;
    EXPECT_EQ(v.tituloVendaDisplay(), QStringLiteral("Atendimento 5"));
    EXPECT_EQ(v.tipoVendaDisplay(), QStringLiteral("(avulso 5)"));
    // This exact identifier suppresses the type text, where another one would appear as "(avulso
    // 5)".
    v.atendimento->identificador = QStringLiteral("Finalização de atendimentos");
    EXPECT_EQ(v.tipoVendaDisplay(), QString());

    v.tipoVenda = EnumTipoVenda::delivery;
    v.delivery = VendaDelivery{};
    EXPECT_FALSE(v.isIFood());
    EXPECT_EQ(v.tipoVendaDisplay(), QStringLiteral("(delivery)"));
    v.cliente = VendaClienteDto{};
    v.cliente->cnpjCliente = QStringLiteral("11222333000181");
    v.delivery->tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
    // The delivery type asks for delivery at the address, but the customer has only a CNPJ and no
    // address, and the answer is false.
    EXPECT_FALSE(v.isEntregaEndereco());
    EXPECT_FALSE(v.cliente->isCpfOrCnpj());
}

TEST(VendaDeliveryIFood, Agendamento) {
    VendaDeliveryIFood f;
    // An unset flag and an explicit false read the same, so callers need not tell them apart.
    EXPECT_EQ(f.agendamentoDisplay(), QStringLiteral("Sem agendamento."));
    f.agendado = false;
    EXPECT_EQ(f.agendamentoDisplay(), QStringLiteral("Sem agendamento."));
    f.agendado = true;
    // 4 December 2026 is a Friday, hence "Sex.", and the hour and minute are padded to two digits.
    f.dataHoraInicioAgendamento = QDateTime(QDate(2026, 12, 4), QTime(9, 5));
    f.dataHoraFinalAgendamento = QDateTime(QDate(2026, 12, 4), QTime(9, 35));
    EXPECT_EQ(f.agendamentoDisplay(), QStringLiteral("Agendado: Sex. 09:05 - 09:35"));
}

TEST(VendaFormaPagamentoDto, TransacaoNoTerminal) {
    auto f = fixture::forma("f", EnumFormaPagamento::pix, 90);
    EXPECT_FALSE(f.transacaoAtiva());
    EXPECT_EQ(f.infoParcelaPOS(), QString());
    VendaFormaPagamentoTransacaoDto t;
    f.transacao = t;
    EXPECT_TRUE(f.transacaoAtiva());  // no model: still active
    // Without a terminal model the transaction is active, but neither question that concerns the
    // terminal answers yes. Setting the model below turns the pix one on.
    EXPECT_FALSE(f.pixNaoEstornavel());
    EXPECT_FALSE(f.transacaoComCartaoAtivaNoPOS());
    f.transacao->modeloPos = EnumModeloPOS::cielo;
    EXPECT_TRUE(f.pixNaoEstornavel());
    f.formaPagamento = EnumFormaPagamento::cartaoCredito;
    f.transacao->parcelas = 3;
    EXPECT_TRUE(f.transacaoComCartaoAtivaNoPOS());
    // The amount per instalment is the form's value divided by the count: 90 in 3 gives 30.
    EXPECT_EQ(f.infoParcelaPOS(), QStringLiteral("3X ") + money(30));
    // A date in the base fields ends the transaction even though its model and instalments are
    // still filled in.
    f.transacao->base = BaseDtoFields{QStringLiteral("t"), std::nullopt, QDateTime::currentDateTime(), std::nullopt};
    EXPECT_FALSE(f.transacaoAtiva());
}

TEST(VendaClienteStore, IdaEVolta) {
    VendaClienteDto c;
    c.nomeCliente = QStringLiteral("João");
    // No customer gives no store, which differs from a customer without an address: that one gets
    // a store whose endereco holds nothing, and must convert back to an equal record.
    EXPECT_FALSE(VendaClienteStoreFactory::fromDto(std::nullopt));
    auto s = VendaClienteStoreFactory::fromDto(c);
    EXPECT_FALSE(s->endereco.value());
    EXPECT_EQ(s->toDto(), c);
}

}  // namespace

#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"

namespace {

TEST(VendaSimpleDto, Textos) {
    VendaSimpleDto v;
    v.codigoDispositivo = 12;
    v.codigoVenda = 5;
    EXPECT_EQ(v.codigoVendaDisplay(), QStringLiteral("012.5"));
    EXPECT_EQ(v.clienteDisplay(), QStringLiteral("Cliente não informado"));
    v.nomeCliente = QStringLiteral("Ana");
    v.cnpjCliente = QStringLiteral("11222333000181");
    v.cpfCliente = QStringLiteral("12345678909");
    // With both documents filled in, the CNPJ is the one shown. The CPF appears only after the
    // CNPJ is emptied below.
    EXPECT_EQ(v.clienteDisplay(), QStringLiteral("Ana (11222333000181)"));
    v.cnpjCliente = QString();
    EXPECT_EQ(v.clienteDisplay(), QStringLiteral("Ana (12345678909)"));
    v.identificador = QStringLiteral("7");
    EXPECT_EQ(v.tipoVendaDisplay(), QStringLiteral("(avulso 7)"));
    v.idMesa = QStringLiteral("m");
    // Setting a table id changes the text from avulso to mesa while the identifier stays 7.
    EXPECT_EQ(v.tipoVendaDisplay(), QStringLiteral("(mesa 7)"));
}

TEST(VendaPorProdutoDto, CasasDecimais) {
    VendaPorProdutoDto p;
    p.qtdVendida = 2.5;
    EXPECT_EQ(p.casasDecimaisQtdVendida(), 1);
    p.qtdVendida = 0.12345;
    p.casasDecimaisUnidade = 3;
    // 0.12345 has five decimals and the unit allows three, yet a sold quantity shows four. The
    // stock of 10 further down takes the unit's three, although it is a whole number.
    EXPECT_EQ(p.casasDecimaisQtdVendida(), 4);
    p.qtdEstoque = 10;
    EXPECT_EQ(p.casasDecimaisEstoque(), 3);
}

}  // namespace
