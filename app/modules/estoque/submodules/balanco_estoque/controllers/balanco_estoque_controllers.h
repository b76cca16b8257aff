#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/services/balanco_estoque_service.h"
#include "app/modules/estoque/submodules/balanco_estoque/stores/balanco_estoque_store.h"
#include "app/modules/produto/submodules/prod_grupo/prod_grupo_selecionar.h"

#include <QProperty>

#include <functional>
#include <memory>

// The count being entered, shared by the entry, uncounted-products and
// difference screens of one visit (one instance while the entry page lives).
class BalancoEstoqueCadastroController {
public:
    explicit BalancoEstoqueCadastroController(std::shared_ptr<IBalancoEstoqueService> service);
    BalancoEstoqueCadastroController(const BalancoEstoqueCadastroController &) = delete;
    BalancoEstoqueCadastroController &operator=(const BalancoEstoqueCadastroController &) = delete;

    // The count to continue (copied: the list's store is never touched), or
    // none for a new one; loads the countable products.
    void load(const BalancoEstoqueStorePtr &balanco);

    // The group picker's answers.
    static std::optional<bool> onSaveGrupos(const GruposSelecionar &exibidos);
    // Every row ticked: all groups (an empty answer); otherwise the rows.
    static std::optional<GruposSelecionar> onValidateGrupos(const GruposSelecionar &retornados, const GruposSelecionar &todos);
    // The picker's argument for the count's current groups.
    GrupoSelecionarDto dtoGrupos() const;
    // Takes over what the picker answered (nothing: left without confirming).
    void aplicarGrupos(const std::optional<GruposSelecionar> &resposta);

    void adicionarProduto(const ProdutoStore &produto, double quantidade);
    void removerProduto(const BalancoEstoqueItemStore &item);
    // Saves (false) or finishes (true) the count. `executar` runs the
    // service call (behind a progress dialog on the screens). On failure the
    // status goes back and nothing else changes.
    using Executar = std::function<BalancoEstoqueDto(std::function<BalancoEstoqueDto()>)>;
    BalancoEstoqueDto salvarOuFinalizar(bool finalizar, const Executar &executar = {});
    // Deletes the count; answers the deleted record.
    BalancoEstoqueDto excluir(const Executar &executar = {});
    std::vector<ProdutoContavel> getSuggestions(const QString &texto) const { return service_->getProdutosByText(texto); }

    bool existeProdutosSemContagem() const;
    double quantidadeTotal() const;
    QList<BalancoEstoqueItemPtr> itensAdicionados() const { return balanco.value()->itensAtivos(); }
    QList<GrupoBalancoEstoquePtr> gruposSelecionados() const;
    QString gruposDisplay() const { return balanco.value()->gruposDisplay(); }
    QList<BalancoEstoqueItemPtr> itensAgrupados() const { return balanco.value()->itensAgrupados(); }
    bool balancoAguardandoFinalizacao() const { return balanco.value()->status.value() != EnumStatusBalancoEstoque::finalizado; }
    bool loading() const { return loading_.value(); }
    QStringList idsGrupos() const;
    QStringList idsProdutosContados() const;
    IBalancoEstoqueService &service() const { return *service_; }
    QString toString() const;

    QProperty<BalancoEstoqueStorePtr> balanco;
    bool alterado = false;
    BalancoEstoqueStorePtr balancoSalvo;
    // Scrolls the counted list to its end (set by the list on screen).
    std::function<void()> rolarAteUltimoItem;
    QProperty<bool> loading_{false};

private:
    std::shared_ptr<IBalancoEstoqueService> service_;
};

// The list of counts of a period and statuses.
class BalancoEstoqueBuscaController {
public:
    explicit BalancoEstoqueBuscaController(std::shared_ptr<IBalancoEstoqueService> service) : service_(std::move(service)) {}
    BalancoEstoqueBuscaController(const BalancoEstoqueBuscaController &) = delete;
    BalancoEstoqueBuscaController &operator=(const BalancoEstoqueBuscaController &) = delete;

    // The rows change only after the query answered; a failure keeps them.
    void load(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
              const std::vector<EnumStatusBalancoEstoque> &status);
    // What the entry screen handed back for a new count (none given) or for `existente`.
    void aplicarResultado(const BalancoEstoqueStorePtr &existente, const std::optional<BalancoEstoqueDto> &resultado);
    bool loading() const { return loading_.value(); }
    QString toString() const;

    QProperty<QList<BalancoEstoqueStorePtr>> balancos;
    QProperty<bool> loading_{false};

private:
    std::shared_ptr<IBalancoEstoqueService> service_;
};

// The products of the counted groups with stock that the count lacks.
class BalancoEstoqueSemContagemController {
public:
    explicit BalancoEstoqueSemContagemController(std::shared_ptr<IBalancoEstoqueService> service) : service_(std::move(service)) {}
    BalancoEstoqueSemContagemController(const BalancoEstoqueSemContagemController &) = delete;
    BalancoEstoqueSemContagemController &operator=(const BalancoEstoqueSemContagemController &) = delete;

    void load(const BalancoEstoqueStore &balanco);
    bool loading() const { return loading_.value(); }
    QString toString() const;

    QProperty<QList<ProdutoContavel>> produtos;
    QProperty<bool> loading_{false};

private:
    std::shared_ptr<IBalancoEstoqueService> service_;
};

// The difference screen's own state (the count is the entry controller's).
class BalancoEstoqueQuebraController {
public:
    explicit BalancoEstoqueQuebraController(std::shared_ptr<IBalancoEstoqueService> service) : service_(std::move(service)) {}
    BalancoEstoqueQuebraController(const BalancoEstoqueQuebraController &) = delete;
    BalancoEstoqueQuebraController &operator=(const BalancoEstoqueQuebraController &) = delete;

    void load(const BalancoEstoqueStore &balanco);
    bool loading() const { return loading_.value(); }
    QString toString() const;

    QProperty<bool> loading_{false};
    QProperty<bool> produtosSemContagem{false};
    QProperty<EnumStatusBalancoEstoque> status{EnumStatusBalancoEstoque::pendente};

private:
    std::shared_ptr<IBalancoEstoqueService> service_;
};
