#pragma once

#include "app/modules/produto/pages/cadastro/components/secao_produto.h"

class AppController;
class NumericUpDownFormFieldWidget;
class QCheckBox;
class QRadioButton;

// "Multissabor": a product made of other products, its flavours, with an
// optional limit of flavours and the rule of its sale price.
class ProdutoMultissaborExpanded : public SecaoProduto {
    Q_OBJECT
public:
    ProdutoMultissaborExpanded(std::shared_ptr<AppController> app, ProdutoCadastroController &controller, QWidget *parent = nullptr);
    QCheckBox *habilitar() const { return habilitar_; }
    QCheckBox *limitar() const { return limitar_; }
    NumericUpDownFormFieldWidget *limite() const { return limite_; }

protected:
    void montar(QVBoxLayout *layout) override;
    void observarProduto(ProdutoStore &p) override;

private:
    std::shared_ptr<AppController> app_;
    QCheckBox *habilitar_ = nullptr;
    QCheckBox *limitar_ = nullptr;
    NumericUpDownFormFieldWidget *limite_ = nullptr;
};
