#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"

#include <QList>
#include <QProperty>

#include <memory>

class QWidget;

// What the fee page asks of the logged operator: whether one administers,
// and an administrator's grant to take a mandatory fee off.
class IAutorizacaoTaxaObrigatoria {
public:
    virtual ~IAutorizacaoTaxaObrigatoria() = default;
    virtual bool operadorAdmin() const = 0;
    // True only when an administrator granted it; `descricao` goes to the
    // grant's log, `recusa` is shown to a user without the right.
    virtual bool autorizar(QWidget *ctx, const QString &descricao, const QString &recusa) = 0;
};

// The fee page edits copies of the sale's fees; saving puts the copies in
// the sale's own list.
class VendaTaxaServicoController {
public:
    using TaxaPtr = std::shared_ptr<VendaTaxaServicoStore>;

    QProperty<QList<TaxaPtr>> taxas;
    QProperty<bool> isLoading{false};
    QProperty<bool> formChanged{false};
    bool canDelete() const { return false; }

    void load(QProperty<QList<TaxaPtr>> *taxasDaVenda) {
        isLoading = true;
        lista_ = taxasDaVenda;
        QList<TaxaPtr> copias;
        if (lista_)
            for (const auto &t : lista_->value()) copias << t->clone();
        taxas = copias;
        isLoading = false;
        formChanged = false;
    }
    void save() {
        if (lista_) *lista_ = taxas.value();
        formChanged = false;
    }
    bool setFormChanged() {
        formChanged = true;
        return true;
    }

private:
    QProperty<QList<TaxaPtr>> *lista_ = nullptr;
};
