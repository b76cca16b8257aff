/*
 * Checks the live, editable form of a sale against its plain record: loading and saving, totals
 * and display texts, change tracking, cloning, payment removal and the delivery timer. A typical
 * test builds a record with the fixture helpers, passes it through a store factory, edits the
 * store and reads derived values, at times turning it back into a record to see what a save would
 * carry. Stores share parts by pointer while their base fields are copied by value, and several
 * tests pin that difference. The device id query is process-wide, so the test that sets it also
 * clears it.
 */
#include "tests/venda/venda_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using fixture::centavos;

// A sale record goes into the live store and back unchanged; a second pass
// gives exactly the same record.
void conferirIdaEVolta(const VendaDto &entrada) {
    auto venda = VendaStoreFactory::fromDto(entrada);
    // Loading a record must not count as an edit.
    EXPECT_FALSE(venda->alterada());
    const VendaDto primeira = venda->toDto();
    // The second pass starts from the output of the first, so a value that the first pass filled
    // in or normalised has to stay put from then on.
    const VendaDto segunda = VendaStoreFactory::fromDto(primeira)->toDto();
    EXPECT_TRUE(primeira == segunda);
    EXPECT_EQ(primeira.base, entrada.base);
    EXPECT_EQ(primeira.cliente, entrada.cliente);
    EXPECT_EQ(primeira.delivery, entrada.delivery);
    EXPECT_EQ(primeira.atendimento, entrada.atendimento);
    EXPECT_EQ(primeira.pagamento.formasPagamento.size(), entrada.pagamento.formasPagamento.size());
    for (size_t i = 0; i < entrada.pagamento.formasPagamento.size(); ++i)
        EXPECT_EQ(primeira.pagamento.formasPagamento[i], entrada.pagamento.formasPagamento[i]);
    // ASSERT is needed because the loop indexes both lists. It leaves just this helper, which has
    // to return void for it, and the calling test goes on.
    ASSERT_EQ(primeira.itens.size(), entrada.itens.size());
    for (size_t i = 0; i < entrada.itens.size(); ++i) {
        EXPECT_EQ(primeira.itens[i].base, entrada.itens[i].base);
        EXPECT_EQ(primeira.itens[i].vendaItemComplementoItems, entrada.itens[i].vendaItemComplementoItems);
        EXPECT_EQ(primeira.itens[i].idVendaItemComposicao, entrada.itens[i].idVendaItemComposicao);
        EXPECT_EQ(primeira.itens[i].operador, entrada.itens[i].operador);
    }
    // A record without a type comes back as negociacao, so the input is compared through that
    // default.
    EXPECT_EQ(primeira.tipoVenda, entrada.tipoVenda.value_or(EnumTipoVenda::negociacao));
    EXPECT_EQ(primeira.versao, entrada.versao);
    // The flag is expected to be true whatever the input record holds.
    EXPECT_EQ(primeira.informadoDescontoPercentualOuReais, true);
}

// AlteradaSegueOEstado repeats this CPF as a literal to put the client back to its loaded state,
// so the two must be changed together.
VendaClienteDto clienteCompleto() {
    VendaClienteDto c;
    c.idCliente = QStringLiteral("cli-1");
    c.cpfCliente = QStringLiteral("12345678909");
    c.nomeCliente = QStringLiteral("Maria da Silva");
    EnderecoDto e;
    e.logradouro = QStringLiteral("Rua das Flores");
    e.numero = QStringLiteral("10");
    e.cep = QStringLiteral("01001000");
    e.bairro = QStringLiteral("Centro");
    auto cidade = std::make_shared<CidadeDto>();
    cidade->fields.id = QStringLiteral("3550308");
    cidade->descricao = QStringLiteral("São Paulo");
    cidade->siglaEstado = QStringLiteral("SP");
    cidade->codigoCidade = 3550308;
    e.cidade = cidade;
    c.endereco = e;
    c.foneCliente = QStringLiteral("11999999999");
    c.idClienteEndereco = QStringLiteral("end-1");
    return c;
}

TEST(VendaIdaEVolta, Balcao) {
    auto dto = fixture::venda({fixture::item("a", 10, 2, 5), fixture::item("b", 3.99, 3)});
    // A cancelled line is still part of the record: the trip has to bring back both lines, not
    // just the active one.
    dto.itens[1].cancelado = true;
    dto.descontoPercentual = 2.5;
    dto.observacao = QStringLiteral("sem cebola");
    dto.cpfCnpjNotaFiscal = QStringLiteral("12345678909");
    VendaOperador op{QStringLiteral("op-1"), QStringLiteral("Ana")};
    dto.itens[0].operador = op;
    dto.itens[0].comissaoPercentual = 3;
    conferirIdaEVolta(dto);
}

TEST(VendaIdaEVolta, MesaComTaxaDeServico) {
    auto dto = fixture::venda({fixture::item("a", 25, 2), fixture::item("b", 7.5, 4)}, EnumTipoVenda::atendimento);
    dto.atendimento = VendaAtendimentoDto{fixture::baseSalva("at-1"), QStringLiteral("venda-1"), QStringLiteral("mesa-3"),
                                          std::nullopt, QStringLiteral("3"), false, 4};
    dto.numeroAtendimento = 3;
    dto.versao = 4;
    VendaTaxaServicoDto taxa;
    taxa.base = fixture::baseSalva("tx-1");
    taxa.nome = QStringLiteral("Serviço");
    taxa.tipo = EnumTipoTaxaServico::percentual;
    taxa.valor = 10;
    taxa.selecionada = true;
    dto.taxasServico.push_back(taxa);
    // The copy brings along the name and the selected flag of the 10% fee, so the fields that
    // differ are set again: a fixed 12, not selected.
    VendaTaxaServicoDto couvert = taxa;
    couvert.base = fixture::baseSalva("tx-2");
    couvert.tipo = EnumTipoTaxaServico::valor;
    couvert.valor = 12;
    couvert.selecionada = false;
    dto.taxasServico.push_back(couvert);
    VendaOrdemPagamentoDto ordem;
    ordem.base = fixture::baseSalva("op-1");
    ordem.idOrdemPagamento = 77;
    ordem.nomePOS = QStringLiteral("Caixa 2");
    dto.ordensPagamento.push_back(ordem);
    conferirIdaEVolta(dto);
    auto venda = VendaStoreFactory::fromDto(dto);
    // The items come to 25 x 2 + 7.5 x 4 = 80. The selected 10% fee adds 8 and the unselected 12
    // adds nothing, which gives 88.
    EXPECT_DOUBLE_EQ(venda->valorTotalTaxasServico(), 8);
    EXPECT_DOUBLE_EQ(venda->valorTotal(), 88);
    EXPECT_EQ(venda->tituloVendaDisplay(), QStringLiteral("Mesa 3"));
    const auto salvo = venda->toDto();
    // The test never sets the fee's own total; the store works it out and writes it into the
    // record.
    EXPECT_DOUBLE_EQ(salvo.taxasServico[0].valorTotal, 8);
}

TEST(VendaIdaEVolta, DeliveryIFood) {
    auto dto = fixture::venda({fixture::item("a", 32.9), fixture::item("b", 8)}, EnumTipoVenda::delivery);
    dto.cliente = clienteCompleto();
    VendaDelivery d;
    d.tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
    d.status = EnumDeliveryPedidoStatus::emPreparo;
    // Ninety seconds are shown in whole minutes, rounded down, as '1 minuto'. That leaves about 30
    // seconds before the expected text would change.
    d.statusDataHora = QDateTime::currentDateTime().addSecs(-90);
    d.taxaEntrega = VendaDeliveryTaxaEntrega{QStringLiteral("Centro"), 7};
    d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaNaEntrega,
                                         EnumDeliveryFormaPagamentoEntrega::dinheiro, 100, std::nullopt};
    VendaDeliveryIFood ifood;
    ifood.id = QStringLiteral("if-123");
    ifood.codigo = QStringLiteral("4521");
    ifood.agendado = true;
    // 18 December 2026 is a Friday, which the schedule texts below show as 'Sex.' and
    // 'Sexta-feira'. Another date here needs other texts there.
    ifood.dataHoraInicioAgendamento = QDateTime(QDate(2026, 12, 18), QTime(19, 5));
    ifood.dataHoraFinalAgendamento = QDateTime(QDate(2026, 12, 18), QTime(19, 35));
    d.iFood = ifood;
    dto.delivery = d;
    conferirIdaEVolta(dto);
    auto venda = VendaStoreFactory::fromDto(dto);
    EXPECT_TRUE(venda->isIFood());
    EXPECT_EQ(venda->integrador(), QStringLiteral("iFood"));
    // 32.90 + 8 for the items and 7 for the delivery fee.
    EXPECT_DOUBLE_EQ(venda->valorTotal(), 47.9);
    EXPECT_EQ(venda->delivery.value()->timeDisplay.value(), QStringLiteral("1 minuto"));
    EXPECT_EQ(venda->delivery.value()->iFood.value()->agendamentoDisplay(), QStringLiteral("Agendado: Sex. 19:05 - 19:35"));
    EXPECT_EQ(venda->delivery.value()->iFood.value()->agendamentoDisplayCompleto(),
              QStringLiteral("Agendado para: Sexta-feira, dia 18 das 19:05 às 19:35"));
    EXPECT_TRUE(dto.isEntregaEndereco());
    EXPECT_EQ(dto.tipoVendaDisplay(), QStringLiteral("(iFood)"));
}

TEST(VendaIdaEVolta, MultissaborComComplementos) {
    VendaItemComposicaoDto comp;
    comp.base = fixture::baseSalva("comp-1");
    comp.idProduto = QStringLiteral("pizza");
    comp.descricao = QStringLiteral("Pizza 2 sabores");
    comp.unidade = QStringLiteral("UN");
    comp.qtd = 1;
    auto a = fixture::item("a", 40, 0.5);
    auto b = fixture::item("b", 50, 0.5);
    // The shared id is the link between the two halves and the composition record pushed further
    // down; without it they would load as separate lines.
    a.idVendaItemComposicao = b.idVendaItemComposicao = QStringLiteral("comp-1");
    a.casasDecimaisUnidade = b.casasDecimaisUnidade = 2;
    VendaItemComplementoItemDto borda;
    borda.base = fixture::baseSalva("compl-1");
    borda.idVendaItem = QStringLiteral("a");
    borda.idComplemento = QStringLiteral("grupo-borda");
    borda.descricao = QStringLiteral("Borda recheada");
    borda.preco = 8;
    borda.descricaoComplemento = QStringLiteral("Bordas");
    borda.limiteMinimoComplemento = 0;
    borda.limiteMaximoComplemento = 1;
    a.vendaItemComplementoItems.push_back(borda);
    auto dto = fixture::venda({a, b, fixture::item("c", 6)});
    dto.composicoes.push_back(comp);
    conferirIdaEVolta(dto);

    auto venda = VendaStoreFactory::fromDto(dto);
    const auto itens = venda->itens.value();
    ASSERT_TRUE(itens[0]->composicao);
    // Comparing pointers shows that both halves hold one composition object. Two equal copies
    // would drift apart as soon as one was edited.
    EXPECT_EQ(itens[0]->composicao, itens[1]->composicao);
    EXPECT_FALSE(itens[2]->composicao);
    EXPECT_EQ(venda->composicoes().size(), 1);
    // The two counts differ on purpose of meaning: quantidadeItens gives the 3 lines, while this
    // one comes to 2, as it does with the two halves taken as one pizza.
    EXPECT_EQ(venda->qtdItensNaoCancelados(), 2);
    EXPECT_EQ(venda->quantidadeItens(), 3);
    const auto salvo = venda->toDto();
    ASSERT_EQ(salvo.composicoes.size(), 1u);
    // The composition went in without its halves being listed; the save fills the list from the
    // lines that point to it.
    EXPECT_EQ(salvo.composicoes[0].itens.size(), 2u);
    EXPECT_DOUBLE_EQ(salvo.composicoes[0].valorUnitario, 45);
    // The add-on hangs on flavour a and is reached through the composition as well.
    EXPECT_EQ(salvo.composicoes[0].complementosItens().size(), 1u);
}

TEST(VendaIdaEVolta, CrediarioERecebimentosComVariasFormasETroco) {
    auto dto = fixture::venda({fixture::item("a", 60)});
    dto.cliente = clienteCompleto();
    // The sale also settles an earlier receivable: its 30 is added to the 60 of the item, so 90 is
    // due.
    dto.recebimentosPagamentos.push_back(
        fixture::recebimento("r1", 30, QDateTime(QDate(2026, 11, 10), QTime(0, 0))));
    auto crediario = fixture::forma("f1", EnumFormaPagamento::crediario, 20);
    crediario.vencimento = QDateTime(QDate(2027, 1, 10), QTime(0, 0));
    auto cartao = fixture::forma("f2", EnumFormaPagamento::cartaoDebito, 40);
    cartao.bandeiraCartao = EnumBandeiraCartao::elo;
    VendaFormaPagamentoTransacaoDto transacao;
    transacao.base = fixture::baseSalva("tr-1");
    transacao.modeloPos = EnumModeloPOS::stone;
    // Zero instalments read as a single payment, the 'À vista' checked at the end of this test.
    transacao.parcelas = 0;
    cartao.transacao = transacao;
    auto dinheiro = fixture::forma("f3", EnumFormaPagamento::dinheiro, 50);
    dto.pagamento.formasPagamento = {crediario, cartao, dinheiro};
    dto.existeCrediarioLiquidado = false;
    conferirIdaEVolta(dto);

    auto venda = VendaStoreFactory::fromDto(dto);
    EXPECT_DOUBLE_EQ(venda->valorTotal(), 90);
    // 20 on credit + 40 by debit card + 50 in cash = 110, which is 20 more than the 90 due and
    // comes back as change.
    EXPECT_DOUBLE_EQ(venda->valorPago(), 110);
    EXPECT_DOUBLE_EQ(venda->valorTroco(), 20);
    EXPECT_TRUE(venda->temTroco());
    EXPECT_EQ(venda->pagoDescricaoDisplay(), QStringLiteral("PAGO"));
    EXPECT_TRUE(venda->temPagamentoEmCrediario());
    EXPECT_TRUE(venda->temPagamentoEmCartaoDebito());
    const auto formas = venda->pagamento.value()->formasPagamentos();
    EXPECT_EQ(formas[0]->vencimentoDisplay(), QStringLiteral("10/01/2027"));
    // This is the card form that was given a terminal transaction; with it the form counts as
    // active and as fixed.
    EXPECT_TRUE(formas[1]->transacaoAtiva());
    EXPECT_TRUE(formas[1]->fixada());
    EXPECT_EQ(dto.pagamento.formasPagamento[1].infoParcelaPOS(), QStringLiteral("À vista"));
}

TEST(VendaStore, VendaVaziaDoBalcao) {
    // No record stands for a new sale: the factory still has to supply an id and version 1, and
    // the result must not look edited.
    auto venda = VendaStoreFactory::fromDto(std::nullopt);
    EXPECT_TRUE(venda->base.value().id.has_value());
    EXPECT_EQ(venda->versao.value(), 1);
    EXPECT_FALSE(venda->vendaCancelada.value());
    EXPECT_TRUE(venda->itens.value().isEmpty());
    EXPECT_TRUE(venda->recebimentos.value()->isEmpty());
    // The receipts exist as an empty object, but the payment is null until one is set, so code
    // that reads it has to check first.
    EXPECT_FALSE(venda->pagamento.value());
    EXPECT_FALSE(venda->alterada());
    EXPECT_EQ(venda->tituloVendaDisplay(), QStringLiteral("Negociação"));
    EXPECT_EQ(venda->clienteDisplay(), QStringLiteral("Não selecionado"));
    EXPECT_EQ(venda->integrador(), QStringLiteral("Aplicativo"));
    EXPECT_FALSE(venda->showButtonNFCe());
    EXPECT_EQ(venda->pagoDescricaoDisplay(), QString());
    const std::string texto = venda->toString();
    // The text form is matched to the character: a missing part reads 'null', a zero double reads
    // '0.0', and each field ends in a comma and a line break.
    EXPECT_NE(texto.find("itens: [],\n"), std::string::npos);
    EXPECT_NE(texto.find("cliente: null,\n"), std::string::npos);
    EXPECT_NE(texto.find("tipoVenda: EnumTipoVenda.negociacao,\n"), std::string::npos);
    EXPECT_NE(texto.find("descontoPercentual: 0.0,\n"), std::string::npos);
    // The text ends in a line break and four spaces, five characters in all.
    EXPECT_EQ(texto.substr(texto.size() - 5), "\n    ");
}

TEST(VendaStore, AlteradaSegueOEstado) {
    auto dto = fixture::venda({fixture::item("a", 10, 2), fixture::item("b", 5)});
    dto.cliente = clienteCompleto();
    dto.pagamento.formasPagamento.push_back(fixture::forma("f1", EnumFormaPagamento::dinheiro, 25));
    auto venda = VendaStoreFactory::fromDto(dto);
    EXPECT_FALSE(venda->alterada());

    auto item = venda->itens.value()[0];
    // alterada compares the present state with the loaded one; it does not latch on the first
    // edit. Going from 2 to 3 sets it and going back to 2 clears it, and the same holds for the
    // payment and the client below.
    item->setQtd(3);
    EXPECT_TRUE(venda->alterada());
    item->setQtd(2);
    EXPECT_FALSE(venda->alterada());

    auto forma = venda->pagamento.value()->formasPagamentos()[0];
    forma->setValor(30);
    EXPECT_TRUE(venda->alterada());
    forma->setValor(25);
    EXPECT_FALSE(venda->alterada());

    venda->cliente.value()->cpf = QStringLiteral("98765432100");
    EXPECT_TRUE(venda->alterada());
    venda->cliente.value()->cpf = QStringLiteral("12345678909");
    EXPECT_FALSE(venda->alterada());

    // A new id is not a change; an added add-on is.
    auto novaBase = item->base.value();
    novaBase.id = generateUuidV1();
    item->base = novaBase;
    auto baseVenda = venda->base.value();
    baseVenda.id = generateUuidV1();
    venda->base = baseVenda;
    EXPECT_FALSE(venda->alterada());
    VendaItemComplementoItemDto extra;
    extra.descricao = QStringLiteral("Gelo");
    item->setComplementoItens({VendaItemComplementoItemStoreFactory::fromDto(extra)});
    EXPECT_TRUE(venda->alterada());
}

TEST(VendaStore, TextoDaLinhaSegueComplementosEVendedor) {
    auto dto = fixture::item("a", 10);
    VendaItemComplementoItemDto extra;
    extra.descricao = QStringLiteral("Gelo");
    extra.preco = 1;
    dto.vendaItemComplementoItems.push_back(extra);
    dto.operador = VendaOperador{QStringLiteral("op"), QStringLiteral("Ana")};
    auto venda = VendaStoreFactory::fromDto(fixture::venda({dto}));
    auto item = venda->itens.value()[0];
    // 10 for the item and 1 for the add-on. Deselecting the add-on takes the net total down to 10
    // but leaves it in the full list, from where it is selected again.
    EXPECT_NE(item->toString().find("valorTotalLiquido: 11.0,"), std::string::npos);
    item->complementoItensAll()[0]->setSelecionado(false);
    EXPECT_TRUE(venda->alterada());
    EXPECT_NE(item->toString().find("valorTotalLiquido: 10.0,"), std::string::npos);
    item->complementoItensAll()[0]->setSelecionado(true);
    EXPECT_FALSE(venda->alterada());
    // Renaming through the pointer must reach both the change check and the text of the sale, so
    // the item cannot be handing out a detached copy of its operator.
    item->operador()->nome = QStringLiteral("Bia");
    EXPECT_TRUE(venda->alterada());
    EXPECT_NE(venda->toString().find("nome: Bia"), std::string::npos);
    item->setOperador(nullptr);
    EXPECT_NE(item->toString().find("operador: null,"), std::string::npos);
}

TEST(VendaStore, TempoDecorridoDoDeliveryNaoEAlteracao) {
    auto dto = fixture::venda({fixture::item("a", 10)}, EnumTipoVenda::delivery);
    VendaDelivery d;
    d.status = EnumDeliveryPedidoStatus::aberto;
    d.statusDataHora = QDateTime::currentDateTime().addSecs(-30);
    dto.delivery = d;
    auto venda = VendaStoreFactory::fromDto(dto);
    auto delivery = venda->delivery.value();
    delivery->timeDisplay = QStringLiteral("12 minutos");  // what a later tick writes
    // The elapsed time follows from the clock. If it were compared, an untouched order would look
    // edited after a tick; it still appears in the text form.
    EXPECT_FALSE(venda->alterada());
    EXPECT_NE(venda->toString().find("timeDisplay: 12 minutos"), std::string::npos);
    delivery->setStatus(EnumDeliveryPedidoStatus::emPreparo);
    EXPECT_TRUE(venda->alterada());
    // A status change can start the timer, as TimerDoDelivery shows, so it is stopped before the
    // store goes away.
    delivery->stopTimer();
}

TEST(VendaStore, TimerDoDelivery) {
    VendaDeliveryIFood ifood;
    ifood.id = QStringLiteral("if-1");
    ifood.codigo = QStringLiteral("1");
    VendaDelivery d;
    d.status = EnumDeliveryPedidoStatus::aberto;
    // 2 h 59 min is shown as '2 horas': the hours are kept and the rest is cut off. One minute is
    // left before the text would change.
    d.statusDataHora = QDateTime::currentDateTime().addSecs(-(2 * 3600 + 59 * 60));
    d.iFood = ifood;
    auto store = VendaDeliveryStoreFactory::fromDto(d);
    EXPECT_EQ(store->timeDisplay.value(), QStringLiteral("2 horas"));
    // Building the store writes the text once but starts no timer; that takes playTimer.
    EXPECT_FALSE(store->timerAtivo());
    store->playTimer();
    // A second call while the timer runs must not add another one to stop: the single status
    // change below has to be enough.
    store->playTimer();
    EXPECT_TRUE(store->timerAtivo());
    store->setStatus(EnumDeliveryPedidoStatus::finalizado);
    EXPECT_FALSE(store->timerAtivo());
    // Leaving the finalised state starts the timer again without a call to playTimer.
    store->setStatus(EnumDeliveryPedidoStatus::emPreparo);
    EXPECT_TRUE(store->timerAtivo());
    // The flag sits on the nested iFood store, yet writing it has to stop the timer of the
    // delivery that holds it.
    store->iFood.value()->canceladoPeloIFood = true;
    EXPECT_FALSE(store->timerAtivo());

    // The tick rewrites the text from the status time.
    store->setStatusDataHora(QDateTime::currentDateTime().addSecs(-5));
    store->playTimer();
    QElapsedTimer relogio;
    relogio.start();
    // No event loop runs by itself here, so events are processed by hand to let the timer fire.
    // Two texts are accepted because a second may pass meanwhile, and 3000 ms bounds the wait.
    while (store->timeDisplay.value() != QStringLiteral("5 segundos") &&
           store->timeDisplay.value() != QStringLiteral("6 segundos") && relogio.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Checks the unit and not the number, so a tick that comes late still passes.
    EXPECT_TRUE(store->timeDisplay.value()->endsWith(QStringLiteral("segundos")));
    store->stopTimer();

    VendaDelivery semHora;
    // With neither a status nor a status time there is no text to show, and the delivery counts as
    // neither open nor finalised.
    auto sem = VendaDeliveryStoreFactory::fromDto(semHora);
    EXPECT_FALSE(sem->timeDisplay.value());
    EXPECT_FALSE(sem->statusEmAberto());
    EXPECT_FALSE(sem->statusEmFinalizado());
}

TEST(VendaStore, RecriarIds) {
    auto dto = fixture::venda({fixture::item("a", 10), fixture::item("b", 5)});
    // Line b and the payment form below carry a deletion time, so the renewal of ids is tried on
    // removed parts too.
    dto.itens[1].base.dataHoraDeletado = QDateTime(QDate(2026, 12, 1), QTime(11, 0));
    auto removida = fixture::forma("f1", EnumFormaPagamento::dinheiro, 5);
    removida.base = fixture::baseSalva("f1");
    removida.base.dataHoraDeletado = QDateTime(QDate(2026, 12, 1), QTime(11, 0));
    dto.pagamento.formasPagamento.push_back(removida);
    auto venda = VendaStoreFactory::fromDto(dto);
    const auto idAntigo = venda->base.value().id;
    venda->recriarIds();
    const auto idNovo = venda->base.value().id;
    EXPECT_NE(idNovo, idAntigo);
    const auto itens = venda->itens.value();
    EXPECT_NE(itens[1]->base.value().id, QStringLiteral("b"));
    // A removed part gets a new id but stays removed. The creation time of line a, by contrast, is
    // cleared, which makes it a line not yet stored.
    EXPECT_TRUE(itens[1]->base.value().dataHoraDeletado);
    EXPECT_FALSE(itens[0]->base.value().dataHoraCriado);
    // Lines and payments have to take over the new sale id, or they would still point to the old
    // sale.
    EXPECT_EQ(itens[0]->idVenda, idNovo);
    // getPagamentos still lists removed forms; formasPagamentos would leave this one out.
    const auto forma = venda->pagamento.value()->getPagamentos()[0];
    EXPECT_NE(forma->base.value().id, QStringLiteral("f1"));
    EXPECT_TRUE(forma->deletado.value());
    EXPECT_EQ(forma->idVenda, idNovo);
    const auto salvo = venda->toDto();
    // Line a counts as new after the renewal; line b does not, being removed.
    EXPECT_EQ(salvo.itensNovos().size(), 1u);
}

TEST(VendaStore, ClonesCopiamAsBasesPorValor) {
    // Deleting the copy of an add-on never deletes the original.
    VendaItemComplementoItemDto extraDto;
    extraDto.base = fixture::baseSalva("x");
    extraDto.descricao = QStringLiteral("Bacon");
    extraDto.preco = 4;
    auto extra = VendaItemComplementoItemStoreFactory::fromDto(extraDto);
    auto copia = extra->clone();
    EXPECT_EQ(copia->base.value().id, extra->base.value().id);
    auto b = copia->base.value();
    b.dataHoraDeletado = QDateTime::currentDateTime();
    // Written to the copy alone. If clones shared their base, the original add-on would now be
    // deleted as well.
    copia->base = b;
    EXPECT_TRUE(copia->deletado());
    EXPECT_FALSE(extra->deletado());

    auto formaDto = fixture::forma("f1", EnumFormaPagamento::cartaoCredito, 10);
    formaDto.base = fixture::baseSalva("f1");
    auto forma = VendaFormaPagamentoStoreFactory::fromDto(formaDto);
    auto formaCopia = forma->clone();
    EXPECT_EQ(formaCopia->base.value().id, QStringLiteral("f1"));
    formaCopia->setDeletado();
    EXPECT_TRUE(formaCopia->deletado.value());
    EXPECT_FALSE(forma->deletado.value());
    // The removal of a form shows in its flag and in the deletion time of its base, so the
    // original is checked for both.
    EXPECT_FALSE(forma->base.value().dataHoraDeletado);

    // The copy of an item owns copies of its add-ons.
    auto itemDto = fixture::item("i", 10);
    itemDto.vendaItemComplementoItems.push_back(extraDto);
    auto item = VendaItemStoreFactory::fromDto(itemDto);
    auto itemCopia = item->clone();
    auto bc = itemCopia->complementoItensAll()[0]->base.value();
    bc.dataHoraDeletado = QDateTime::currentDateTime();
    itemCopia->complementoItensAll()[0]->base = bc;
    EXPECT_FALSE(item->complementoItensAll()[0]->deletado());
    // complementoItens leaves out deleted add-ons while complementoItensAll keeps them: the
    // original still shows 1 and the copy 0.
    EXPECT_EQ(item->complementoItens().size(), 1);
    EXPECT_EQ(itemCopia->complementoItens().size(), 0);
}

TEST(VendaStore, CloneDeSaborOcupaOLugarNaComposicao) {
    auto comp = std::make_shared<VendaItemComposicaoStore>();
    // Building a flavour with a composition also enters it in the composition's list, here a at
    // index 0 and b at index 1.
    auto a = VendaItemStoreFactory::fromDto(fixture::item("a", 40, 0.5), comp);
    auto b = VendaItemStoreFactory::fromDto(fixture::item("b", 50, 0.5), comp);
    auto copia = b->clone();
    const auto lista = comp->itens.value();
    ASSERT_EQ(lista.size(), 2);
    // The clone takes over the place of b instead of becoming a third flavour, so the list stays
    // at 2, while b itself still refers to the composition.
    EXPECT_EQ(lista[1], copia.get());
    EXPECT_EQ(copia->base.value().id, QStringLiteral("b"));
    EXPECT_EQ(b->composicao, comp);

    auto compCopia = comp->clone();
    // Cloning the composition makes a refer to the clone, yet the list of the old one still
    // reaches the same a: the 0.4 set on a is read back through comp.
    EXPECT_EQ(a->composicao, compCopia);
    a->setQtd(0.4);
    EXPECT_DOUBLE_EQ(comp->itens.value()[0]->qtd.value(), 0.4);
}

TEST(VendaStore, RemoverPagamento) {
    auto dto = fixture::venda({fixture::item("a", 10)});
    auto salva = fixture::forma("f1", EnumFormaPagamento::cartaoCredito, 4);
    // This base marks f1 as already stored, while f2 gets none. The difference decides how each of
    // them is removed below.
    salva.base = fixture::baseSalva("f1");
    dto.pagamento.formasPagamento = {salva, fixture::forma("f2", EnumFormaPagamento::dinheiro, 6)};
    auto venda = VendaStoreFactory::fromDto(dto);
    auto pag = venda->pagamento.value();
    EXPECT_DOUBLE_EQ(venda->valorPago(), 10);
    pag->removerPagamento(pag->formasPagamentos()[0]);
    // A stored form is kept and marked, so that its deletion can be saved. It leaves the active
    // list and the paid sum, 10 - 4 = 6.
    EXPECT_EQ(pag->getPagamentos().size(), 2);
    EXPECT_EQ(pag->formasPagamentos().size(), 1);
    EXPECT_DOUBLE_EQ(venda->valorPago(), 6);
    EXPECT_FALSE(venda->temPagamentoEmCartao());
    // f1 has left the active list, so index 0 is now f2. Not being stored, it is dropped outright,
    // and the one entry left is the marked f1.
    pag->removerPagamento(pag->formasPagamentos()[0]);
    EXPECT_EQ(pag->getPagamentos().size(), 1);
    EXPECT_EQ(venda->pagoDescricaoDisplay(), QString());
    const auto salvo = venda->toDto();
    ASSERT_EQ(salvo.pagamento.formasPagamento.size(), 1u);
    // The record must still carry the removed form with its deletion time, while the amounts paid
    // leave it out and come to 0.
    EXPECT_TRUE(salvo.pagamento.formasPagamento[0].base.dataHoraDeletado);
    EXPECT_TRUE(salvo.pagamento.formasPagamento[0].pagamentoCanceladoPeloUsuario);
    EXPECT_DOUBLE_EQ(salvo.valorPago, 0);
    EXPECT_DOUBLE_EQ(salvo.pagamento.valorTotalPago(), 0);

    VendaPagamentoStore vazio;
    EXPECT_DOUBLE_EQ(vazio.valorTotalPago(), 0);
    vazio.adicionarPagamento(VendaFormaPagamentoStoreFactory::fromDto(fixture::forma("x", EnumFormaPagamento::pix, 0.10)));
    vazio.adicionarPagamento(VendaFormaPagamentoStoreFactory::fromDto(fixture::forma("y", EnumFormaPagamento::pix, 0.20)));
    // In doubles 0.10 + 0.20 gives 0.30000000000000004, so this exact match holds only if the sum
    // is rounded.
    EXPECT_EQ(vazio.valorTotalPago(), 0.3);
}

TEST(VendaStore, LeituraDaUltimaOrdemNaoReordenaALista) {
    auto venda = VendaStoreFactory::fromDto(fixture::venda({fixture::item("a", 10)}));
    // With no payment order at all, the last one reads as cancelled and not as finalised.
    EXPECT_TRUE(venda->ultimaOrdemPagamentoCancelada());
    EXPECT_FALSE(venda->ultimaOrdemPagamentoFinalizada());
    VendaOrdemPagamentoDto recente, antiga;
    recente.base = fixture::baseSalva("o2");
    recente.base->dataHoraCriado = QDateTime(QDate(2026, 12, 2), QTime(10, 0));
    recente.status = EnumStatusOrdemPagamento::finalizada;
    antiga.base = fixture::baseSalva("o1");
    antiga.status = EnumStatusOrdemPagamento::cancelada;
    // The newer order goes in first, so simply taking the last element would give the cancelled
    // one. The creation time has to decide.
    venda->ordensPagamento = {VendaOrdemPagamentoStoreFactory::fromDto(recente), VendaOrdemPagamentoStoreFactory::fromDto(antiga)};
    // Keeps the sequence from before the reads; a getter that sorted the stored list in place
    // would break the comparison at the end.
    const auto antes = venda->ordensPagamento.value();
    EXPECT_EQ(venda->statusUltimaOrdemPagamento(), EnumStatusOrdemPagamento::finalizada);
    EXPECT_TRUE(venda->ultimaOrdemPagamentoFinalizada());
    EXPECT_EQ(venda->ordensPagamento.value(), antes);
}

TEST(VendaStore, EstadoETitulos) {
    auto dto = fixture::venda({fixture::item("a", 10), fixture::item("b", 5)}, EnumTipoVenda::atendimento);
    dto.itens[1].cancelado = true;
    dto.atendimento = VendaAtendimentoDto{fixture::baseSalva("at"), std::nullopt, std::nullopt, QStringLiteral("com-1"),
                                          QStringLiteral("12"), false, 1};
    dto.codigoDispositivo = 12;
    dto.codigoVenda = 5;
    auto venda = VendaStoreFactory::fromDto(dto);
    EXPECT_EQ(venda->tituloVendaDisplay(), QStringLiteral("Comanda 12"));
    EXPECT_EQ(venda->tituloVendaPAFDisplay(), QStringLiteral("Conta de Cliente 12"));
    // Device 12 is padded to three digits, then come a dot and the sale number 5.
    EXPECT_EQ(venda->codigoVendaDisplay(), QStringLiteral("012.5"));
    EXPECT_EQ(venda->qtdItensNaoCancelados(), 1);
    EXPECT_TRUE(venda->itensNovos().isEmpty());
    EXPECT_FALSE(venda->cancelada());
    // A deletion time is what makes the sale as a whole count as cancelled; the cancelled line b
    // had no such effect.
    venda->setDataHoraDeletado(QDateTime::currentDateTime());
    EXPECT_TRUE(venda->cancelada());
    // With neither a table id nor a comanda id the title falls back to the bare number. The record
    // is separate from the store, so it still reads as a comanda below.
    venda->atendimento.value()->idComanda = std::nullopt;
    EXPECT_EQ(venda->tituloVendaDisplay(), QStringLiteral("12"));
    EXPECT_EQ(dto.tipoVendaDisplay(), QStringLiteral("(comanda 12)"));

    // Half paid.
    auto pag = std::make_shared<VendaPagamentoStore>();
    pag->adicionarPagamento(VendaFormaPagamentoStoreFactory::fromDto(fixture::forma("f", EnumFormaPagamento::pix, 4)));
    venda->setPagamento(pag);
    EXPECT_EQ(venda->pagoDescricaoDisplay(), QStringLiteral("PARCIALMENTE PAGO"));
    // Line b is cancelled, so 10 is due. With 4 paid, 6 remains, and the change is the same gap
    // with its sign turned, 4 - 10 = -6.
    EXPECT_DOUBLE_EQ(venda->valorRestante(), 6);
    EXPECT_DOUBLE_EQ(venda->valorTroco(), -6);
}

TEST(VendaStore, CriadoPeloProprioDispositivo) {
    auto venda = VendaStoreFactory::fromDto(fixture::venda({}));
    // The query is asked at the time of the call, so the same store answers differently once
    // another one is set.
    BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("disp-1")); });
    EXPECT_TRUE(venda->criadoPeloProprioDispositivo());
    BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("outro")); });
    EXPECT_FALSE(venda->criadoPeloProprioDispositivo());
    // The query outlives the test, so it is cleared for the tests that follow. The checks above
    // use EXPECT, which lets a failed one still get here.
    BaseDtoFields::setDeviceIdQuery({});
}

TEST(UltimaVendaStore, Reset) {
    UltimaVendaStore ultima;
    EXPECT_FALSE(ultima.temVenda());
    // The fields are given non-default values first, so that reset has something to clear.
    ultima.setVenda(VendaStoreFactory::fromDto(std::nullopt));
    ultima.setFinalizadaComPendencia(true, QStringLiteral("NFC-e não vinculada"));
    ultima.setLoader(true);
    ultima.contasPagarReceber.push_back({});
    EXPECT_TRUE(ultima.temVenda());
    ultima.reset();
    EXPECT_FALSE(ultima.temVenda());
    EXPECT_FALSE(ultima.finalizadaComPendencia());
    EXPECT_FALSE(ultima.mensagemFinalizadaComPendencia());
    EXPECT_FALSE(ultima.loader.value());
    EXPECT_TRUE(ultima.contasPagarReceber.empty());
}

}  // namespace

namespace {

// An import appends thousands of lines: each append reuses the list's own
// storage (no copy of what it holds) and is seen once, by value and total.
TEST(VendaStore, AdicionarItemNaoCopiaALista) {
    auto venda = VendaStoreFactory::fromDto(fixture::venda({fixture::item("a", 10)}));
    // The temporary sale is gone after this statement; the copied list keeps its items alive
    // through their pointers.
    const auto extra = VendaStoreFactory::fromDto(fixture::venda({fixture::item("b", 5), fixture::item("c", 2)}))->itens.value();
    QList<VendaItemPtr> comFolga = venda->itens.value();
    // With room for 16, two appends cannot force a reallocation, so a changed address later on
    // would mean that the list was copied.
    comFolga.reserve(16);
    // Moved and not copied: a second holder of this implicitly shared list would make the first
    // append detach, which is a copy.
    venda->itens = std::move(comFolga);
    const VendaItemPtr *dados = venda->itens.value().constData();
    int avisos = 0;
    // The subscription lasts as long as the returned object, so it has to be kept until the
    // appends are done.
    const auto aviso = venda->itens.addNotifier([&] { ++avisos; });
    for (const auto &i : extra) venda->adicionarItem(i);
    EXPECT_EQ(venda->itens.value().constData(), dados) << "the list was copied";
    EXPECT_EQ(venda->itens.value().size(), 3);
    EXPECT_EQ(avisos, 2) << "one change per append";
    EXPECT_DOUBLE_EQ(venda->valorTotalBrutoItens(), 17);
}

TEST(VendaStore, ItensAgrupadosSaoNovosENaoMexemNaVenda) {
    auto a = fixture::item("a", 5);
    auto b = fixture::item("b", 5);
    // The same product puts lines a and b in one group and leaves c in another; the three units
    // are spread over two groups.
    b.idProduto = a.idProduto;
    auto venda = VendaStoreFactory::fromDto(fixture::venda({a, b, fixture::item("c", 2)}));
    const auto agrupados = venda->itensAgrupados();
    ASSERT_EQ(agrupados.size(), 2);
    double total = 0;
    for (const auto &i : agrupados) total += i->qtd.value();
    EXPECT_DOUBLE_EQ(total, 3);
    // The groups are objects of their own, so a quantity of 9 set on one must not reach the lines
    // of the sale.
    agrupados[0]->setQtd(9);
    EXPECT_EQ(venda->itens.value().size(), 3);
    EXPECT_FALSE(venda->alterada());
}

}  // namespace

namespace {

TEST(VendaStore, CopyWithCompartilhaAsPartes) {
    auto local = VendaStoreFactory::fromDto(fixture::venda({fixture::item("a", 10)}));
    auto dtoNuvem = fixture::venda({fixture::item("a", 10), fixture::item("b", 4)}, EnumTipoVenda::atendimento);
    dtoNuvem.versao = 7;
    dtoNuvem.observacao = QStringLiteral("da nuvem");
    auto nuvem = VendaStoreFactory::fromDto(dtoNuvem);
    local->copyWith(*nuvem);
    EXPECT_EQ(local->versao.value(), 7);
    EXPECT_EQ(local->observacao.value(), QStringLiteral("da nuvem"));
    // The two lists hold the same pointers: the lines are shared after copyWith, and an edit to
    // one of them is seen by both sales.
    EXPECT_EQ(local->itens.value(), nuvem->itens.value());
    EXPECT_DOUBLE_EQ(local->valorTotal(), 14);
    // Taken over as the other is stored: no change made here.
    EXPECT_FALSE(local->alterada());
    // Changed where the other one was changed.
    auto mudada = VendaStoreFactory::fromDto(dtoNuvem);
    mudada->observacao = QStringLiteral("sem gelo");
    local->copyWith(*mudada);
    // mudada was edited after it was loaded, and copyWith takes over that difference from the
    // loaded state together with the value.
    EXPECT_TRUE(local->alterada());
}

TEST(FormasPagamentoOperacao, RecebimentoSemVencimentoPorUltimo) {
    auto dto = fixture::venda({});
    dto.recebimentosPagamentos.push_back(fixture::recebimento("sem", 10, std::nullopt));
    dto.recebimentosPagamentos.push_back(fixture::recebimento("com", 10, QDateTime(QDate(2026, 1, 1), QTime(0, 0))));
    // This 12 has to cover two receipts of 10, so one is settled in full and the other in part.
    dto.pagamento.formasPagamento.push_back(fixture::forma("f", EnumFormaPagamento::dinheiro, 12));
    auto venda = VendaStoreFactory::fromDto(dto);
    venda->calcularValorFormasPagamentoOperacao();
    const auto rec = *venda->recebimentos.value();
    EXPECT_DOUBLE_EQ(rec[1]->valorLiquidado(), 10);  // with a due date: settled first
    // The receipt without a due date gets what is left, 12 - 10 = 2, although it stands first in
    // the list, whose order does not change.
    EXPECT_DOUBLE_EQ(rec[0]->valorLiquidado(), 2);
}

}  // namespace
