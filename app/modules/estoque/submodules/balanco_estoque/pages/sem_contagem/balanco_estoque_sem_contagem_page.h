/*
 * Declares the page that deals with products missing from the count before the difference page
 * opens. It works on two shared controllers: one holds the list still to be handled, the other the
 * count that receives the products. The public actions shrink that list, and the view follows from
 * it.
 */
#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/controllers/balanco_estoque_controllers.h"
#include "platform/observable/observable.h"

#include <QWidget>

class ButtonWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// "Produtos sem contagem": products of the counted groups with stock that
// the count lacks, counted one by one, all set to zero, or skipped.
class BalancoEstoqueSemContagemPage : public QWidget {
    Q_OBJECT
public:
    BalancoEstoqueSemContagemPage(std::shared_ptr<BalancoEstoqueSemContagemController> controller,
                                  std::shared_ptr<BalancoEstoqueCadastroController> cadastro, QWidget *parent = nullptr);

    QPushButton *botaoPular() const { return pular_; }
    QPushButton *botaoZerarTodos() const { return zerar_; }
    ButtonWidget *botaoContinuar() const { return continuar_; }
    // The product rows, top first.
    QList<QWidget *> linhas() const;
    bool zerouTodos() const { return zerouTodos_; }
    bool editouAlgumItem() const { return editouAlgumItem_; }
    bool editouTodosItensManualmente() const { return editouTodosItensManualmente_; }

    void contar(int posicao);
    void zerarTodos();

private:
    void montar();
    void proximoPasso(bool pular);
    void showSnackBar();
    std::shared_ptr<BalancoEstoqueSemContagemController> controller_;
    std::shared_ptr<BalancoEstoqueCadastroController> cadastro_;
    QPushButton *pular_;
    QStackedWidget *corpo_;
    QStackedWidget *lista_;
    QLabel *grupos_;
    QPushButton *zerar_;
    QVBoxLayout *itens_;
    ButtonWidget *continuar_;
    // Rebuilt by montar() in the order of the controller's list, so an index here is also a valid
    // argument for contar().
    QList<QWidget *> linhas_;
    // The three flags start false and are not reset while the page lives, so more than one can be
    // true.
    bool zerouTodos_ = false;
    bool editouAlgumItem_ = false;
    bool editouTodosItensManualmente_ = false;
    observable::Reactions reacoes_;
};
