/*
 * Builds sales purely in memory, with no database. The pieces fit together through fixed ids:
 * items, payments and receipts all point to venda-1, the id venda gives the sale.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QDateTime>

// Small builders of saved sales for the tests.
namespace fixture {

// Fixed, equal creation and change times keep results independent of the clock.
inline BaseDtoFields baseSalva(const QString &id) {
    BaseDtoFields b;
    b.id = id;
    b.dataHoraCriado = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
    b.dataHoraUltimaAlteracao = b.dataHoraCriado;
    return b;
}

// The discount is a percentage, and the totals are not filled in here.
inline VendaItemDto item(const QString &id, double valorUnitario, double qtd = 1, double desconto = 0) {
    VendaItemDto i;
    i.base = baseSalva(id);
    i.idProduto = QStringLiteral("prod-") + id;
    i.idVenda = QStringLiteral("venda-1");
    i.descricao = QStringLiteral("Produto ") + id;
    i.unidade = QStringLiteral("UN");
    i.valorUnitario = valorUnitario;
    i.qtd = qtd;
    i.descontoPercentual = desconto;
    i.informadoDescontoPercentualOuReais = true;
    return i;
}

// Only the id is set in the base fields, with no creation time.
inline VendaFormaPagamentoDto forma(const QString &id, EnumFormaPagamento f, double valor) {
    VendaFormaPagamentoDto p;
    p.base.id = id;  // not saved yet
    p.idVenda = QStringLiteral("venda-1");
    p.idDispositivo = QStringLiteral("disp-1");
    p.formaPagamento = f;
    p.valor = valor;
    return p;
}

inline VendaDto venda(std::vector<VendaItemDto> itens, EnumTipoVenda tipo = EnumTipoVenda::negociacao) {
    VendaDto v(baseSalva(QStringLiteral("venda-1")), std::move(itens), 1);
    v.tipoVenda = tipo;
    v.codigoVenda = 25;
    v.codigoDispositivo = 1;
    v.idDispositivo = QStringLiteral("disp-1");
    return v;
}

// A nullopt due date is passed on to the account as it is.
inline RecebimentoPagamentoDto recebimento(const QString &id, double valor, std::optional<QDateTime> vencimento) {
    RecebimentoPagamentoDto r;
    r.fields = baseSalva(id);
    r.idVenda = QStringLiteral("venda-1");
    ContaPagarReceberDto c;
    c.vencimento = vencimento;
    c.valor = valor;
    r.contaPagarReceber = c;
    r.valorLiquido = valor;
    return r;
}

// Rounding to whole cents lets amounts be compared exactly: 0.1 + 0.2 and 0.3 both give 30.
inline qint64 centavos(double v) { return std::llround(v * 100); }

}  // namespace fixture
