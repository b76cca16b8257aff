/*
 * Builds a payment order for one POS out of a sale: heading, extra charges, customer, item lines
 * and the amount still due. OrdemPagamentoFactory leads and throws before it reaches the item
 * lines when the sale lacks needed data or owes nothing. It then hands each composition and each
 * loose item that is not cancelled to OrdemPagamentoItemFactory, which makes one line of it. No
 * state is kept between calls.
 */
#include "app/modules/ordem_pagamento/factories/ordem_pagamento_factory.h"

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/shared/exceptions/app_exception.h"

namespace {

// Empty when the sale has no customer or the customer has no address, so callers can fall back
// with value_or.
std::optional<QString> enderecoCliente(const VendaDto &venda) {
    if (!venda.cliente || !venda.cliente->endereco) return std::nullopt;
    return venda.cliente->endereco->enderecoCompleto();
}

// Blank text counts as missing: "  " gives the same answer as an empty optional.
bool preenchido(const std::optional<QString> &s) { return s && !s->trimmed().isEmpty(); }

}  // namespace

OrdemPagamentoItemDto OrdemPagamentoItemFactory::fromVendaItemDto(const VendaItemDto &item) {
    OrdemPagamentoItemDto d;
    d.nome = item.descricao.value_or(QString());
    d.quantidade = item.qtd;
    d.numeroCasasDecimais = item.casasDecimaisUnidade;
    d.valorUnitario = item.valorUnitario;
    // Each complement becomes a sub-item with its own price; the line's unit value stays the
    // item's own.
    for (const auto &c : item.vendaItemComplementoItems) d.subitens.push_back({std::nullopt, std::nullopt, c.descricao, c.preco});
    d.desconto = item.descontoReais;
    d.cancelado = item.cancelado;
    d.observacoes = item.observacao;
    return d;
}

OrdemPagamentoItemDto OrdemPagamentoItemFactory::fromVendaItemComposicaoDto(const VendaItemComposicaoDto &composicao) {
    OrdemPagamentoItemDto d;
    // Parts go in at price 0 because the price of the whole is in valorUnitario; complements keep
    // theirs. Two flavours, one of them cancelled, and a complement at 3.00 give two sub-items,
    // priced 0 and 3.00 in that order.
    for (const auto &parte : composicao.itens)
        if (!parte.cancelado) d.subitens.push_back({std::nullopt, std::nullopt, parte.descricao.value_or(QString()), 0});
    for (const auto &c : composicao.complementosItens())
        d.subitens.push_back({std::nullopt, std::nullopt, c.descricao, c.preco});
    d.nome = composicao.descricao.value_or(QString());
    d.quantidade = composicao.qtd;
    d.numeroCasasDecimais = composicao.casasDecimaisUnidade;
    d.valorUnitario = composicao.valorUnitario;
    d.desconto = composicao.descontoReais;
    d.cancelado = composicao.cancelado;
    d.observacoes = composicao.observacao;
    return d;
}

OrdemPagamentoDto OrdemPagamentoFactory::fromVendaDto(int idPos, const QString &serialPos, const VendaDto &venda) {
    const QString tipo = venda.tipoVenda ? enumDescricao(*venda.tipoVenda) : QString();
    const QString nomeCliente = venda.cliente ? venda.cliente->nomeCliente : QString();
    OrdemPagamentoDto o;
    // An empty tipoVenda equals neither kind, so such a sale takes the last branch and gets an
    // empty title.
    if (venda.tipoVenda == EnumTipoVenda::delivery) {
        if (!venda.delivery) throw AppException(QStringLiteral("Venda de delivery sem os dados da entrega."));
        if (venda.delivery->tipoEntrega == EnumDeliveryTipoEntrega::entregaNoEndereco) {
            // A home delivery is headed by its address; without one the description of the sale
            // type stands in.
            o.titulo = enderecoCliente(venda).value_or(tipo);
            o.subtitulo = nomeCliente;
        } else {
            o.titulo = venda.cliente ? nomeCliente : tipo;
            o.subtitulo = QStringLiteral("Delivery - Retirada no local");
        }
    } else if (venda.tipoVenda == EnumTipoVenda::atendimento) {
        if (!venda.atendimento) throw AppException(QStringLiteral("Venda de atendimento sem os dados do atendimento."));
        const auto &a = *venda.atendimento;
        // The tab wins over the table: with both filled and identificador "12" the title is
        // "Comanda 12". With neither it is "Atendimento 12".
        const QString rotulo = preenchido(a.idComanda) ? QStringLiteral("Comanda")
                               : preenchido(a.idMesa)  ? QStringLiteral("Mesa")
                                                       : QStringLiteral("Atendimento");
        o.titulo = rotulo + QLatin1Char(' ') + a.identificador;
    } else {
        o.titulo = tipo;
    }

    for (const auto &t : venda.taxasServico) o.taxas.push_back({std::nullopt, std::nullopt, t.nome, t.valorTotal});
    if (venda.delivery && venda.delivery->taxaEntrega)
        o.taxas.push_back({std::nullopt, std::nullopt, venda.delivery->taxaEntrega->nome, venda.delivery->taxaEntrega->valor});

    // The amount due is worked out by the sale store, so the DTO is turned into one just for this
    // figure.
    const double restante = VendaStoreFactory::fromDto(venda)->valorRestante();
    // Written as a negation so that a NaN is refused too; "restante <= 0" would let it through.
    if (!(restante > 0))
        throw AppException(
            QStringLiteral("Não é possível gerar uma ordem de pagamento com valor total a pagar menor ou igual a zero."));

    if (venda.cliente) {
        o.nomeCliente = venda.cliente->nomeCliente;
        // The CPF goes first; the CNPJ is used when the CPF is missing or blank.
        o.cpfCnpjCliente = preenchido(venda.cliente->cpfCliente) ? venda.cliente->cpfCliente : venda.cliente->cnpjCliente;
        o.enderecoCliente = enderecoCliente(venda);
        o.telefoneCliente = venda.cliente->foneCliente;
    }
    o.observacoes = venda.observacao.value_or(QString());
    // Compositions are listed ahead of the loose items.
    for (const auto &c : venda.composicoes)
        if (!c.cancelado) o.itens.push_back(OrdemPagamentoItemFactory::fromVendaItemComposicaoDto(c));
    // An item that belongs to a composition is already a sub-item of that line, so listing it here
    // would show it twice.
    for (const auto &i : venda.itens)
        if (!preenchido(i.idVendaItemComposicao) && !i.cancelado) o.itens.push_back(OrdemPagamentoItemFactory::fromVendaItemDto(i));

    o.serial = serialPos;
    o.idPOS = idPos;
    o.dataHoraCriada = QDateTime::currentDateTime();
    o.desconto = venda.descontoReais;
    // The total is what is still owed, not the sum of the lines: a sale of 100.00 with 40.00
    // already paid asks for 60.00, though its items are still listed.
    o.total = restante;
    return o;
}
