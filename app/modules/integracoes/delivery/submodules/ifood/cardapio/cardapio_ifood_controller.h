#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/services/sincronizacao_ifood_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/components/responsive/filter_produto_by_text.h"

#include <QList>
#include <QProperty>

#include <functional>
#include <memory>

// One visit of the iFood menu screen: which products are sold on iFood.
class CardapioIFoodController {
public:
    // `nuvemAtiva` answers whether cloud sync is on now.
    CardapioIFoodController(std::shared_ptr<IProdutoService> produtos, std::shared_ptr<ISincronizacaoIFoodService> sincronizacao,
                            std::function<bool()> nuvemAtiva);
    CardapioIFoodController(const CardapioIFoodController &) = delete;
    CardapioIFoodController &operator=(const CardapioIFoodController &) = delete;

    QProperty<bool> onChanged{false};
    QProperty<bool> isLoading{false};
    // Positions in `produtos` of the products shown.
    QProperty<QList<int>> produtosDisplayed;
    // Every product, sorted; the check boxes change these records.
    std::vector<ProdutoDto> produtos;
    std::vector<ProdutoDto> produtosOriginais;

    // Every live product read and sorted by description without accents.
    static std::vector<ProdutoDto> lerOrdenados(IProdutoService &produtos);
    // The same with this controller's service; runs on a worker.
    std::vector<ProdutoDto> lerOrdenados() const { return lerOrdenados(*produtos_); }
    void load();
    // The products read (already sorted) become the list.
    void carregar(std::vector<ProdutoDto> lidos);
    void filter(const std::optional<QString> &texto);
    // Stores the changed flags and queues them for the push; safe off the UI
    // thread (it touches no observable field).
    void salvar();
    void sincronizarProdutosIFood() { sincronizacao_->sincronizar(); }
    void setOnChanged() { onChanged = true; }
    void setIsLoading(bool v) { isLoading = v; }
    // Sets the flag of the shown products at these positions of the display.
    void marcar(const QList<int> &linhas, bool valor);
    bool todosMarcados() const;
    QString toString() const;

private:
    std::shared_ptr<IProdutoService> produtos_;
    std::shared_ptr<ISincronizacaoIFoodService> sincronizacao_;
    std::function<bool()> nuvemAtiva_;
    FilterProdutoByText filtro_;
};
