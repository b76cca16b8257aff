#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_composicao.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/enums/enum_operacao_transferencia.h"
#include "app/modules/pdv/submodules/venda/venda_dependencias.h"
#include "app/modules/conta_pagar_receber/enums/enum_tipo_conta.h"
#include "app/modules/conta_pagar_receber/enums/enum_tipo_juros.h"
#include "app/shared/helpers/pos_types.h"

#include <vector>

// The small records that other subsystems hang on a sale, with the fields the
// sale itself reads and carries.

// The operator credited with a sale line.
struct VendaOperador {
    QString id;
    QString nome;
    bool operator==(const VendaOperador &) const = default;
};

// A move of a line between tables or tabs.
struct VendaItemTransferenciaDto {
    std::optional<BaseDtoFields> base;
    std::optional<QString> idVendaOriginal;
    std::optional<QString> idVendaItem;
    std::optional<QDateTime> dataHoraAberturaVendaOriginal;
    double qtd = 0;
    EnumOperacaoTransferencia operacao{};
    VendaItemTransferenciaDto clone() const { return *this; }
    bool operator==(const VendaItemTransferenciaDto &) const = default;
};

// The table, tab or loose service a sale belongs to.
struct VendaAtendimentoDto {
    std::optional<BaseDtoFields> base;
    std::optional<QString> idVenda;
    std::optional<QString> idMesa;
    std::optional<QString> idComanda;
    QString identificador;
    bool emFechamento = false;
    int versao = 1;
    bool operator==(const VendaAtendimentoDto &) const = default;
};

// A service fee offered on a sale, selected or not.
struct VendaTaxaServicoDto {
    std::optional<BaseDtoFields> base;
    std::optional<QString> idVenda;
    std::optional<QString> idTaxaServico;
    QString nome;
    EnumTipoTaxaServico tipo = EnumTipoTaxaServico::valor;
    double valor = 0;
    double valorTotal = 0;
    bool obrigatoria = false;
    bool selecionada = false;
    bool operator==(const VendaTaxaServicoDto &) const = default;
};

// A payment order sent to a linked POS for this sale.
struct VendaOrdemPagamentoDto {
    std::optional<BaseDtoFields> base;
    int idOrdemPagamento = 0;
    std::optional<QString> idVenda;
    QString nomePOS;
    EnumStatusOrdemPagamento status = EnumStatusOrdemPagamento::pendente;

    // A record with its common fields filled: a new id and now when they have none.
    static VendaOrdemPagamentoDto novo(std::optional<BaseDtoFields> base, int idOrdemPagamento, std::optional<QString> idVenda,
                                       QString nomePOS, EnumStatusOrdemPagamento status) {
        BaseDtoFields b = base.value_or(BaseDtoFields{});
        if (!b.id) b.id = generateUuidV1();
        if (!b.dataHoraCriado) b.dataHoraCriado = QDateTime::currentDateTime();
        return {b, idOrdemPagamento, std::move(idVenda), std::move(nomePOS), status};
    }
    bool operator==(const VendaOrdemPagamentoDto &) const = default;
};

// Card or Pix transaction made on a payment terminal for one payment line.
struct VendaFormaPagamentoTransacaoDto {
    std::optional<BaseDtoFields> base;
    std::optional<QString> idVendaFormaPagamento;
    std::optional<QString> idTransacao;
    std::optional<QString> codigoAutorizacao;
    std::optional<QString> codigoTransacao;
    std::optional<QString> nsuTransacao;
    int parcelas = 0;
    std::optional<EnumModeloPOS> modeloPos;
    std::optional<QString> serialDispositivo;
    std::optional<QDateTime> dataHoraTransacao;
    std::optional<EnumTipoParcelamentoPos> tipoParcelamento;
    // The linked POS app that made it; none for other origins.
    std::optional<QString> idConfigPagamentoIntegradoPos;
    std::optional<QString> serialPagamentoIntegradoAplicativo;

    // The parent key is written only while empty.
    void setParentId(const std::optional<QString> &id) {
        if (!idVendaFormaPagamento || idVendaFormaPagamento->isEmpty()) idVendaFormaPagamento = id;
    }
    bool cancelada() const { return base && base->dataHoraDeletado.has_value(); }
    VendaFormaPagamentoTransacaoDto clone() const { return *this; }
    bool operator==(const VendaFormaPagamentoTransacaoDto &) const = default;
};

// One receivable instalment (table conta_pagar_receber): open while no live
// receipt points at it.
struct ContaPagarReceberDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<EnumTipoConta> tipoConta;
    std::optional<QString> idCliente;
    std::optional<QString> idVenda;
    std::optional<QString> idVendaFormaPagamento;
    std::optional<bool> positivaNegativa;
    double valor = 0;
    std::optional<QDateTime> vencimento;
    // Device code, sale code and instalment number: "001.57-1/3".
    std::optional<QString> documento;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const ContaPagarReceberDto &o) const {
        return fields == o.fields && tipoConta == o.tipoConta && idCliente == o.idCliente && idVenda == o.idVenda &&
               idVendaFormaPagamento == o.idVendaFormaPagamento && positivaNegativa == o.positivaNegativa &&
               valor == o.valor && vencimento == o.vencimento && documento == o.documento;
    }
};

// The receipt of an instalment paid within a sale (a child row of the sale,
// table recebimento_pagamento), with the terms and amounts frozen when the
// sale was saved.
struct RecebimentoPagamentoDto : IChildBaseDto {
    BaseDtoFields fields;
    std::optional<QString> idVenda;
    std::optional<ContaPagarReceberDto> contaPagarReceber;
    double valor = 0;
    int carencia = 0;
    std::optional<EnumTipoJuros> tipoJuros;
    double jurosPercentual = 0;
    double jurosReais = 0;
    double multaPercentual = 0;
    double multaReais = 0;
    double valorLiquido = 0;
    std::optional<QDateTime> dataLiquidacao;
    double valorLiquidado = 0;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &parentId) override { idVenda = parentId; }
    bool operator==(const RecebimentoPagamentoDto &o) const {
        return fields == o.fields && idVenda == o.idVenda && contaPagarReceber == o.contaPagarReceber &&
               valor == o.valor && carencia == o.carencia && tipoJuros == o.tipoJuros &&
               jurosPercentual == o.jurosPercentual && jurosReais == o.jurosReais &&
               multaPercentual == o.multaPercentual && multaReais == o.multaReais && valorLiquido == o.valorLiquido &&
               dataLiquidacao == o.dataLiquidacao && valorLiquidado == o.valorLiquidado;
    }
};
