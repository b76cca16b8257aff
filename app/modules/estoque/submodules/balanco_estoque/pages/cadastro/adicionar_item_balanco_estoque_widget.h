#pragma once

#include "app/modules/estoque/components/buscar_produto_text_form_field.h"
#include "app/modules/estoque/submodules/balanco_estoque/controllers/balanco_estoque_controllers.h"
#include "platform/observable/observable.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

class ButtonWidget;
class NumericUpDownFormFieldWidget;
class TelaCheiaDialog;

// Where counted quantities reach the count: the product by barcode (typed, or
// from a reader while no field has the focus) or description, and the
// quantity. Inline beside the counted list, or as a full-screen dialog.
class AdicionarItemBalancoEstoqueWidget : public QWidget {
    Q_OBJECT
public:
    AdicionarItemBalancoEstoqueWidget(std::shared_ptr<BalancoEstoqueCadastroController> controller, bool isDialog,
                                      QWidget *parent = nullptr);
    ~AdicionarItemBalancoEstoqueWidget() override;

    // Opens the panel as a full-screen dialog; returns when it closes.
    static void show(QWidget *ctx, std::shared_ptr<BalancoEstoqueCadastroController> controller);

    bool isDialog() const { return isDialog_; }
    BuscarProdutoTextFormField *produto() const { return produto_; }
    NumericUpDownFormFieldWidget *quantidade() const { return quantidade_; }
    ButtonWidget *botaoAdicionar() const { return adicionar_; }
    const std::shared_ptr<ProdutoStore> &produtoSelecionado() const { return produtoSelecionado_; }

    // The key listener's keys: a barcode reader's while no field has the focus.
    void handleKeyEvent(QKeyEvent *e);
    QWidget *escuta() const { return escuta_; }
    void onSubmitted(const QString &texto, bool leitorCodBarras = false);
    void adicionarProduto();
    void onSelectProduto(const ProdutoDto &produto);
    void onClearProduto();
    void resetCampos();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool algumCampoComFoco() const;
    void keyboardRequestFocus(QWidget *antes, QWidget *agora);
    void quantidadeAntesDoCodigo(const QString &texto);
    void atualizarHabilitados();

    std::shared_ptr<BalancoEstoqueCadastroController> controller_;
    bool isDialog_;
    std::shared_ptr<ProdutoStore> produtoSelecionado_;
    QWidget *form_;
    BuscarProdutoTextFormField *produto_;
    NumericUpDownFormFieldWidget *quantidade_;
    ButtonWidget *adicionar_ = nullptr;
    QPointer<TelaCheiaDialog> janela_;
    QMetaObject::Connection foco_;
    bool mostrado_ = false;
    QWidget *escuta_;
    observable::Reactions reacoes_;
};
