#pragma once

#include "app/modules/estoque/submodules/entrada/dtos/entrada_dto.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/stores/nota_fiscal_compra_store.h"
#include "app/modules/fornecedor/stores/fornecedor_store.h"
#include "app/modules/produto/stores/produto_store.h"
#include "app/shared/stores/base_store_fields.h"
#include "platform/observable/observable.h"

#include <QList>
#include <QProperty>

#include <memory>

// One item of an entry while it is put together. The computed values follow
// the quantity, the cost and the linked product.
class EntradaItemStore {
public:
    EntradaItemStore(BaseStoreFields base, QString idEntrada, double quantidade, double precoCusto,
                     std::optional<QString> numeroItemNotaFiscal = std::nullopt,
                     std::optional<NotaFiscalCompraProdutoDto> notaFiscalCompraProduto = std::nullopt,
                     std::shared_ptr<ProdutoStore> produto = nullptr,
                     std::optional<ProdutoFornecedorDto> produtoFornecedor = std::nullopt,
                     EntradaItemAnalytics analytics = {});
    EntradaItemStore(const EntradaItemStore &) = delete;
    EntradaItemStore &operator=(const EntradaItemStore &) = delete;

    // The total is the computed one: unit cost times quantity, 2 decimals.
    EntradaItemDto toDto() const;
    // The invoice item's taxable unit, "" for an item typed by hand.
    QString descricaoUnidadeNotaFiscal() const;
    QString toString() const;

    BaseStoreFields base;
    QString idEntrada;
    QProperty<double> quantidade{0};
    QProperty<double> precoCusto{0};
    std::optional<QString> numeroItemNotaFiscal;
    std::optional<NotaFiscalCompraProdutoDto> notaFiscalCompraProduto;
    QProperty<std::shared_ptr<ProdutoStore>> produto;
    std::optional<ProdutoFornecedorDto> produtoFornecedor;
    // Set while the item asks its received quantity (see EntradaItemDto).
    QProperty<std::optional<ProdutoFornecedorDto>> linkProposto;
    EntradaItemAnalytics analytics;

    QProperty<bool> produtoVinculado;
    QProperty<double> precoCustoTotal;
    QProperty<int> numeroCasasDecimaisQuantidade;
    QProperty<QString> quantidadeDisplay;
    QProperty<QString> descricaoProduto;
    QProperty<std::optional<QString>> codigoBarras;
    QProperty<std::optional<QString>> codigoBarrasDisplay;

private:
    observable::Reactions derivados_;
};

using EntradaItemPtr = std::shared_ptr<EntradaItemStore>;

// A stock entry while it is put together and reviewed; shared by the form and
// the cost review (the same object, never a copy).
class EntradaStore {
public:
    EntradaStore(BaseStoreFields base, QDateTime dataHora, std::shared_ptr<FornecedorStore> fornecedor,
                 std::shared_ptr<NotaFiscalCompraStore> notaFiscalCompra, EnumTipoEntrada tipoEntrada,
                 QList<EntradaItemPtr> itens);
    EntradaStore(const EntradaStore &) = delete;
    EntradaStore &operator=(const EntradaStore &) = delete;

    EntradaDto toDto() const;
    QString toString() const;

    BaseStoreFields base;
    QDateTime dataHora;
    QProperty<std::shared_ptr<FornecedorStore>> fornecedor;
    std::shared_ptr<NotaFiscalCompraStore> notaFiscalCompra;
    EnumTipoEntrada tipoEntrada;
    QProperty<QList<EntradaItemPtr>> itens;

    QProperty<bool> temProdutoNaoVinculado;
    QProperty<double> valorTotal;

private:
    observable::Reactions derivados_;
};

using EntradaStorePtr = std::shared_ptr<EntradaStore>;
Q_DECLARE_METATYPE(EntradaStorePtr)
