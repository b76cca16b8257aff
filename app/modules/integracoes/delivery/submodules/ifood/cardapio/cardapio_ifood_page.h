#pragma once

#include "app/modules/integracoes/delivery/submodules/ifood/cardapio/cardapio_ifood_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

class ListaSelecionavel;
class LoadWidget;
class QStackedLayout;

// "Atualizar o cardápio no iFood?": true for ATUALIZAR; NÃO ATUALIZAR or
// closing without an answer is no.
class ConfirmacaoSincronizarCardapioDialog {
public:
    static bool show(QWidget *ctx);
};

// The iFood menu screen: which products are sold on iFood.
class CardapioIFoodPage : public QWidget {
    Q_OBJECT
public:
    explicit CardapioIFoodPage(std::shared_ptr<CardapioIFoodController> controller, QWidget *parent = nullptr);

    CardapioIFoodController &controller() const { return *controller_; }
    ListaSelecionavel *lista() const { return lista_; }
    // Text of a product's row.
    static QString textoLinha(const ProdutoDto &p);

    void search(const std::optional<QString> &texto);
    // Save, the question, the push when asked; closes the page when done.
    void onSavePressed();
    // Back: asks first when a box changed.
    void voltar();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void refazer();
    void fechar();

    std::shared_ptr<CardapioIFoodController> controller_;
    QStackedLayout *body_;
    LoadWidget *loading_;
    QWidget *conteudo_;
    ListaSelecionavel *lista_;
    QPropertyNotifier n1_, n2_;
};
