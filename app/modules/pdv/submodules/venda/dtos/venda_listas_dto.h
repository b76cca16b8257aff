/*
 * Defines the flat rows shown by lists, a chart and reports, next to a message that carries two
 * whole sales. A list row repeats the sale fields it needs, with table, tab and identifier lifted
 * out of the nested atendimento record, and its methods turn them into text. Optional members tell
 * an absent value from a zero or empty one.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

// One row of the sale lists.
struct VendaSimpleDto {
    BaseDtoFields base;
    std::optional<QString> idMesa;
    std::optional<QString> idComanda;
    std::optional<QString> identificador;
    // A plain integer, unlike the optional in VendaDto, so a code that was not filled in shows as
    // 0.
    int codigoVenda = 0;
    int codigoDispositivo = 0;
    std::optional<QDateTime> dataHoraFinalizada;
    std::optional<double> valorTotalLiquidoItens;
    std::optional<double> valorTotalLiquidoRecebimentos;
    std::optional<double> valorTotal;
    std::optional<double> valorTotalLiquido;
    bool canceladaPeloUsuario = false;
    std::optional<QString> cpfCliente;
    std::optional<QString> cnpjCliente;
    std::optional<QString> nomeCliente;
    std::optional<QString> observacao;
    EnumTipoVenda tipoVenda = EnumTipoVenda::negociacao;
    std::optional<EnumDeliveryPedidoStatus> deliveryStatus;
    std::optional<QString> idIFood;
    std::optional<QString> formasPagamento;
    std::optional<QString> valoresFormasPagamento;
    std::optional<int> serieNFCe;
    std::optional<int> numeroNFCe;
    std::optional<int> serieNFe;
    std::optional<int> numeroNFe;

    QString tipoVendaDisplay() const;
    QString codigoVendaDisplay() const;
    std::optional<QString> cnpjOuCpfCliente() const;
    QString clienteDisplay() const;
};

// One point of the sales-evolution chart.
struct EvolucaoVendaDto {
    int grupo = 0;
    double total = 0;
};

// One row of the sales-by-product and gross-margin reports.
struct VendaPorProdutoDto {
    QString descricao;
    QString unidade;
    int casasDecimaisUnidade = 0;
    double qtdVendida = 0;
    double custoTotal = 0;
    double totalVendido = 0;
    double qtdEstoque = 0;

    // The quantity sold and the stock are measured separately, so the two can have different
    // precision within one row.
    int casasDecimaisQtdVendida() const;
    int casasDecimaisEstoque() const;
};

// A move of items between two sales.
struct VendaTransferencia {
    // Both sales are held by value, so later changes to the objects they were copied from do not
    // show here.
    VendaDto vendaOrigem;
    VendaDto vendaDestino;
    QString idDispositivo;
};
