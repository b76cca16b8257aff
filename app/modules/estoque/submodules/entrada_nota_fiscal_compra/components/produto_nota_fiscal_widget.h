#pragma once

#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/controllers/produto_nota_fiscal_controller.h"
#include "platform/observable/observable.h"

#include <QWidget>

#include <functional>

class BuscaWidget;
class FormTextField;
class QLabel;
class QPushButton;
class QStackedWidget;
class TelaCheiaDialog;

// The linking form of one invoice item: registers a product from it, links
// it to a registered one, corrects the quantity received (the supplier's
// factor) or undoes the link. It edits the page's item in place.
class ProdutoNotaFiscalWidget : public QWidget {
    Q_OBJECT
public:
    enum class Opcao { nenhuma, cadastrar, vincular };

    ProdutoNotaFiscalWidget(std::shared_ptr<ProdutoNotaFiscalController> controller, EntradaItemPtr entradaItemStore,
                            bool isDialog, std::function<void(const EntradaItemPtr &)> onUpdate,
                            std::function<void(bool)> onEditing, QWidget *parent = nullptr);
    ~ProdutoNotaFiscalWidget() override;

    // The form as a full-screen dialog over `ctx`, until it closes.
    static void show(QWidget *ctx, std::shared_ptr<ProdutoNotaFiscalController> controller, EntradaItemPtr entradaItemStore,
                     std::function<void(const EntradaItemPtr &)> onUpdate, std::function<void(bool)> onEditing);

    Opcao opcao() const { return opcao_; }
    FormTextField *descricao() const { return descricao_; }
    BuscaWidget *grupo() const { return grupo_; }
    BuscaWidget *subgrupo() const { return subgrupo_; }
    BuscaWidget *unidade() const { return unidade_; }
    FormTextField *quantidade() const { return quantidade_; }
    QPushButton *botaoCadastrar() const { return cadastrar_; }
    QPushButton *botaoSelecionar() const { return selecionar_; }
    QPushButton *botaoDesvincular() const { return desvincular_; }
    QPushButton *botaoSalvar() const { return salvar_; }
    QPushButton *botaoCancelar() const { return cancelar_; }
    // Shown while the item asks its quantity: the offered one, typed in by a click.
    QPushButton *botaoUsarProposta() const { return usarProposta_; }
    QLabel *textoProposta() const { return textoProposta_; }
    bool mostraEscolha() const;

    void salvar();
    void cancelar();
    // Closes the form before it is dropped: the controller it shares with the
    // next form is told that nothing is edited any more.
    void encerrar();

private:
    void montarEscolha();
    void montarFormulario();
    void atualizar();
    void preencher();
    void ajustarQuantidade();
    void onCadastrar();
    void onSelecionar();
    void onDesvincular();
    void selecionarGrupo();
    void selecionarSubgrupo();
    void selecionarUnidade();
    void fecharDialogo();
    // Runs a step; its failure goes to the error dialog. False when it failed.
    bool passo(const std::function<void()> &f);

    std::shared_ptr<ProdutoNotaFiscalController> controller_;
    EntradaItemPtr item_;
    bool isDialog_;
    std::function<void(const EntradaItemPtr &)> onUpdate_;
    std::function<void(bool)> onEditing_;
    Opcao opcao_ = Opcao::nenhuma;
    bool encerrado_ = false;
    QStackedWidget *corpo_ = nullptr;
    QLabel *descricaoItem_ = nullptr;
    QPushButton *cadastrar_ = nullptr;
    QPushButton *selecionar_ = nullptr;
    QWidget *form_ = nullptr;
    QWidget *desvincularBloco_ = nullptr;
    QPushButton *desvincular_ = nullptr;
    FormTextField *descricao_ = nullptr;
    BuscaWidget *grupo_ = nullptr;
    BuscaWidget *subgrupo_ = nullptr;
    BuscaWidget *unidade_ = nullptr;
    FormTextField *quantidade_ = nullptr;
    QLabel *unidadeNota_ = nullptr;
    QLabel *quantidadeNota_ = nullptr;
    QWidget *proposta_ = nullptr;
    QLabel *textoProposta_ = nullptr;
    QPushButton *usarProposta_ = nullptr;
    QWidget *barra_ = nullptr;
    QPushButton *cancelar_ = nullptr;
    QPushButton *salvar_ = nullptr;
    int casasMascara_ = -1;
    TelaCheiaDialog *dialogo_ = nullptr;
    observable::Reactions reacoes_;
};
