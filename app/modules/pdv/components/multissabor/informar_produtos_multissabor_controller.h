#pragma once

#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/modules/produto/dtos/produto_dto.h"

#include <QProperty>

#include <functional>
#include <memory>

class ProdComposicaoService;
class QWidget;
class VendaStore;

// One choice of flavours for a multi-flavour product: the entries clicked so
// far and their running price. A new one for every opening of the dialog.
class InformarProdutosMultissaborController {
public:
    // What the choice needs of the counter controller.
    struct Pdv {
        std::function<VendaStore *()> venda = {};  // the sale in progress
        std::function<bool(QWidget *ctx, VendaItemStore &item, QList<ComplementoItemPtr> &opcoes)>
            showDialogInformarComplementos = {};
    };

    InformarProdutosMultissaborController(std::shared_ptr<ProdComposicaoService> composicao, Pdv pdv);
    InformarProdutosMultissaborController(const InformarProdutosMultissaborController &) = delete;
    InformarProdutosMultissaborController &operator=(const InformarProdutosMultissaborController &) = delete;

    ProdutoDto prodMultissabor;
    QProperty<QList<VendaItemPtr>> itensMultissabor;
    QProperty<double> valorTotalMultissabor{0};
    QList<ComplementoItemPtr> complementosSelecionados;

    int limiteSabores() const;
    double qtdTotalAdicionada() const;
    bool podeInserirSabores() const;
    // Sum of the entries of that flavour product.
    double qtdSabor(const QString &idProduto) const;

    void adicionarSabor(const VendaItemPtr &item);
    // Removes the earliest entry of the item's product.
    void removerSabor(const VendaItemStore &item);
    double calcularValorTotalMultissabor();
    // Throws the first rule the entries break.
    void validate() const;
    // Asks the add-ons when needed, splits the unit and appends the flavours
    // to the sale; false when the add-on dialog was not confirmed.
    bool save(QWidget *ctx);

    QString toString() const;

private:
    ProdMultissaborDto settings() const;
    std::shared_ptr<ProdComposicaoService> composicao_;
    Pdv pdv_;
};
