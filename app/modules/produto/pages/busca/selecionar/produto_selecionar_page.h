#pragma once

#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

class LoadWidget;
class NenhumRegistroWidget;
class QLabel;
class ListaSelecionavel;
class QStackedLayout;
class QToolButton;

// The multi-product picker: the opener gets, on save, the displayed entries
// ticked now or ticked at opening; nothing when the user leaves.
class ProdutoSelecionarPage : public QWidget {
    Q_OBJECT
public:
    // The quick registration of a new product from `produtoBase`; answers the
    // saved product, or nothing when the user gave up.
    using CadastroRapido = std::function<std::optional<ProdutoDto>(QWidget *parent, const ProdutoDto &produtoBase)>;

    ProdutoSelecionarPage(std::shared_ptr<ProdutoSelecionarController> controller, ProdutoSelecionarDto dto,
                          ProdutoSelecionarOnSave onSave = {}, QWidget *parent = nullptr);

    ProdutoSelecionarController &controller() const { return *controller_; }
    ListaSelecionavel *lista() const { return lista_; }
    QToolButton *novoProduto() const { return novo_; }
    void setCadastroRapido(CadastroRapido c) { cadastroRapido_ = std::move(c); }

    // The check button: onSave, then close with the result (stays when
    // onSave answered false or something failed).
    void salvar();
    // The back action: asks first when a tick changed.
    void voltar();
    void abrirCadastroRapido();
    // The list row of an entry (0 is "Selecionar todos").
    static QString textoLinha(const ProdutoSelecionarDto &dto, const ProdutoSelecionarStore &e);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void init();
    void refazer();
    void marcar(const QList<int> &linhas, bool valor);
    void fechar(const QVariant &resultado);

    std::shared_ptr<ProdutoSelecionarController> controller_;
    ProdutoSelecionarDto dto_;
    ProdutoSelecionarOnSave onSave_;
    CadastroRapido cadastroRapido_;
    QStackedLayout *body_;
    LoadWidget *loading_;
    NenhumRegistroWidget *vazio_;
    QWidget *conteudo_;
    ListaSelecionavel *lista_;
    QToolButton *novo_;
    QPropertyNotifier n1_, n2_;
};
