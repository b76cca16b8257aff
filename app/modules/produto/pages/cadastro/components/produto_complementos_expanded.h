#pragma once

#include "app/modules/produto/pages/cadastro/components/secao_produto.h"

class AppController;
class NumericUpDownFormFieldWidget;
class QPushButton;

// "Complementos do subgrupo": the add-on groups of the product's subgroup
// with their limits and options. They belong to the subgroup, so every
// product of it offers them.
class ProdutoComplementosExpanded : public SecaoProduto {
    Q_OBJECT
public:
    ProdutoComplementosExpanded(std::shared_ptr<AppController> app, ProdutoCadastroController &controller, QWidget *parent = nullptr);
    // The chip of a live group (by name).
    QPushButton *chip(const QString &nome) const;
    void tocarChip(const std::shared_ptr<ProdComplementoStore> &c, const QPoint &global);
    NumericUpDownFormFieldWidget *limiteMinimo() const { return minimo_; }
    NumericUpDownFormFieldWidget *limiteMaximo() const { return maximo_; }

protected:
    void montar(QVBoxLayout *layout) override;
    void observarProduto(ProdutoStore &p) override;

private:
    // Redraws when a group drawn changes: its name, whether it is the selected
    // one, its options and what they show.
    void observarGrupos();

    std::shared_ptr<AppController> app_;
    std::vector<QPropertyNotifier> grupos_;
    NumericUpDownFormFieldWidget *minimo_ = nullptr;
    NumericUpDownFormFieldWidget *maximo_ = nullptr;
};
