#pragma once

#include "app/modules/estoque/components/buscar_produto_text_form_field.h"
#include "app/modules/estoque/submodules/entrada_manual/controllers/entrada_manual_controllers.h"

#include <QPointer>
#include <QWidget>

class ButtonWidget;
class FormTextField;
class NumericUpDownFormFieldWidget;
class TelaCheiaDialog;

// Where the items of a manual entry are typed: the product (by description or
// barcode, also from a reader while no field has the focus), the cost price
// and the quantity. Inline beside the item list, or as a full-screen dialog.
class AdicionarItemEntradaManualWidget : public QWidget {
    Q_OBJECT
public:
    AdicionarItemEntradaManualWidget(std::shared_ptr<EntradaManualCadastroController> controller, bool dialogo,
                                     QWidget *parent = nullptr);
    ~AdicionarItemEntradaManualWidget() override;

    // Opens the panel as a full-screen dialog over the form; returns when it closes.
    static void show(QWidget *ctx, std::shared_ptr<EntradaManualCadastroController> controller);

    BuscarProdutoTextFormField *busca() const { return busca_; }
    FormTextField *custo() const { return custo_; }
    NumericUpDownFormFieldWidget *quantidade() const { return quantidade_; }
    ButtonWidget *botaoAdicionar() const { return adicionar_; }
    const std::optional<ProdutoDto> &produtoEscolhido() const { return produto_; }

    void adicionar();
    void cadastrar();

    // The quick registration; replaceable by tests.
    using Cadastro = std::function<std::optional<CadastroProdutoEntradaManualResultado>(
        QWidget *ctx, const QString &texto, bool dialogo, const QString &custo, const QString &quantidade)>;
    static void setCadastro(Cadastro cadastro);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void escolher(const ProdutoDto &produto);
    void limparProduto();
    void limparCampos();
    bool algumCampoComFoco() const;
    void vigiarFoco(QWidget *antes, QWidget *agora);
    static std::optional<double> ler(const QString &texto);

    std::shared_ptr<EntradaManualCadastroController> controller_;
    bool dialogo_;
    std::optional<ProdutoDto> produto_;
    BuscarProdutoTextFormField *busca_;
    FormTextField *custo_;
    NumericUpDownFormFieldWidget *quantidade_;
    ButtonWidget *adicionar_ = nullptr;
    QWidget *form_;
    QPointer<TelaCheiaDialog> janela_;
    QMetaObject::Connection foco_;
    bool mostrado_ = false;
};
