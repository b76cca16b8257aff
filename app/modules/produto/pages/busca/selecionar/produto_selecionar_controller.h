#pragma once

#include "app/modules/produto/services/produto_service.h"
#include "app/shared/components/responsive/filter_produto_by_text.h"

#include <QList>
#include <QProperty>

#include <functional>
#include <memory>
#include <optional>

// One offered product of the picker: ticked now, and ticked at opening.
class ProdutoSelecionarStore {
public:
    explicit ProdutoSelecionarStore(ProdutoDto produto, bool selecionado = false, bool selecionadoInicialmente = false)
        : ProdutoSelecionarStore(std::make_shared<const ProdutoDto>(std::move(produto)), selecionado, selecionadoInicialmente) {}
    // Over a product held elsewhere (the picker's whole register, read once
    // into one block that its entries share).
    ProdutoSelecionarStore(std::shared_ptr<const ProdutoDto> produto, bool selecionado, bool selecionadoInicialmente)
        : dono_(std::move(produto)), produto(*dono_), selecionadoInicialmente(selecionadoInicialmente), selecionado(selecionado) {}
    ProdutoSelecionarStore(const ProdutoSelecionarStore &) = delete;
    ProdutoSelecionarStore &operator=(const ProdutoSelecionarStore &) = delete;

    void setSelecionado(bool v) { selecionado = v; }
    QString toString() const;

private:
    std::shared_ptr<const ProdutoDto> dono_;

public:
    const ProdutoDto &produto;
    bool selecionadoInicialmente = false;
    QProperty<bool> selecionado{false};
};
using ProdutoSelecionarStorePtr = std::shared_ptr<ProdutoSelecionarStore>;
using ProdutosSelecionar = QList<ProdutoSelecionarStorePtr>;

// What an opener asks of the picker.
struct ProdutoSelecionarDto {
    QString titulo{};
    QString subtitulo{};
    ProdutosSelecionar produtosSelecionados{};  // only the product ids count
    std::optional<ProdutoDto> produtoBase{};    // offers "Novo produto" when set
    bool exibirMultissabores = false;
    QList<ProdutoDto> produtosOcultos{};
    std::optional<EnumPlataformaVenda> plataformaVenda{};

    // The price text of the entry on the chosen platform (sale price without one).
    QString preco(const ProdutoSelecionarStore &entrada) const;
};

// "onSave": gets the displayed entries; answering false keeps the page open.
using ProdutoSelecionarOnSave = std::function<std::optional<bool>(const ProdutosSelecionar &)>;

// One visit of the product picker.
class ProdutoSelecionarController {
public:
    explicit ProdutoSelecionarController(std::shared_ptr<IProdutoService> service) : service_(std::move(service)) {}
    ProdutoSelecionarController(const ProdutoSelecionarController &) = delete;
    ProdutoSelecionarController &operator=(const ProdutoSelecionarController &) = delete;

    ProdutosSelecionar produtos;  // every offered entry in display order
    bool exibirMultissabores = false;
    QList<ProdutoDto> produtosOcultos;

    QProperty<bool> onChanged{false};
    QProperty<bool> isLoading{false};
    QProperty<std::optional<QString>> searchValue;
    QProperty<ProdutosSelecionar> produtosDisplayed;

    // Reads the offered products and ticks those of `selecionados`. A ticked
    // product that is no longer offered (deleted, hidden, now multi-flavour)
    // is skipped and logged; the rest loads.
    void load(const ProdutosSelecionar &selecionados);
    void search(const std::optional<QString> &texto);
    void filter(const std::optional<QString> &texto);
    bool setOnChanged();
    void setSearchValue(const std::optional<QString> &v) { searchValue = v; }
    // A product saved by the quick dialog: appended ticked, whatever the search.
    void adicionarNovo(const ProdutoDto &produto);
    // Displayed entries ticked now or ticked at opening, in display order.
    ProdutosSelecionar resultado() const;
    QString toString() const;

private:
    std::shared_ptr<IProdutoService> service_;
    // The search over `produtos` (same order), folded once at load.
    FilterProdutoByText busca_;
};
