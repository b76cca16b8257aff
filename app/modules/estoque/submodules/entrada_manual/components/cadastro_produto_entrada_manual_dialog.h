#pragma once

#include "app/modules/estoque/submodules/entrada_manual/controllers/entrada_manual_controllers.h"

#include <QWidget>

#include <optional>

class BuscaWidget;
class FormTextField;
class NumericUpDownFormFieldWidget;

// "Cadastrar produto": a product registered during an entry (description,
// group, subgroup, unit, one barcode) with the cost and quantity received.
// The product is saved at once; the answer carries it with the two numbers.
class CadastroProdutoEntradaManualDialog : public QWidget {
    Q_OBJECT
public:
    CadastroProdutoEntradaManualDialog(std::shared_ptr<CadastroProdutoEntradaManualController> controller,
                                       const QString &textoBusca, const QString &custo, const QString &quantidade,
                                       QWidget *parent = nullptr);

    static std::optional<CadastroProdutoEntradaManualResultado> show(QWidget *ctx, const QString &textoBusca, bool telaCheia,
                                                                    const QString &custo, const QString &quantidade);

    FormTextField *descricao() const { return descricao_; }
    BuscaWidget *grupo() const { return grupo_; }
    BuscaWidget *subgrupo() const { return subgrupo_; }
    BuscaWidget *unidade() const { return unidade_; }
    FormTextField *codigoBarras() const { return codigoBarras_; }
    FormTextField *custo() const { return custo_; }
    NumericUpDownFormFieldWidget *quantidade() const { return quantidade_; }
    CadastroProdutoEntradaManualController &controller() const { return *controller_; }

    // Validates, saves the product behind "Salvando..." and hands the answer on.
    void salvar();
    std::function<void(const CadastroProdutoEntradaManualResultado &)> aoSalvar;

private:
    void mostrar();
    void selecionarGrupo();
    void selecionarSubgrupo();
    void selecionarUnidade();

    std::shared_ptr<CadastroProdutoEntradaManualController> controller_;
    QWidget *form_;
    FormTextField *descricao_;
    BuscaWidget *grupo_;
    BuscaWidget *subgrupo_;
    BuscaWidget *unidade_;
    FormTextField *codigoBarras_;
    FormTextField *custo_;
    NumericUpDownFormFieldWidget *quantidade_;
    double precoCusto_ = 0;
    double quantidadeEntrada_ = 0;
};
