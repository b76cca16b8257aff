#pragma once

#include "app/modules/estoque/submodules/gerencia_custo/stores/gerencia_custo_store.h"
#include "app/shared/components/dialogs/default_dialog.h"

#include <optional>

class QLabel;
class QRadioButton;

// The sale price of one row decided on a keypad, typed from the right either
// as the price or as the margin. Answers the price; the row is not touched.
class GerenciaCustoInformarPrecoVendaDialog : public DefaultDialog {
    Q_OBJECT
public:
    // The highest sale price twelve typed digits give.
    static constexpr double kPrecoMaximo = 9999999999.99;

    explicit GerenciaCustoInformarPrecoVendaDialog(const GerenciaCustoStore &linha, QWidget *parent = nullptr);

    using DefaultDialog::show;
    static std::optional<double> show(QWidget *ctx, const GerenciaCustoStore &linha);

    // One keypad key: "0".."9" or "00"; nothing for backspace.
    void digitar(const std::optional<QString> &tecla);
    void confirmar();
    // 1: the sale price is typed, 2: the margin.
    int selecionado() const { return selecionado_; }
    double precoVenda() const { return produto_->precoVenda.value(); }
    double margem() const { return produto_->margem.value(); }

private:
    void selecionar(int valor);
    void onKey(QKeyEvent *e);
    void atualizar();

    std::unique_ptr<ProdutoStore> produto_;
    int selecionado_ = 1;
    bool erroAberto_ = false;
    QString digitosPreco_;
    QString digitosMargem_;
    QRadioButton *radios_[2] = {};
    QLabel *valores_[2] = {};
};

// "Diferença nos Preços de Custo": the cost prices one product came with,
// the one used marked.
class ProdutosIguaisGerenciaCustoDialog {
public:
    static void show(QWidget *ctx, const QList<GerenciaCustoPtr> &linhas);
    static QWidget *conteudo(const QList<GerenciaCustoPtr> &linhas);
};

// "R$ 8,00 > R$ 12,00": the old cost struck through and the new one in red
// (up) or blue (down); a single plain price when it did not change.
QString textoPrecoCusto(const GerenciaCustoStore &linha);
