#pragma once

#include "app/modules/pdv/components/complementos/complementos_contexto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_item_store.h"
#include "app/modules/produto/stores/prod_item_stores.h"
#include "app/shared/components/dialogs/default_dialog.h"

class FormTextField;
class QCheckBox;

// Creates a new option of a complement group at the counter: for this sale
// only, or also in the product register ("Salvar novo item").
class AdicionarComplementoItemDialog : public DefaultDialog {
    Q_OBJECT
public:
    struct Entrada {
        QString idProduto;
        QList<ComplementoItemPtr> opcoes;  // every option of the complements dialog (duplicate check)
        double limiteMinimo = 0;
        double limiteMaximo = 0;
        std::optional<QString> idComplemento = {};
        QString nomeComplemento;
    };

    AdicionarComplementoItemDialog(Entrada entrada, ComplementosContexto contexto, QWidget *parent = nullptr);

    using DefaultDialog::show;
    // The new option (not chosen), or nothing when cancelled.
    static std::optional<ComplementoItemPtr> show(QWidget *ctx, Entrada entrada, ComplementosContexto contexto);

    FormTextField *descricaoField() const { return descricao_; }
    FormTextField *precoField() const { return preco_; }
    QCheckBox *salvarNovoItem() const { return salvar_; }
    bool produtoCarregado() const { return produto_.has_value(); }
    void confirmar();

private:
    ComplementoItemPtr montarOpcao();

    Entrada entrada_;
    ComplementosContexto contexto_;
    ProdComplementoItemStore registro_;
    std::optional<ProdutoDto> produto_;
    FormTextField *descricao_;
    FormTextField *preco_;
    QCheckBox *salvar_;
    QWidget *form_;
};
