/*
 * Holds the lines of a sale, and the compositions that group them, as plain values that can be
 * copied and compared. Both name their sale in idVenda, which setParentId writes, and a line
 * points at its composition through idVendaItemComposicao. Add-ons are stored on the lines alone,
 * so a composition gathers its own from the lines it holds in itens.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_auxiliares_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_item_complemento_item_dto.h"

// One saved line of a sale.
struct VendaItemDto {
    BaseDtoFields base;
    std::optional<QString> idProduto;
    std::optional<QString> idVenda;
    std::optional<QString> idVendaItemComposicao;
    std::optional<QString> descricao;
    std::optional<QString> unidade;
    int casasDecimaisUnidade = 0;
    std::optional<double> precoCustoUnitario;
    std::optional<double> outrosCustosUnitario;
    std::optional<double> margem;
    double valorUnitario = 0;
    double qtd = 0;
    double valorTotalBruto = 0;
    std::optional<double> valorTotalComplementos;
    double descontoPercentual = 0;
    double descontoReais = 0;
    std::vector<VendaItemComplementoItemDto> vendaItemComplementoItems;
    std::optional<bool> informadoDescontoPercentualOuReais;
    double valorTotalLiquido = 0;
    std::optional<double> descontoReaisOperacao;
    std::optional<double> taxaEntregaReaisOperacao;
    std::optional<double> taxaServicoReaisOperacao;
    double valorTotalOperacao = 0;
    bool cancelado = false;
    std::optional<QString> observacao;
    std::optional<VendaOperador> operador;
    double comissaoReais = 0;
    double comissaoPercentual = 0;
    std::optional<VendaItemTransferenciaDto> vendaItemTransferencia;
    std::optional<QString> idPedidoMenuDigital;
    std::optional<QString> codigoPedidoMenuDigital;
    std::optional<QString> idPontoImpressaoConfig;
    std::optional<QString> codigoPedido;
    std::optional<QDateTime> dataHoraFinalizadoPreparoKds;
    std::optional<int> statusProducaoKds;

    // Overwrites whatever sale the line named before, unlike the payment transaction's
    // setParentId, which keeps a parent already set.
    void setParentId(const QString &id) { idVenda = id; }
    // Records are values: the copy has its own add-on list and transfer record.
    VendaItemDto clone() const { return *this; }
    // Amounts are compared as exact doubles: a total computed as 0.1 + 0.2 is not equal to one
    // stored as 0.3.
    bool operator==(const VendaItemDto &) const = default;
};

// A saved multi-flavour composition; the local table and the cloud do not
// keep `itens` (each line names its composition instead).
struct VendaItemComposicaoDto {
    std::optional<BaseDtoFields> base;
    std::optional<QString> idProduto;
    std::optional<QString> idVenda;
    std::optional<QString> descricao;
    std::optional<QString> unidade;
    int casasDecimaisUnidade = 0;
    // With this default, complementosItens reads the first line only until another type is set.
    EnumTipoProdutoComposicao tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    // Has to be filled from the sale's lines before complementosItens is called on a composition
    // that was stored without them; while it is empty, that method returns no add-ons.
    std::vector<VendaItemDto> itens;
    double qtd = 1;
    double valorUnitario = 0;
    double valorTotalBruto = 0;
    double descontoPercentual = 0;
    double descontoReais = 0;
    double valorTotalLiquido = 0;
    bool cancelado = false;
    std::optional<QString> observacao;
    std::optional<QString> idPontoImpressaoConfig;

    // Writes the composition's own idVenda only; the lines in itens keep theirs.
    void setParentId(const QString &id) { idVenda = id; }

    // Multi-flavour: the add-ons of the first line; otherwise those of every line.
    std::vector<VendaItemComplementoItemDto> complementosItens() const {
        // If the first line has 2 add-ons and the second has 1, a multi-flavour composition
        // returns 2 and another type returns 3. The empty check guards front(), which is undefined
        // on an empty vector.
        if (tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor)
            return itens.empty() ? std::vector<VendaItemComplementoItemDto>{} : itens.front().vendaItemComplementoItems;
        // Add-ons are appended in line order and repeated ones are kept.
        std::vector<VendaItemComplementoItemDto> todos;
        for (const auto &i : itens) todos.insert(todos.end(), i.vendaItemComplementoItems.begin(), i.vendaItemComplementoItems.end());
        return todos;
    }
    bool operator==(const VendaItemComposicaoDto &) const = default;
};
