/*
 * Builds five ready-made sales from literals, one builder per kind, so a call repeated with the
 * same id gives the same amounts and keys. Each builder takes its header and child keys from
 * `campos`, its plain lines from `item` and, where it has payments, those from `forma`; it then
 * writes the sale totals by hand and returns through `completa`. Nothing adds the lines up, so a
 * changed price or quantity means changing the totals too. `unica` is a separate last step,
 * applied to a finished sale when its child keys must not clash with those of another copy.
 */
#pragma once

// Sales of every kind, with fixed ids and times, for the sale wire records
// and the sale sync service.
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

namespace vendas_exemplo {

// Local time, since no time spec is given, so the instant it stands for depends on the machine's
// zone. The 120 ms let a test notice a format that drops milliseconds. Most other times here are
// offsets from this one.
inline const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
inline const QString kOutro = QStringLiteral("cccccccc-0000-0000-0000-00000000000c");

// Sets just the key and the creation time; the other base fields keep their defaults.
inline BaseDtoFields campos(const QString &id) {
    BaseDtoFields b;
    b.id = id;
    b.dataHoraCriado = kCriado;
    return b;
}

// A record as the sale keeps it once stored: no total left empty.
inline VendaDto completa(VendaDto v) {
    // Only empty totals are written. In `balcao` the add-on total of 13 stays, while the service
    // fee total, not set there, becomes 0. The sale is taken by value, so the caller's copy does
    // not change.
    for (auto *o : {&v.valorTotalComplementosItens, &v.valorTotalDescontoReaisItens, &v.valorTotalTaxasServico})
        if (!*o) *o = 0.0;
    // The items are taken by reference, so the pointers reach into the sale that is returned, not
    // into a temporary copy.
    for (auto &i : v.itens)
        for (auto *o : {&i.precoCustoUnitario, &i.outrosCustosUnitario, &i.margem, &i.descontoReaisOperacao,
                        &i.taxaEntregaReaisOperacao, &i.taxaServicoReaisOperacao, &i.valorTotalComplementos})
            if (!*o) *o = 0.0;
    return v;
}

// The id also makes the product id and the description: "d1" gives "prod-d1" and "Produto d1".
// Gross, net and operation totals are all quantity times price, with no discount, fee or add-on in
// them, so a caller that adds add-ons must set their total itself.
inline VendaItemDto item(const QString &idVenda, const QString &id, double qtd, double preco) {
    VendaItemDto i;
    i.base = campos(id);
    i.idVenda = idVenda;
    i.idProduto = QStringLiteral("prod-") + id;
    i.descricao = QStringLiteral("Produto ") + id;
    i.unidade = QStringLiteral("UN");
    i.casasDecimaisUnidade = 0;
    i.precoCustoUnitario = preco / 2;
    i.valorUnitario = preco;
    i.qtd = qtd;
    i.valorTotalBruto = qtd * preco;
    i.valorTotalLiquido = qtd * preco;
    i.valorTotalOperacao = qtd * preco;
    return i;
}

// Counts the whole amount towards the sale by setting `valorVenda` equal to `valor`. A payment
// that settles something else must overwrite that afterwards, as `crediario` does.
inline VendaFormaPagamentoDto forma(const QString &idVenda, const QString &id, EnumFormaPagamento f, double valor) {
    VendaFormaPagamentoDto p;
    p.base = campos(id);
    p.idVenda = idVenda;
    p.idDispositivo = kOutro;
    p.formaPagamento = f;
    p.valor = valor;
    p.valorVenda = valor;
    return p;
}

// A counter sale: a customer with address, an item with two add-ons, cash
// and a card paid on an integrated terminal.
inline VendaDto balcao(const QString &id = QStringLiteral("v-balcao")) {
    VendaDto v(campos(id), {}, 1);
    v.tipoVenda = EnumTipoVenda::negociacao;
    v.codigoVenda = 57;
    v.codigoDispositivo = 1;
    v.idDispositivo = kOutro;
    // Ends at 14:09:09, after the card transaction below, which is stamped 100 seconds after
    // creation, at 14:08:49.
    v.dataHoraFinalizada = kCriado.addSecs(120);
    v.vendaCancelada = false;
    v.idOperador = QStringLiteral("op1");
    VendaItemDto lanche = item(id, QStringLiteral("i1"), 2, 18.5);
    VendaItemComplementoItemDto bacon;
    bacon.base = campos(QStringLiteral("c1"));
    bacon.idVendaItem = QStringLiteral("i1");
    bacon.idComplemento = QStringLiteral("comp1");
    bacon.descricao = QStringLiteral("Bacon");
    bacon.preco = 4;
    bacon.descricaoComplemento = QStringLiteral("Adicionais");
    bacon.limiteMinimoComplemento = 0;
    bacon.limiteMaximoComplemento = 3;
    // Copied once bacon is fully set, so it keeps the same parent item, add-on group and limits;
    // only key, description and price are replaced.
    VendaItemComplementoItemDto queijo = bacon;
    queijo.base = campos(QStringLiteral("c2"));
    queijo.descricao = QStringLiteral("Queijo");
    queijo.preco = 2.5;
    lanche.vendaItemComplementoItems = {bacon, queijo};
    // Add-on prices are per unit of the item: 2 x (4 + 2.5) = 13.
    lanche.valorTotalComplementos = 13;
    lanche.operador = VendaOperador{QStringLiteral("op2"), QStringLiteral("Ana")};
    lanche.idPontoImpressaoConfig = QStringLiteral("pi1");
    // The list holds copies, so the first item must be complete before this line; later changes to
    // the local variable would not reach the sale.
    v.itens = {lanche, item(id, QStringLiteral("i2"), 1, 7)};
    // Items give 2 x 18.5 + 7 = 44, and the add-ons bring it to 57. Payments of 20 and 40 make 60,
    // which leaves 3 in change.
    v.valorTotalBrutoItens = 44;
    v.valorTotalComplementosItens = 13;
    v.valorTotalLiquidoItens = 57;
    v.valorTotal = 57;
    v.valorTotalLiquido = 57;
    v.valorPago = 60;
    v.valorTroco = 3;
    VendaClienteDto c;
    c.idCliente = QStringLiteral("cli1");
    c.cpfCliente = QStringLiteral("12345678909");
    c.nomeCliente = QStringLiteral("João da Silva");
    c.foneCliente = QStringLiteral("11999990000");
    EnderecoDto e;
    e.logradouro = QStringLiteral("Rua das Flores");
    e.numero = QStringLiteral("10");
    e.cep = QStringLiteral("01001-000");
    e.bairro = QStringLiteral("Centro");
    auto cidade = std::make_shared<CidadeDto>();
    cidade->fields.id = QStringLiteral("cid1");
    cidade->codigoCidade = 3550308;
    cidade->descricao = QStringLiteral("São Paulo");
    cidade->siglaEstado = QStringLiteral("SP");
    e.cidade = cidade;
    c.endereco = e;
    v.cliente = c;
    v.cpfCnpjNotaFiscal = QStringLiteral("12345678909");
    VendaFormaPagamentoDto dinheiro = forma(id, QStringLiteral("f1"), EnumFormaPagamento::dinheiro, 20);
    dinheiro.idDispositivo = kOutro;
    VendaFormaPagamentoDto cartao = forma(id, QStringLiteral("f2"), EnumFormaPagamento::cartaoCredito, 40);
    cartao.idDispositivo.clear();  // goes up under the sender
    cartao.bandeiraCartao = EnumBandeiraCartao::mastercard;
    VendaFormaPagamentoTransacaoDto t;
    t.base = campos(QStringLiteral("t1"));
    // Must equal the key of the card payment, "f2"; `unica` prefixes both sides so that they still
    // match.
    t.idVendaFormaPagamento = QStringLiteral("f2");
    t.idTransacao = QStringLiteral("tx-998");
    t.codigoAutorizacao = QStringLiteral("A1B2C3");
    t.nsuTransacao = QStringLiteral("000123");
    t.parcelas = 3;
    t.tipoParcelamento = EnumTipoParcelamentoPos::parceladoLojista;
    t.modeloPos = EnumModeloPOS::stone;
    t.dataHoraTransacao = kCriado.addSecs(100);
    t.serialDispositivo = QStringLiteral("SN-77");
    cartao.transacao = t;
    v.pagamento.formasPagamento = {dinheiro, cartao};
    return completa(v);
}

// A table sale: its service, a service fee, a payment order and a line moved
// from another table.
inline VendaDto mesa(const QString &id = QStringLiteral("v-mesa")) {
    // This sale gets no end time, amount paid or payment lines; its one payment record is the
    // payment order.
    VendaDto v(campos(id), {item(id, QStringLiteral("m1"), 3, 9.9)}, 4);
    v.tipoVenda = EnumTipoVenda::atendimento;
    v.codigoVenda = 12;
    v.codigoDispositivo = 2;
    v.idDispositivo = kOutro;
    v.numeroAtendimento = 31;
    VendaItemTransferenciaDto t;
    t.base = campos(QStringLiteral("tr1"));
    // The original sale and item named here are not part of this sample. They point outside it, so
    // `unica` leaves both ids as they are.
    t.idVendaOriginal = QStringLiteral("v-outra-mesa");
    t.idVendaItem = QStringLiteral("m0");
    t.dataHoraAberturaVendaOriginal = kCriado.addSecs(-3600);
    t.qtd = 1;
    t.operacao = EnumOperacaoTransferencia::transferenciaItens;
    v.itens[0].vendaItemTransferencia = t;
    v.itens[0].observacao = QStringLiteral("Transf. da Mesa 4\n");
    VendaAtendimentoDto a;
    a.base = campos(QStringLiteral("at1"));
    a.idVenda = id;
    a.idMesa = QStringLiteral("mesa-7");
    a.identificador = QStringLiteral("7");
    a.versao = 4;
    v.atendimento = a;
    VendaTaxaServicoDto taxa;
    taxa.base = campos(QStringLiteral("tx1"));
    taxa.idVenda = id;
    taxa.idTaxaServico = QStringLiteral("ts1");
    taxa.nome = QStringLiteral("Serviço 10%");
    taxa.tipo = EnumTipoTaxaServico::percentual;
    // The fee is 10% of the 29.7 in items, which is 2.97, and the sale total is 29.7 + 2.97 =
    // 32.67.
    taxa.valor = 10;
    taxa.valorTotal = 2.97;
    taxa.obrigatoria = false;
    taxa.selecionada = true;
    v.taxasServico = {taxa};
    v.valorTotalTaxasServico = 2.97;
    v.ordensPagamento = {VendaOrdemPagamentoDto::novo(campos(QStringLiteral("op-1")), 4411, id, QStringLiteral("POS balcão"),
                                                      EnumStatusOrdemPagamento::finalizada)};
    v.valorTotalBrutoItens = 29.7;
    v.valorTotal = 32.67;
    v.valorTotalLiquido = 32.67;
    return completa(v);
}

// A delivery order from iFood, scheduled, with a fee and payment on delivery.
inline VendaDto deliveryIFood(const QString &id = QStringLiteral("v-ifood")) {
    VendaDto v(campos(id), {item(id, QStringLiteral("d1"), 1, 45)}, 2);
    v.tipoVenda = EnumTipoVenda::delivery;
    v.codigoVenda = 88;
    v.codigoDispositivo = 1;
    v.idDispositivo = kOutro;
    VendaDelivery d;
    d.tipoEntrega = EnumDeliveryTipoEntrega::entregaNoEndereco;
    d.status = EnumDeliveryPedidoStatus::emPreparo;
    // Given in UTC, unlike the times based on `kCriado`. In a UTC-3 zone it is 14:10, about three
    // minutes after creation; in other zones the gap differs.
    d.statusDataHora = QDateTime(QDate(2024, 3, 5), QTime(17, 10, 0), Qt::UTC);
    d.taxaEntrega = VendaDeliveryTaxaEntrega{QStringLiteral("Bairro Centro"), 6};
    d.pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaNaEntrega,
                                         EnumDeliveryFormaPagamentoEntrega::dinheiro, 100, std::nullopt};
    VendaDeliveryIFood i;
    i.id = QStringLiteral("ifood-abc");
    i.codigo = QStringLiteral("4821");
    i.consumidorSolicitouCancelamento = false;
    i.canceladoPeloIFood = false;
    i.agendado = true;
    // The scheduled window runs from one hour to an hour and a half after creation, 15:07:09 to
    // 15:37:09.
    i.dataHoraInicioAgendamento = kCriado.addSecs(3600);
    i.dataHoraFinalAgendamento = kCriado.addSecs(5400);
    d.iFood = i;
    v.delivery = d;
    v.valorTotalBrutoItens = 45;
    // The item's 45 plus the delivery fee of 6.
    v.valorTotal = 51;
    v.valorTotalLiquido = 51;
    VendaClienteDto c;
    c.nomeCliente = QStringLiteral("Carla Dias");
    c.foneCliente = QStringLiteral("11988887777");
    EnderecoDto e;
    e.logradouro = QStringLiteral("Avenida Brasil");
    e.numero = QStringLiteral("1500");
    e.cep = QStringLiteral("80000-000");
    e.bairro = QStringLiteral("Água Verde");
    auto cidade = std::make_shared<CidadeDto>();
    cidade->fields.id = QStringLiteral("cid2");
    cidade->codigoCidade = 4106902;
    cidade->descricao = QStringLiteral("Curitiba");
    cidade->siglaEstado = QStringLiteral("PR");
    e.cidade = cidade;
    c.endereco = e;
    v.cliente = c;
    return completa(v);
}

// A multi-flavour pizza: a composition of two halves.
inline VendaDto multissabor(const QString &id = QStringLiteral("v-pizza")) {
    VendaDto v(campos(id), {}, 1);
    v.tipoVenda = EnumTipoVenda::negociacao;
    v.codigoVenda = 58;
    v.codigoDispositivo = 1;
    v.idDispositivo = kOutro;
    VendaItemComposicaoDto c;
    c.base = campos(QStringLiteral("comp-1"));
    c.idProduto = QStringLiteral("prod-pizza");
    c.idVenda = id;
    c.descricao = QStringLiteral("Pizza grande 2 sabores");
    c.unidade = QStringLiteral("UN");
    c.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    c.valorUnitario = 60;
    c.valorTotalBruto = 60;
    c.valorTotalLiquido = 60;
    c.idPontoImpressaoConfig = QStringLiteral("pi-cozinha");
    v.composicoes = {c};
    // Each half is 0.5 x 60 = 30, so the two add up to the 60 of the composition. Both must carry
    // its key, "comp-1", to belong to it.
    for (const char *metade : {"p1", "p2"}) {
        VendaItemDto i = item(id, QString::fromLatin1(metade), 0.5, 60);
        i.idVendaItemComposicao = QStringLiteral("comp-1");
        v.itens.push_back(i);
    }
    v.valorTotal = 60;
    v.valorTotalLiquido = 60;
    v.valorPago = 60;
    v.dataHoraFinalizada = kCriado.addSecs(60);
    v.pagamento.formasPagamento = {forma(id, QStringLiteral("fp-pizza"), EnumFormaPagamento::pix, 60)};
    return completa(v);
}

// Store credit: the sale creates two instalments and pays an older one.
inline VendaDto crediario(const QString &id = QStringLiteral("v-crediario")) {
    VendaDto v(campos(id), {item(id, QStringLiteral("r1"), 1, 200)}, 1);
    v.tipoVenda = EnumTipoVenda::negociacao;
    v.codigoVenda = 59;
    v.codigoDispositivo = 1;
    v.idDispositivo = kOutro;
    VendaClienteDto c;
    c.idCliente = QStringLiteral("cli2");
    c.nomeCliente = QStringLiteral("Maria Souza");
    v.cliente = c;
    VendaFormaPagamentoDto f = forma(id, QStringLiteral("fc1"), EnumFormaPagamento::crediario, 200);
    f.vencimento = kCriado.addDays(30);
    // This payment goes wholly to the older debt, so the sale share set by `forma` is put back to
    // 0 and the 52.2 is recorded as a receipt.
    VendaFormaPagamentoDto d = forma(id, QStringLiteral("fc2"), EnumFormaPagamento::pix, 52.2);
    d.valorVenda = 0;
    d.valorRecebimento = 52.2;
    v.pagamento.formasPagamento = {f, d};
    // Two instalments of 100 cover the 200 of payment "fc1", due 30 and 60 days after creation.
    // The "/2" in the document text is literal, so it must change along with the loop count.
    for (int n = 1; n <= 2; ++n) {
        ContaPagarReceberDto conta;
        conta.fields = campos(QStringLiteral("cr%1").arg(n));
        conta.tipoConta = EnumTipoConta::crediario;
        conta.positivaNegativa = true;
        conta.valor = 100;
        conta.vencimento = kCriado.addDays(30 * n);
        conta.documento = QStringLiteral("001.59-%1/2").arg(n);
        conta.idCliente = QStringLiteral("cli2");
        conta.idVenda = id;
        conta.idVendaFormaPagamento = QStringLiteral("fc1");
        v.contasPagarReceber.push_back(conta);
    }
    RecebimentoPagamentoDto r;
    r.fields = campos(QStringLiteral("rec1"));
    r.idVenda = id;
    // Only the key is filled in: the older debt is referred to, and is not among the accounts this
    // sale creates.
    ContaPagarReceberDto antiga;
    antiga.fields.id = QStringLiteral("cr-antiga");
    r.contaPagarReceber = antiga;
    // Interest is 2% of 50 = 1 and the fine 2.4% of 50 = 1.2, which gives 50 + 1 + 1.2 = 52.2.
    r.valor = 50;
    r.carencia = 5;
    r.tipoJuros = EnumTipoJuros::simples;
    r.jurosPercentual = 2;
    r.jurosReais = 1;
    r.multaPercentual = 2.4;
    r.multaReais = 1.2;
    r.valorLiquido = 52.2;
    r.dataLiquidacao = kCriado;
    r.valorLiquidado = 52.2;
    v.recebimentosPagamentos = {r};
    // The sale total leaves the receipt out, but the amount paid includes it: 200 + 52.2 = 252.2.
    v.valorTotal = 200;
    v.valorTotalLiquido = 200;
    v.valorTotalLiquidoRecebimentos = 52.2;
    v.valorPago = 252.2;
    v.dataHoraFinalizada = kCriado.addSecs(60);
    return completa(v);
}

// The same sale with every child record keyed under the sale's own id, so
// that several copies of one sample can be stored side by side.
inline VendaDto unica(VendaDto v) {
    // The sale must have an id, as it is read without a check. That id itself is not changed, so
    // copies need different ids from the start. A second call on the same sale would add the
    // prefix again.
    const QString p = *v.base.id + QLatin1Char('-');
    // Empty ids stay empty, so an absent link does not turn into a bare prefix.
    auto chave = [&](std::optional<QString> &id) {
        if (id) id = p + *id;
    };
    for (auto &i : v.itens) {
        chave(i.base.id);
        // Links inside the sale change together with the keys they point to: in "v-pizza" the
        // composition and both halves end up with "v-pizza-comp-1". Ids of products, customers,
        // devices and tables are left alone, so copies share them.
        chave(i.idVendaItemComposicao);
        for (auto &c : i.vendaItemComplementoItems) {
            if (c.base) chave(c.base->id);
            chave(c.idVendaItem);
        }
        if (i.vendaItemTransferencia && i.vendaItemTransferencia->base) chave(i.vendaItemTransferencia->base->id);
    }
    for (auto &c : v.composicoes)
        if (c.base) chave(c.base->id);
    for (auto &f : v.pagamento.formasPagamento) {
        chave(f.base.id);
        if (f.transacao) {
            if (f.transacao->base) chave(f.transacao->base->id);
            chave(f.transacao->idVendaFormaPagamento);
        }
    }
    // The comma keeps both calls in the loop body; the second keeps each instalment tied to its
    // renamed payment.
    for (auto &c : v.contasPagarReceber) chave(c.fields.id), chave(c.idVendaFormaPagamento);
    // Only the receipt's own key changes; the older debt it settles keeps its id, being a record
    // from outside the sale.
    for (auto &r : v.recebimentosPagamentos) chave(r.fields.id);
    for (auto &t : v.taxasServico)
        if (t.base) chave(t.base->id);
    for (auto &o : v.ordensPagamento)
        if (o.base) chave(o.base->id);
    if (v.atendimento && v.atendimento->base) chave(v.atendimento->base->id);
    return v;
}

}  // namespace vendas_exemplo
