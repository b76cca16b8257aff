#pragma once

#include "app/modules/produto/stores/prod_item_stores.h"

#include <QByteArray>
#include <QList>
#include <QProperty>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The photos of the product being edited: at most 7 visible, one of them the
// main photo. Stored photos that are removed stay in the list marked deleted,
// so the product's save deletes them.
class FotosProdutoCadastro {
public:
    using Fotos = QList<std::shared_ptr<ProdFotoStore>>;
    static constexpr int maximo = 7;
    explicit FotosProdutoCadastro(QString idProduto, Fotos fotos = {}) : idProduto_(std::move(idProduto)) { this->fotos = fotos; }

    QProperty<Fotos> fotos;
    QProperty<int> indexFotoSelecionada{0};
    std::function<void()> onChanged;  // the form changed

    Fotos fotosVisiveis() const;
    std::shared_ptr<ProdFotoStore> fotoSelecionada() const;
    // Refused whole with "Não é possível salvar mais de 7 imagens." when the
    // pictures would pass the limit; the first photo of a product without
    // photos becomes the main one, the last added is selected.
    void validarQuantidade(int novas) const;
    void adicionar(const QList<QByteArray> &imagens);
    void usarComoPrincipal(const std::shared_ptr<ProdFotoStore> &f);
    void remover(const std::shared_ptr<ProdFotoStore> &f);

private:
    void mudou();
    QString idProduto_;
};

// The photo area of the product form: the selected photo large, the strip of
// thumbnails and the add tile while there is room.
class ProdutoFotosCadastroWidget : public QWidget {
    Q_OBJECT
public:
    // Picks pictures (several allowed); `quantidade` checks their number first.
    using EscolherImagens = std::function<QList<QByteArray>(QWidget *parent, std::function<void(int quantidade)> checar)>;
    ProdutoFotosCadastroWidget(FotosProdutoCadastro &fotos, EscolherImagens escolher, QWidget *parent = nullptr);
    void adicionarFotos();
    QToolButton *adicionarTile() const { return add_; }
    QLabel *principalChip() const { return chip_; }

protected:
    // A tap on the large photo opens its menu.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void refazer();
    FotosProdutoCadastro &fotos_;
    EscolherImagens escolher_;
    QLabel *grande_;
    QLabel *chip_;
    QHBoxLayout *faixa_;
    QToolButton *add_ = nullptr;
    QPropertyNotifier n1_, n2_;
};
