#pragma once

#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/controllers/produto_nota_fiscal_controller.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/controllers/produtos_nota_fiscal_controller.h"
#include "app/shared/components/layout/default_orientation_builder.h"
#include "platform/observable/observable.h"

#include <QWidget>

class ButtonWidget;
class LoadWidget;
class ProdutoNotaFiscalWidget;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// "Produtos": the invoice's items with their products, and the way on to the
// cost review. On the narrow layout a row opens the linking form as a dialog.
class ListagemProdutosNotaFiscalWidget : public QWidget {
    Q_OBJECT
public:
    ListagemProdutosNotaFiscalWidget(std::shared_ptr<ProdutosNotaFiscalController> controller, bool isSmallScreen,
                                     std::function<void(const EntradaItemPtr &)> onEscolher, std::function<void()> onGerenciaCustos,
                                     QWidget *parent = nullptr);

    ButtonWidget *botaoGerenciaCustos() const { return gerencia_; }
    // The rows on screen, top first, and their texts.
    QList<QWidget *> linhas() const;
    QList<QStringList> textos() const;

private:
    void montar();
    void ligar();
    std::shared_ptr<ProdutosNotaFiscalController> controller_;
    std::function<void(const EntradaItemPtr &)> onEscolher_;
    QVBoxLayout *itens_;
    ButtonWidget *gerencia_;
    observable::Reactions reacoes_;
    observable::Reactions reacoesItens_;
};

// "Nota fiscal": where a purchase invoice becomes a stock entry. Leaving
// unchanged answers false to the invoice list; deleting the invoice or
// finishing the cost review answers nothing (the list then refreshes it).
class ProdutosNotaFiscalPage : public QWidget {
    Q_OBJECT
public:
    ProdutosNotaFiscalPage(std::shared_ptr<ProdutosNotaFiscalController> controller,
                           std::shared_ptr<ProdutoNotaFiscalController> produtoController, QString idNotaFiscal,
                           QWidget *parent = nullptr);

    ProdutosNotaFiscalController &controller() const { return *controller_; }
    ListagemProdutosNotaFiscalWidget *listagem() const;
    // The linking form of the wide layout's pane, when one is shown.
    ProdutoNotaFiscalWidget *formulario() const;
    QToolButton *botaoCompartilhar() const { return compartilhar_; }
    QToolButton *botaoExcluir() const { return excluir_; }
    bool layoutLargo() const { return orientacao_.isLandscape(); }

    // Where the page goes with its answer (the navigator by default).
    std::function<void(const QVariant &)> fechar;

    void voltar();
    void compartilharXML();
    void excluirNotaFiscal();
    void gerenciaCustos();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void carregar();
    void escolher(const EntradaItemPtr &item);
    QWidget *largo();
    QWidget *estreito();
    std::shared_ptr<ProdutosNotaFiscalController> controller_;
    std::shared_ptr<ProdutoNotaFiscalController> produto_;
    QString idNotaFiscal_;
    OrientationController orientacao_;
    QStackedWidget *corpo_;
    LoadWidget *carregando_;
    QToolButton *compartilhar_;
    QToolButton *excluir_;
    observable::Reactions reacoes_;
};
