#pragma once

#include "app/modules/administrativo/instituicao_financeira/stores/instituicao_financeira_store.h"

#include <QList>

#include <functional>
#include <memory>

using InstituicaoFinanceiraStorePtr = std::shared_ptr<InstituicaoFinanceiraStore>;

// The list of institutions the fiscal settings edit (their "Informações POS"),
// as the add/edit dialog needs it. The fiscal settings controller implements it.
class IInstituicoesFinanceirasLista {
public:
    virtual ~IInstituicoesFinanceirasLista() = default;
    virtual QList<InstituicaoFinanceiraStorePtr> instituicoesFinanceiras() const = 0;
    virtual void adicionarInstituicaoFinanceira(const InstituicaoFinanceiraStorePtr &store) = 0;
    virtual void alterarInstituicaoFinanceira(const InstituicaoFinanceiraStorePtr &store) = 0;
};

// A plain list with the fiscal settings' rules: adding appends, editing copies
// into the entry of the same id, and a confirmed default clears every other
// (removed ones included), so at most one is the default.
class InstituicoesFinanceirasLista : public IInstituicoesFinanceirasLista {
public:
    QList<InstituicaoFinanceiraStorePtr> lista;
    QList<InstituicaoFinanceiraStorePtr> removidas;
    bool alterada = false;

    QList<InstituicaoFinanceiraStorePtr> instituicoesFinanceiras() const override { return lista; }
    void adicionarInstituicaoFinanceira(const InstituicaoFinanceiraStorePtr &store) override {
        lista << store;
        aplicarPadrao(store);
        alterada = true;
    }
    void alterarInstituicaoFinanceira(const InstituicaoFinanceiraStorePtr &store) override {
        for (const auto &i : lista)
            if (i->base.id == store->base.id) {
                i->setNome(store->nome.value());
                i->setCnpj(store->cnpj.value());
                i->setPadrao(store->padrao.value());
            }
        aplicarPadrao(store);
        alterada = true;
    }

private:
    void aplicarPadrao(const InstituicaoFinanceiraStorePtr &store) {
        if (!store->padrao.value()) return;
        for (const auto *l : {&lista, &removidas})
            for (const auto &i : *l) i->setPadrao(i->base.id == store->base.id);
    }
};
