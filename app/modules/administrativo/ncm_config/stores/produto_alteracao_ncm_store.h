#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "platform/observable/observable.h"

#include <QProperty>

#include <memory>

// One listed product and the NCM the user gives it.
class ProdutoAlteracaoNcmStore {
public:
    explicit ProdutoAlteracaoNcmStore(ProdutoDto p) : produto(std::move(p)) {
        ncm = produto.ncm;
        observable::bind(alterado, [this] { return ncm.value() != produto.ncm; });
    }
    ProdutoAlteracaoNcmStore(const ProdutoAlteracaoNcmStore &) = delete;
    ProdutoAlteracaoNcmStore &operator=(const ProdutoAlteracaoNcmStore &) = delete;

    ProdutoDto produto;
    QProperty<std::optional<QString>> ncm;
    QProperty<bool> selecionado{false};
    QProperty<bool> alterado;

    void setNcm(const std::optional<QString> &v) { ncm = v; }
    void setSelecionado(bool v) { selecionado = v; }
    // The typed NCM became the product's own (after a successful write).
    void confirmarNcm() {
        produto.ncm = ncm.value();
        observable::bind(alterado, [this] { return ncm.value() != produto.ncm; });
    }
    QString toString() const;
};

using ProdutoAlteracaoNcmStorePtr = std::shared_ptr<ProdutoAlteracaoNcmStore>;
