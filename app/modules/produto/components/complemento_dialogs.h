#pragma once

#include "app/modules/produto/stores/prod_item_stores.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <functional>
#include <memory>

class FormTextField;
class ProdutoCadastroController;
class QRadioButton;

// A complement group of the product's subgroup, added or edited. The dialog
// closes as soon as the name is filled; a refused name or type then shows in
// the error dialog and changes nothing.
class AdicionarComplementoDialog : public DefaultDialog {
    Q_OBJECT
public:
    AdicionarComplementoDialog(ProdutoCadastroController &controller, std::shared_ptr<ProdComplementoStore> complemento,
                               QWidget *parent = nullptr);
    static void show(QWidget *parent, ProdutoCadastroController &controller, std::shared_ptr<ProdComplementoStore> complemento);
    FormTextField *nome() const { return nome_; }
    QRadioButton *tipo(EnumTipoComplemento t) const;
    void confirmar();
    std::function<void()> aplicar;  // the confirmed edit, run once the dialog closed

private:
    ProdutoCadastroController &controller_;
    std::shared_ptr<ProdComplementoStore> complemento_;
    FormTextField *nome_ = nullptr;
    QList<QRadioButton *> tipos_;
};

// One option of the selected complement group, added or edited.
class AdicionarItemComplementoDialog : public DefaultDialog {
    Q_OBJECT
public:
    AdicionarItemComplementoDialog(ProdutoCadastroController &controller, std::shared_ptr<ProdComplementoItemStore> item,
                                   QWidget *parent = nullptr);
    static void show(QWidget *parent, ProdutoCadastroController &controller, std::shared_ptr<ProdComplementoItemStore> item);
    FormTextField *descricao() const { return descricao_; }
    FormTextField *preco() const { return preco_; }
    void confirmar();
    std::function<void()> aplicar;

private:
    ProdutoCadastroController &controller_;
    std::shared_ptr<ProdComplementoItemStore> item_;
    FormTextField *descricao_ = nullptr;
    FormTextField *preco_ = nullptr;
};
