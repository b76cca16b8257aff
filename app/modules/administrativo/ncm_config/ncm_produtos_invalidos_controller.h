#pragma once

#include "app/modules/administrativo/ncm_config/services/ncm_config_service.h"
#include "app/modules/administrativo/ncm_config/stores/produto_alteracao_ncm_store.h"

#include <QProperty>

#include <memory>
#include <vector>

// "Verificação de NCM": the products with an invalid NCM, their search,
// selection and the NCM typed for the selected ones.
class NcmProdutosInvalidosController {
public:
    explicit NcmProdutosInvalidosController(std::shared_ptr<INcmConfigService> service) : service_(std::move(service)) {}
    NcmProdutosInvalidosController(const NcmProdutosInvalidosController &) = delete;
    NcmProdutosInvalidosController &operator=(const NcmProdutosInvalidosController &) = delete;

    QProperty<std::optional<QString>> searchValue;
    QProperty<std::vector<ProdutoAlteracaoNcmStorePtr>> produtosDisplayed;
    QProperty<bool> loading{false};

    const std::vector<ProdutoAlteracaoNcmStorePtr> &produtos() const { return produtos_; }
    bool changed() const;

    void load();
    void search(const QString &texto);
    void alterarNcmProdutosSelecionados(const QString &ncm);
    // Writes the changed products; they stay changed when the write fails.
    void salvar();
    // salvar() in three steps, so a page can write off the screen's thread:
    // the changed products taken (the screen's thread), their records written
    // (any thread; no store touched), then the typed NCMs confirmed.
    struct Alteracao {
        std::vector<ProdutoAlteracaoNcmStorePtr> alterados;
        std::vector<ProdutoDto> registros;
    };
    Alteracao alteracoes() const;
    void gravar(const std::vector<ProdutoDto> &registros) const;
    static void confirmar(const Alteracao &alteracao);
    QString toString() const;

private:
    void filter();
    static bool filterByCodBarras(const ProdutoDto &p, const QString &texto);
    static bool filterByDescricao(const ProdutoDto &p, const QString &palavra);
    static void sortStores(std::vector<ProdutoAlteracaoNcmStorePtr> &lista);

    std::shared_ptr<INcmConfigService> service_;
    std::vector<ProdutoAlteracaoNcmStorePtr> produtos_;
};
