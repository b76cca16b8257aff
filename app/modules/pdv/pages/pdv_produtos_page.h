/*
 * Declares a view that borrows its controller and exposes its inner widgets through plain getters,
 * while atualizar() brings all of them in line with the controller's state.
 */
#pragma once

#include <QPropertyNotifier>
#include <QWidget>

#include <vector>

class PdvController;
class BuscaProdutosPdv;
class ListaGruposWidget;
class ProdutosGridView;
class PdvBottomWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The product side of the counter: search row, group chips, the multi-flavour
// strip and the grid or list of the other products.
class PdvProdutosPage : public QWidget {
    Q_OBJECT
public:
    // An appBar that is passed in goes on top of the column, and the layout makes it a child of
    // this page.
    PdvProdutosPage(PdvController &controller, bool paisagem, QWidget *appBar = nullptr, QWidget *parent = nullptr);

    BuscaProdutosPdv *busca() const { return busca_; }
    ListaGruposWidget *grupos() const { return grupos_; }
    ProdutosGridView *produtosNormais() const { return normais_; }
    ProdutosGridView *produtosMultissabores() const { return multis_; }
    QPushButton *cabecalhoMultissabores() const { return cabecalhoMulti_; }
    QWidget *vazio() const { return vazio_; }
    // Null in the landscape layout, so callers must check it.
    PdvBottomWidget *bottom() const { return bottom_; }
    void atualizar();

private:
    void adicionar(const class ProdutoDto &produto);
    // Held by reference, so the controller must outlive the page.
    PdvController &c_;
    bool paisagem_;
    BuscaProdutosPdv *busca_;
    ListaGruposWidget *grupos_;
    QStackedWidget *area_;
    QLabel *carregando_;
    QWidget *vazio_;
    QWidget *catalogo_;
    QPushButton *cabecalhoMulti_;
    ProdutosGridView *multis_;
    QLabel *cabecalhoProdutos_;
    ProdutosGridView *normais_;
    PdvBottomWidget *bottom_ = nullptr;
    // Their callbacks capture the page, so they must not be moved to an owner that lives longer.
    std::vector<QPropertyNotifier> notificadores_;
};
