#pragma once

#include "app/modules/estoque/submodules/entrada/stores/entrada_store.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/services/entrada_nota_fiscal_compra_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"

#include <QProperty>

#include <functional>
#include <memory>

// One invoice item and the shop product it stands for, while the linking
// form edits the page's item in place. One instance serves every form of a
// visit: each form hands it its item when it opens.
class ProdutoNotaFiscalController {
public:
    // Runs the slow part of a step (database, cloud) behind the page's
    // progress dialog with its message; inline until the page sets it.
    using Executar = std::function<void(const QString &mensagem, const std::function<void()> &trabalho)>;

    ProdutoNotaFiscalController(std::shared_ptr<IEntradaNotaFiscalCompraService> service, std::shared_ptr<ProdUnidadeService> unidades,
                                std::shared_ptr<ProdGrupoService> grupos, std::shared_ptr<IProdutoFornecedorService> links);
    ProdutoNotaFiscalController(const ProdutoNotaFiscalController &) = delete;
    ProdutoNotaFiscalController &operator=(const ProdutoNotaFiscalController &) = delete;

    void setEntradaItemStore(EntradaItemPtr item);
    const EntradaItemPtr &entradaItemStore() const { return item_; }
    std::shared_ptr<ProdutoStore> criarProdutoDaNota() const;
    // The unit of the invoice's taxable unit and the only product group, when found.
    void configPadrao();
    void setQuantidade(double valor);
    void setFormChanged(bool valor) { formChanged = valor; }
    void setProduto(std::shared_ptr<ProdutoStore> p) { produto = std::move(p); }
    void setProdutoFornecedor(std::optional<ProdutoFornecedorDto> l) { produtoFornecedor = std::move(l); }
    // The supplier's link for the chosen product and the unit the line is
    // counted in, or the one only offered (none when the product is the form's own).
    LinkDaLinha linkParaProduto(const ProdutoDto &escolhido) const;
    // Links the item to `escolhido` with the factor of `achado.link`; with
    // only a proposal the item keeps its quantity and asks for it.
    void vincularProduto(const ProdutoDto &escolhido, const LinkDaLinha &achado);
    // The quantity the offered factor would give the item, while it asks.
    std::optional<double> quantidadeProposta() const;
    // The offered quantity typed in, to be saved as the line's own factor.
    void usarProposta();
    void desvincularProduto();
    void cadastrarProduto();
    void salvarFatorConversao();
    // A group chosen for the product to register: true when the subgroup must be chosen now.
    bool setGrupo(const ProdGrupoDto &grupo);
    // Refuses a subgroup of another group ("Subgrupo não está associado ao grupo"); it stays set.
    void setSubgrupo(const ProdSubgrupoDto &subgrupo);
    const std::shared_ptr<ProdGrupoService> &grupos() const { return grupos_; }
    QString toString() const;

    Executar executar;

    QProperty<bool> formChanged{false};
    QProperty<int> numeroCasasDecimais{0};
    QProperty<std::shared_ptr<ProdutoStore>> produto;
    std::optional<ProdutoFornecedorDto> produtoFornecedor;
    QProperty<double> quantidade{0};

    QProperty<bool> produtoNaoEncontradoVisible;
    QProperty<int> numeroCasasDecimaisQuantidade;
    QProperty<QString> quantidadeProdutoEntradaDisplay;
    QProperty<QString> quantidadeProdutoNotaFiscalDisplay;
    QProperty<QString> unidadeProdutoNotaFiscalDisplay;

private:
    // The item's record carrying the typed quantity.
    EntradaItemDto registro() const;
    // The line cost over `qtd`, in cents.
    double custoPor(double qtd) const;

    std::shared_ptr<IEntradaNotaFiscalCompraService> service_;
    std::shared_ptr<ProdUnidadeService> unidades_;
    std::shared_ptr<ProdGrupoService> grupos_;
    std::shared_ptr<IProdutoFornecedorService> links_;
    EntradaItemPtr item_;
    observable::Reactions derivados_;
};
