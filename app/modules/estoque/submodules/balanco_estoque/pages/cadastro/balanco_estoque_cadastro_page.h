#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/pages/cadastro/adicionar_item_balanco_estoque_widget.h"
#include "app/shared/components/layout/default_orientation_builder.h"

#include <QWidget>

class ButtonAddItemWidget;
class ButtonWidget;
class LoadWidget;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The groups of the count with "Alterar", every counted line with its remove
// button, and "Continuar"; in the small layout also "Adicionar produto".
class ListagemItensBalancoEstoqueWidget : public QWidget {
    Q_OBJECT
public:
    ListagemItensBalancoEstoqueWidget(std::shared_ptr<BalancoEstoqueCadastroController> controller, bool mostrarBotaoAdicionar,
                                      QWidget *parent = nullptr);

    QPushButton *botaoAlterarGrupos() const { return alterar_; }
    QLabel *grupos() const { return grupos_; }
    ButtonAddItemWidget *botaoAdicionarProduto() const { return adicionarProduto_; }
    ButtonWidget *botaoContinuar() const { return continuar_; }
    QScrollArea *lista() const { return scroll_; }
    QList<QToolButton *> botoesRemover() const;
    // Per row: description, groups, quantity.
    QList<QStringList> linhas() const;

    void continuar();

private:
    void montar();
    void ligar();
    std::shared_ptr<BalancoEstoqueCadastroController> controller_;
    bool mostrarBotaoAdicionar_;
    QPushButton *alterar_;
    QLabel *grupos_;
    QScrollArea *scroll_;
    QVBoxLayout *itens_;
    ButtonAddItemWidget *adicionarProduto_ = nullptr;
    ButtonWidget *continuar_;
    observable::Reactions reacoes_;
    observable::Reactions reacoesBalanco_;
};

// "Balanço de estoque": starts a count or continues a pending one. A
// finished count opens straight in its difference view.
class BalancoEstoqueCadastroPage : public QWidget {
    Q_OBJECT
public:
    BalancoEstoqueCadastroPage(std::shared_ptr<BalancoEstoqueCadastroController> controller, BalancoEstoqueStorePtr balanco,
                               QWidget *parent = nullptr);

    BalancoEstoqueCadastroController &controller() const { return *controller_; }
    ListagemItensBalancoEstoqueWidget *listagem() const;
    AdicionarItemBalancoEstoqueWidget *adicionarItem() const;
    QToolButton *botaoExcluir() const { return excluir_; }
    // True while the large layout (list and inline panel) is shown.
    bool layoutGrande() const;

    void voltar();
    void excluir();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void abrir();
    void fechar(const std::optional<BalancoEstoqueDto> &resultado);
    std::shared_ptr<BalancoEstoqueCadastroController> controller_;
    BalancoEstoqueStorePtr inicial_;
    OrientationController orientacao_;
    QStackedWidget *corpo_;
    QToolButton *excluir_;
    observable::Reactions reacoes_;
    observable::Reactions reacoesLayout_;
};
