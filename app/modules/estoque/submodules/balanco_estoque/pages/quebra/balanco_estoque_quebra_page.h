#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/controllers/balanco_estoque_controllers.h"
#include "platform/observable/observable.h"

#include <QWidget>

class ButtonWidget;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// "Resumo do balanço": per product the difference between counted and the
// stock before the count, losses first; the count is saved or finished here.
class BalancoEstoqueQuebraPage : public QWidget {
    Q_OBJECT
public:
    BalancoEstoqueQuebraPage(std::shared_ptr<BalancoEstoqueQuebraController> controller,
                             std::shared_ptr<BalancoEstoqueCadastroController> cadastro, QWidget *parent = nullptr);

    ButtonWidget *botaoSalvar() const { return salvar_; }
    ButtonWidget *botaoFinalizar() const { return finalizar_; }
    // Per row: description, groups, difference, stock line; and the
    // difference label of each row, top first.
    QList<QStringList> linhas() const;
    QList<QLabel *> diferencas() const;

    // The colour of a difference: red below zero, dark blue above, the text colour at zero.
    static QColor corDiferenca(double quebra);

private:
    void montar();
    void salvarOuFinalizar(bool finalizar);
    std::shared_ptr<BalancoEstoqueQuebraController> controller_;
    std::shared_ptr<BalancoEstoqueCadastroController> cadastro_;
    QStackedWidget *corpo_;
    QWidget *cabecalho_;
    QVBoxLayout *itens_;
    ButtonWidget *salvar_;
    ButtonWidget *finalizar_;
    observable::Reactions reacoes_;
};
