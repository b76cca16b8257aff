#pragma once

#include "app/modules/pdv/components/multissabor/informar_produtos_multissabor_controller.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <QPropertyNotifier>

#include <memory>
#include <vector>

class FotoProdutoController;
class QLabel;
class QToolButton;

// "Selecione os sabores": the operator adds flavours one click at a time,
// sees the running price and confirms; the flavours join the sale.
class InformarProdutosMultissabor : public DefaultDialog {
    Q_OBJECT
public:
    // sabores: one provisional item per flavour row, in the rows' order.
    InformarProdutosMultissabor(std::shared_ptr<InformarProdutosMultissaborController> controller,
                                const ProdutoDto &produto, QList<VendaItemPtr> sabores, QWidget *parent = nullptr);
    ~InformarProdutosMultissabor() override;

    using DefaultDialog::show;
    // Waits until the dialog closes; a new controller for every opening.
    static void show(QWidget *ctx, const ProdutoDto &produto, QList<VendaItemPtr> sabores,
                     std::shared_ptr<ProdComposicaoService> composicao, InformarProdutosMultissaborController::Pdv pdv);

    InformarProdutosMultissaborController &controller() const { return *controller_; }
    void confirmar();

private:
    struct Linha {
        VendaItemPtr sabor;
        QLabel *qtd;
        QToolButton *menos;
        QToolButton *mais;
    };
    void atualizar();

    std::shared_ptr<InformarProdutosMultissaborController> controller_;
    QList<VendaItemPtr> sabores_;
    std::vector<Linha> linhas_;
    std::vector<std::unique_ptr<FotoProdutoController>> fotos_;
    QLabel *total_;
    QPropertyNotifier notifier_, notifierTotal_;
};
