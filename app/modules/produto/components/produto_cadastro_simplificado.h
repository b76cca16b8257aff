#pragma once

#include "app/modules/produto/pages/busca/produto_busca_controller.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/produto/stores/prod_item_stores.h"
#include "app/modules/produto/stores/produto_store.h"

#include <QProperty>

#include <functional>
#include <memory>

// One opening of the quick product dialog.
class ProdutoCadastroSimplificadoController {
public:
    struct Servicos {
        std::shared_ptr<ProdutoService> produto;
        std::shared_ptr<ProdUnidadeService> unidade;
        std::shared_ptr<ProdGrupoService> grupo;
        std::shared_ptr<ProdFotoService> foto;
        std::shared_ptr<ProdutoBuscaController> lista;
    };
    explicit ProdutoCadastroSimplificadoController(Servicos s) : s_(std::move(s)) {}
    ProdutoCadastroSimplificadoController(const ProdutoCadastroSimplificadoController &) = delete;
    ProdutoCadastroSimplificadoController &operator=(const ProdutoCadastroSimplificadoController &) = delete;

    std::unique_ptr<ProdutoStore> produto = ProdutoStore::novo();
    QList<std::shared_ptr<ProdFotoStore>> fotos;  // at most one here
    QProperty<bool> loading{false};
    QProperty<bool> loadingForm{false};

    // Unit, group and subgroup from the base product, else the defaults.
    void atribuirValoresBase(const ProdutoDto &base);
    void setGrupo(const ProdGrupoDto &g);
    void setSubgrupo(const ProdSubgrupoDto &s);
    void setFoto(const QByteArray &bytes);
    void removerFoto() { fotos.clear(); }
    // Cloud first for the product and its photo, then both in one local
    // transaction: a cloud failure or a failing write stores nothing.
    ProdutoDto save();
    // The pickers of the dialog: the chosen record, or nothing.
    void selecionarUnidade(std::function<void()> done);
    void selecionarGrupo(std::function<void()> done);
    void selecionarSubgrupo(std::function<void()> done);
    QString toString() const;

private:
    Servicos s_;
};
