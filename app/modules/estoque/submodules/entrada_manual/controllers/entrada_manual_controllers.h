#pragma once

#include "app/modules/estoque/submodules/entrada/factories/entrada_factory.h"
#include "app/modules/estoque/submodules/entrada_manual/services/entrada_manual_service.h"
#include "app/modules/estoque/submodules/estoque_finalizacao/dtos/estoque_finalizacao_entrada_dto.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"

#include <QList>
#include <QProperty>

#include <functional>
#include <memory>

// The list of manual entries of a period; told by the form about the
// entries it finished or deleted, so that it stays current without a reload.
class EntradaManualBuscaController {
public:
    explicit EntradaManualBuscaController(std::shared_ptr<IEntradaManualService> service) : service_(std::move(service)) {}
    EntradaManualBuscaController(const EntradaManualBuscaController &) = delete;
    EntradaManualBuscaController &operator=(const EntradaManualBuscaController &) = delete;

    // A failed query raises; the rows stay as they were.
    void load(const std::optional<QDateTime> &dataHoraInicial, const std::optional<QDateTime> &dataHoraFinal,
              const std::optional<FornecedorDto> &fornecedor);
    void setLoading(bool valor) { loading = valor; }
    // The entry's row takes the place of the replaced one (or of its own),
    // else it goes at the end.
    void notifyOnDataChanged(const EntradaStore &entrada, const std::optional<QString> &idSubstituida);
    void notifyOnDataRemoved(const QString &idEntrada);
    QString toString() const;

    QProperty<bool> loading{true};
    QProperty<QList<EntradaSimpleDto>> entradas;

private:
    std::shared_ptr<IEntradaManualService> service_;
};

// The manual entry being put together on the form.
class EntradaManualCadastroController {
public:
    EntradaManualCadastroController(std::shared_ptr<IEntradaManualService> service,
                                    std::shared_ptr<EntradaManualBuscaController> lista)
        : service_(std::move(service)), lista_(std::move(lista)) {}
    EntradaManualCadastroController(const EntradaManualCadastroController &) = delete;
    EntradaManualCadastroController &operator=(const EntradaManualCadastroController &) = delete;

    // Loads the products to search and, given an id, the stored entry.
    void load(const std::optional<QString> &idEntrada);
    void setLoading(bool valor) { loading = valor; }
    void adicionarEntradaItem(double precoCusto, const ProdutoDto &produto, double quantidade);
    void removerEntradaItem(const EntradaItemStore &item);
    std::vector<ProdutoBuscado> getProdutosByText(const QString &texto) const { return service_->getProdutosByText(texto); }
    void adicionarNovoProduto(const ProdutoDto &produto) { service_->adicionarNovoProduto(produto); }
    void setFornecedor(const FornecedorDto &fornecedor);
    // Opens the supplier search; a chosen supplier becomes the entry's.
    void selecionarFornecedor(std::function<void()> done = {});
    void deleteEntrada();
    void notifyOnDataChanged(const EntradaStore &entrada, const std::optional<QString> &idSubstituida) {
        if (lista_) lista_->notifyOnDataChanged(entrada, idSubstituida);
    }
    void notifyOnDataRemoved(const QString &idEntrada) {
        if (lista_) lista_->notifyOnDataRemoved(idEntrada);
    }
    // Stored before: it may be deleted.
    bool salvaAntes() const { return entrada.value()->base.dataHoraCriado.has_value(); }
    const std::shared_ptr<IEntradaManualService> &service() const { return service_; }
    QString toString() const;

    QProperty<EntradaStorePtr> entrada{EntradaFactory::newStore(EnumTipoEntrada::manual)};
    QProperty<bool> loading{true};
    // Changed on this visit (items, supplier, typing in the add-item fields).
    bool alterado = false;
    // Called after an item was added (the form scrolls its list to the end).
    std::function<void()> aposAdicionar;

private:
    std::shared_ptr<IEntradaManualService> service_;
    std::shared_ptr<EntradaManualBuscaController> lista_;
};

// What the quick registration answers: the saved product and the two numbers
// typed for the entry.
struct CadastroProdutoEntradaManualResultado {
    double precoCustoEntrada = 0;
    ProdutoDto produto;
    double quantidadeEntrada = 0;
};

// The product registered during an entry.
class CadastroProdutoEntradaManualController {
public:
    CadastroProdutoEntradaManualController(std::shared_ptr<ProdUnidadeService> unidades,
                                           std::shared_ptr<ProdGrupoService> grupos, std::shared_ptr<IProdutoService> produtos)
        : unidades_(std::move(unidades)), grupos_(std::move(grupos)), produtos_(std::move(produtos)) {}
    CadastroProdutoEntradaManualController(const CadastroProdutoEntradaManualController &) = delete;
    CadastroProdutoEntradaManualController &operator=(const CadastroProdutoEntradaManualController &) = delete;

    // The search text as barcode (digits only) or description; the default
    // unit, group and subgroup; the goods origin 0.
    void load(const QString &textoBusca);
    void setLoading(bool valor) { loading = valor; }
    // A group whose subgroups do not hold the current one: its only subgroup,
    // else none. Answers whether the subgroup must be chosen now.
    bool setGrupo(const ProdGrupoDto &grupo);
    // Refuses a subgroup of another group ("Subgrupo não está associado ao grupo").
    void setSubgrupo(const ProdSubgrupoDto &subgrupo);
    // A different unit only.
    void setUnidade(const ProdUnidadeDto &unidade);
    ProdutoDto salvarProduto();
    const std::shared_ptr<ProdGrupoService> &grupos() const { return grupos_; }
    const std::shared_ptr<IProdutoService> &produtoService() const { return produtos_; }
    QString toString() const;

    QProperty<std::shared_ptr<ProdutoStore>> produto{std::shared_ptr<ProdutoStore>(ProdutoStore::novo())};
    QProperty<bool> loading{true};

private:
    std::shared_ptr<ProdUnidadeService> unidades_;
    std::shared_ptr<ProdGrupoService> grupos_;
    std::shared_ptr<IProdutoService> produtos_;
};
