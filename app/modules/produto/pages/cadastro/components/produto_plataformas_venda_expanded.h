#pragma once

#include "app/modules/produto/pages/cadastro/components/secao_produto.h"

class FormTextField;
class QCheckBox;

// One sales platform: its switch and, for an ordinary product, the option of
// a price of its own with that price.
class IntegracoesWidget : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool disponivel = false;
        bool ligado = false;
        QString label = {};
        std::function<void(bool)> onSwitch = {};
        bool precoDiferente = false;
        std::function<void(bool)> onPrecoDiferente = {};
        std::function<void(const QString &)> onPreco = {};
        QString textoPreco = {};
        bool precoEditavel = true;
    };
    explicit IntegracoesWidget(Params params, QWidget *parent = nullptr);
    QCheckBox *chave() const { return chave_; }
    QCheckBox *opcao() const { return opcao_; }
    FormTextField *preco() const { return preco_; }

private:
    QCheckBox *chave_ = nullptr;
    QCheckBox *opcao_ = nullptr;
    FormTextField *preco_ = nullptr;
};

// "Plataformas de venda": iFood, the online catalogue and the digital menu.
class ProdutoPlataformasVendaExpanded : public SecaoProduto {
    Q_OBJECT
public:
    explicit ProdutoPlataformasVendaExpanded(ProdutoCadastroController &controller, QWidget *parent = nullptr);
    IntegracoesWidget *bloco(EnumPlataformaVenda plataforma) const;

protected:
    void montar(QVBoxLayout *layout) override;
    void observarProduto(ProdutoStore &p) override;

private:
    QMap<int, IntegracoesWidget *> blocos_;
};
