#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_composicao.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"
#include "app/modules/pdv/submodules/venda/venda_dependencias.h"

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
    std::optional<int> operacao;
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

    bool cancelada() const { return base && base->dataHoraDeletado.has_value(); }
    VendaFormaPagamentoTransacaoDto clone() const { return *this; }
    bool operator==(const VendaFormaPagamentoTransacaoDto &) const = default;
};

// A receivable instalment; only what the sale reads of it.
struct ContaPagarReceberDto {
    std::optional<BaseDtoFields> base;
    std::optional<QDateTime> vencimento;
    double valor = 0;
    bool operator==(const ContaPagarReceberDto &) const = default;
};

// The receipt of an instalment paid within a sale.
struct RecebimentoPagamentoDto {
    std::optional<BaseDtoFields> base;
    std::optional<QString> idVenda;
    std::optional<ContaPagarReceberDto> contaPagarReceber;
    double valorLiquido = 0;
    double valorLiquidado = 0;
    bool operator==(const RecebimentoPagamentoDto &) const = default;
};
