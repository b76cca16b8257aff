#pragma once

#include "app/modules/pdv/pages/pdv_listagem/services/pdv_listagem_venda_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/produto/dtos/prod_complemento_dto.h"
#include "app/modules/produto/dtos/produto_dto.h"

#include <QHash>
#include <QProperty>
#include <QPropertyNotifier>

#include <functional>
#include <memory>

class IProdutoService;
class PdvController;

// The refreshed copy of an old sale and the items that could not be refreshed.
struct VendaAtualizadaParams {
    VendaPtr venda;
    QList<VendaItemPtr> itensNaoAtualizados;
    // A private copy of the old sale: the flavour clones take their places in
    // its compositions, so the listed sale never points at them.
    VendaPtr origem;
};

// A customer's earlier orders: the last sales, today's products to compare
// them with, and the copy of one of them, refreshed to today's register.
class PdvListagemPedidosClienteController {
public:
    struct Dependencias {
        std::shared_ptr<IPdvListagemVendaService> vendaService;
        std::shared_ptr<IProdutoService> produtoService;
        // A complement group by its id, none when it is gone.
        std::function<std::optional<ProdComplementoDto>(const QString &id)> complementoPorId;
        // The counter's "sell only products with stock" setting.
        std::function<bool()> apenasProdutosComEstoque = [] { return false; };
        // The counter's recalculation of a composition's flavours.
        std::function<void(const ComposicaoPtr &)> recalcularItensMultissabor = [](const ComposicaoPtr &) {};
    };
    // The counter's own setting and recalculation.
    static Dependencias doPdv(PdvController &pdv, Dependencias base);

    explicit PdvListagemPedidosClienteController(Dependencias dependencias);
    PdvListagemPedidosClienteController(const PdvListagemPedidosClienteController &) = delete;
    PdvListagemPedidosClienteController &operator=(const PdvListagemPedidosClienteController &) = delete;

    QProperty<bool> loading{false};
    QProperty<QList<VendaPtr>> vendas;
    QProperty<std::vector<ProdutoDto>> produtos;

    // Reads the sales and the products; a failure is passed to `erro` and
    // what was read before it stays.
    void load(const QString &idCliente, const std::function<void(const QString &mensagem)> &erro);
    VendaAtualizadaParams atualizarVenda(const VendaStore &venda);

    bool temSaboresDeletados(const VendaItemComposicaoStore &composicao) const;
    bool temSaboresComPrecosZerado(const VendaItemComposicaoStore &composicao) const;
    bool temSaboresComPrecoAlterado(const VendaItemComposicaoStore &composicao) const;

    // Steps 4 and 5 of a copy: drops the items priced 0, and every item of a
    // composition with a flavour priced 0 or not refreshed; the others have
    // their flavours recomputed by the counter.
    void prepararCopia(VendaAtualizadaParams &params);

    bool apenasProdutosComEstoque() const { return d_.apenasProdutosComEstoque(); }
    const ProdutoDto *produto(const QString &id) const;
    QString toString() const;

private:
    void atualizarPrecoComplemento(VendaItemComplementoItemStore &complemento);

    Dependencias d_;
    std::vector<ProdComplementoDto> complementos_;
    // Where each product stands in `produtos`: every line of every sale looks
    // its product up, so a sale's rows cost as its lines, not lines x products.
    QHash<QString, size_t> indiceProdutos_;
    QPropertyNotifier indexar_;
};
