#pragma once

#include "app/modules/produto/components/foto_produto_widget.h"
#include "app/modules/produto/dtos/produto_dto.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPropertyNotifier>
#include <QStyledItemDelegate>
#include <QWidget>

#include <memory>
#include <map>
#include <vector>

class PdvController;
class QLineEdit;
class QPushButton;
class QToolButton;
class QHBoxLayout;
class QScrollArea;

// The products of one section of the catalogue, as the view shows them.
class ProdutosCatalogoModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ProdutosCatalogoModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}
    void setProdutos(QList<const ProdutoDto *> produtos);
    const ProdutoDto *produto(int row) const { return produtos_.value(row); }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : produtos_.size(); }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<const ProdutoDto *> produtos_;
};

// One product tile (grid) or row (list): photo, description, stock, price and
// the badge with the quantity already in the sale.
class ProdutoWidget : public QStyledItemDelegate {
    Q_OBJECT
public:
    ProdutoWidget(PdvController &controller, QObject *parent = nullptr) : QStyledItemDelegate(parent), c_(controller) {}
    void paint(QPainter *p, const QStyleOption &opt, const ProdutoDto &produto, bool grade) const;
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &index) const override;

    // The badge's text: the quantity of the product in the sale ("" when none).
    static QString textoBadge(const PdvController &c, const ProdutoDto &produto);

signals:
    // A tile's photo finished loading: the view repaints.
    void fotoCarregada();

private:
    // The photo of a tile, loaded once per product shown.
    struct Foto {
        std::unique_ptr<FotoProdutoController> controller;
        QPixmap imagem;
        bool decodificada = false;
        QPropertyNotifier notificador;
    };
    Foto &foto(const QString &idProduto) const;
    void desenharFoto(QPainter *p, const QRect &r, const QString &idProduto) const;

    PdvController &c_;
    mutable std::map<QString, std::unique_ptr<Foto>> fotos_;
};

// A grid or list of products, virtual: only the visible tiles are drawn.
class ProdutosGridView : public QListView {
    Q_OBJECT
public:
    ProdutosGridView(PdvController &controller, QWidget *parent = nullptr);
    ProdutosCatalogoModel *modelo() const { return model_; }
    void setGrade(bool grade);
    bool grade() const { return grade_; }
    // Cell width for the width available to the grid.
    static int larguraCelula(int larguraDisponivel) { return larguraDisponivel >= 600 ? 150 : 110; }
    static int colunas(int larguraDisponivel) { return std::max(1, larguraDisponivel / larguraCelula(larguraDisponivel)); }
    // Height of the content, for a section that grows with its products.
    int alturaConteudo() const;
    // The width the tiles share.
    int larguraDisponivel() const;
    void ajustarGrade();

signals:
    void produtoEscolhido(const ProdutoDto &produto);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    PdvController &c_;
    ProdutosCatalogoModel *model_;
    bool grade_ = true;
    // The product a press is held on, and whether the list was rebuilt since.
    QString prensado_;
    bool refeitaNaPrensa_ = false;
};

// The search row: search button, quantity chip and layout switch, or the
// clear button and the search field.
class BuscaProdutosPdv : public QWidget {
    Q_OBJECT
public:
    explicit BuscaProdutosPdv(PdvController &controller, QWidget *parent = nullptr);
    QLineEdit *campo() const { return campo_; }
    QPushButton *chipQuantidade() const { return chip_; }
    void informarQuantidade();

private:
    void atualizar();
    PdvController &c_;
    QToolButton *buscar_;
    QToolButton *limpar_;
    QPushButton *chip_;
    QToolButton *grade_;
    QToolButton *lista_;
    QLineEdit *campo_;
    int estilo_ = -1;
    std::vector<QPropertyNotifier> notificadores_;
};

// The group chips, "Todos" first; only when there are at least two real groups.
class ListaGruposWidget : public QWidget {
    Q_OBJECT
public:
    explicit ListaGruposWidget(PdvController &controller, QWidget *parent = nullptr);
    QList<QPushButton *> chips() const { return chips_; }

signals:
    void grupoTocado();

private:
    void reconstruir();
    PdvController &c_;
    QScrollArea *scroll_;
    QWidget *faixa_;
    QHBoxLayout *linha_;
    QList<QPushButton *> chips_;
    std::vector<QPropertyNotifier> notificadores_;
};
