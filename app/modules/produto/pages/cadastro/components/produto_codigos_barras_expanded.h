#pragma once

#include "app/modules/produto/pages/cadastro/components/secao_produto.h"

class QLineEdit;

// "Códigos de barras": the product's barcodes, added, changed and removed
// through their dialogs; nothing is stored until the product is saved.
class ProdutoCodigosBarrasExpanded : public SecaoProduto {
    Q_OBJECT
public:
    explicit ProdutoCodigosBarrasExpanded(ProdutoCadastroController &controller, QWidget *parent = nullptr);
    void adicionar();
    void alterar(const ProdCodBarrasDto &codigo);
    void remover(const ProdCodBarrasDto &codigo);

protected:
    void montar(QVBoxLayout *layout) override;
    void observarProduto(ProdutoStore &p) override;
};

// "Balança etiquetadora": whether the product carries a label-scale code and
// which one (the table makes one up when none is typed).
class CodigoProdutoBalancaEtiquetadoraExpanded : public SecaoProduto {
    Q_OBJECT
public:
    explicit CodigoProdutoBalancaEtiquetadoraExpanded(ProdutoCadastroController &controller, QWidget *parent = nullptr);
    QLineEdit *codigo() const { return codigo_; }

protected:
    void montar(QVBoxLayout *layout) override;
    void observarProduto(ProdutoStore &p) override;

private:
    QLineEdit *codigo_ = nullptr;
    QString texto_;
};
