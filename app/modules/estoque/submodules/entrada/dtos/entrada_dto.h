#pragma once

#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/nota_fiscal_compra_dto.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/nota_fiscal_compra_produto_dto.h"
#include "app/modules/estoque/submodules/produto_fornecedor/dtos/produto_fornecedor_dto.h"
#include "app/modules/fornecedor/dtos/fornecedor_dto.h"
#include "app/modules/produto/dtos/produto_dto.h"

#include <QDateTime>

#include <optional>
#include <vector>

// Kind of a stock entry; the value is what the table and the cloud carry.
enum class EnumTipoEntrada { manual, notaFiscalCompra };

template <> struct EnumInfo<EnumTipoEntrada> {
    static constexpr const char *nomeEnum = "EnumTipoEntrada";
    static constexpr std::array<EnumEntrada, 2> entradas{{
        {"manual", 1, "Manual"},
        {"notaFiscalCompra", 2, "Nota fiscal de compra"},
    }};
};

// How an invoice item came to its product; kept in memory only.
struct EntradaItemAnalytics {
    bool vinculadoAutomaticamente = false;
    bool vinculadoManualmente = false;
    bool vinculado() const { return vinculadoAutomaticamente || vinculadoManualmente; }
};

// One item of a stock entry: a quantity in the product's stock unit and its
// cost. Of the product only the key is stored.
struct EntradaItemDto : IChildBaseDto {
    BaseDtoFields fields;
    QString idEntrada;
    double quantidade = 0;
    double precoCusto = 0;
    double precoCustoTotal = 0;
    std::optional<QString> numeroItemNotaFiscal;
    std::optional<NotaFiscalCompraProdutoDto> notaFiscalCompraProduto;
    std::optional<ProdutoDto> produto;
    std::optional<ProdutoFornecedorDto> produtoFornecedor;
    // A supplier link of another code whose unit cannot be told: its factor
    // is offered to the user, never applied; the item asks its quantity.
    std::optional<ProdutoFornecedorDto> linkProposto;
    EntradaItemAnalytics analytics;

    EntradaItemDto() { fields.id = generateUuidV1(); }

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &parentId) override;

    // The product's barcode equal to the invoice item's taxable EAN, else that
    // EAN; none for an item typed by hand.
    std::optional<QString> codigoBarras() const;
};

// Goods received into stock, by hand or from a purchase invoice.
struct EntradaDto : IBaseDto {
    BaseDtoFields fields;
    QDateTime dataHora;
    std::optional<FornecedorDto> fornecedor;
    std::optional<NotaFiscalCompraDto> notaFiscalCompra;
    EnumTipoEntrada tipoEntrada = EnumTipoEntrada::manual;
    std::vector<EntradaItemDto> itens;

    EntradaDto() { fields.id = generateUuidV1(); }

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

// One row of the manual-entry list.
struct EntradaSimpleDto {
    QString idEntrada;
    QDateTime dataHora;
    QString nomeFantasia;
    double valorTotal = 0;
};
