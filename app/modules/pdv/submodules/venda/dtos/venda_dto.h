#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_cliente_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_delivery_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_item_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_pagamento_dto.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"

#include <variant>


// The saved sale: identity and numbering, the totals frozen when the live
// sale was turned into it, and all its parts.
struct VendaDto {
    VendaDto(BaseDtoFields base, std::vector<VendaItemDto> itens, int versao)
        : base(std::move(base)), itens(std::move(itens)), versao(versao) {}

    BaseDtoFields base;
    std::optional<int> codigoVenda;
    std::optional<int> codigoDispositivo;
    std::optional<QString> idDispositivo;
    std::optional<QDateTime> dataHoraFinalizada;
    std::optional<bool> vendaCancelada;
    double valorTotalBrutoItens = 0;
    std::optional<double> valorTotalComplementosItens;
    std::optional<double> valorTotalDescontoReaisItens;
    std::optional<double> valorTotalTaxasServico;
    double valorTotalLiquidoItens = 0;
    double descontoPercentual = 0;
    double descontoReais = 0;
    std::optional<bool> informadoDescontoPercentualOuReais;
    double valorTotalLiquido = 0;
    double valorTotalLiquidoRecebimentos = 0;
    double valorTotal = 0;
    double valorPago = 0;
    double valorTroco = 0;
    std::optional<VendaClienteDto> cliente;
    VendaPagamento pagamento;
    std::vector<VendaItemDto> itens;
    std::vector<VendaItemComposicaoDto> composicoes;
    std::optional<QString> cpfCnpjNotaFiscal;
    std::optional<QString> observacao;
    std::optional<bool> podeSerImpressa;
    std::optional<bool> podeSerCompartilhada;
    std::optional<QString> idNotaFiscal;
    std::optional<VendaDelivery> delivery;
    std::optional<EnumTipoVenda> tipoVenda;
    std::vector<RecebimentoPagamentoDto> recebimentosPagamentos;
    std::vector<ContaPagarReceberDto> contasPagarReceber;
    std::optional<QString> idOperador;
    std::optional<int> numeroAtendimento;
    // The service number of a sale that belongs to another device (numbers
    // are given per device): never shown or printed here, only handed on
    // unchanged by what this terminal writes of the sale.
    std::optional<int> numeroAtendimentoDeOutroDispositivo;
    std::optional<VendaAtendimentoDto> atendimento;
    int versao;
    std::vector<VendaTaxaServicoDto> taxasServico;
    bool finalizacaoAtendimentos = false;
    std::vector<VendaOrdemPagamentoDto> ordensPagamento;
    std::optional<bool> notaFiscalComSituacaoParaExcluirVenda;
    std::optional<bool> pertenceAoCaixaAberto;
    std::optional<bool> existeCrediarioLiquidado;

    std::vector<VendaItemDto> itensNaoCancelados() const;
    std::vector<VendaItemDto> itensNovos() const;
    std::vector<VendaItemComposicaoDto> composicoesNovas() const;
    std::vector<VendaItemComposicaoDto> composicoesNaoCanceladas() const;
    QString codigoVendaDisplay() const;
    QString tituloVendaDisplay() const;
    QString tituloVendaPAFDisplay() const;
    QString tipoVendaDisplay() const;
    bool isIFood() const;
    bool isDelivery() const { return tipoVenda == EnumTipoVenda::delivery; }
    bool isAtendimento() const { return tipoVenda == EnumTipoVenda::atendimento; }
    std::optional<QString> idCliente() const { return cliente ? cliente->idCliente : std::nullopt; }
    // The number the sale holds, shown here or not.
    std::optional<int> numeroAtendimentoGuardado() const {
        return numeroAtendimento ? numeroAtendimento : numeroAtendimentoDeOutroDispositivo;
    }
    bool criadoPeloProprioDispositivo() const;
    bool isEntregaEndereco() const;
    // The receipts of receivables followed by the items.
    std::vector<std::variant<RecebimentoPagamentoDto, VendaItemDto>> itensMaisRecebimentos() const;
    // Equal lines merged, as the fiscal note and the receipts show them.
    std::vector<VendaItemDto> itensAgrupados() const;

    bool operator==(const VendaDto &) const = default;
};


// The message that closes several table or tab services into one sale.
struct FinalizarAtendimentos {
    VendaDto venda;
    std::vector<VendaDto> vendasADeletar;
    QString idDispositivo;
};

// A table/tab board row.
struct VendaAtendimentoSimpleDto {
    VendaAtendimentoDto atendimento;
    QString idVenda;
    std::optional<QString> observacao;
    bool temPagamento = false;
    int versao = 1;
};
