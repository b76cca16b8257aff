/*
 * Declares a modal dialog whose state is the chosen kind, the current number and an optional
 * result. The static show runs it and returns that result, which is filled just before a confirmed
 * close.
 */
#pragma once

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/helpers/pos_types.h"

#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The instalments of a credit charge on a POS app: the kind, then the count.
class ParcelamentoDialog : public DefaultDialog {
    Q_OBJECT
public:
    using Resultado = std::pair<int, EnumTipoParcelamentoPos>;  // (numeroParcelas, tipoParcelamento)
    // posicao and quantidade appear only in the subtitle, as in "Forma de pagamento 1/3".
    ParcelamentoDialog(int posicao, int quantidade, QWidget *parent = nullptr);

    // None when closed without a choice.
    using DefaultDialog::show;
    static std::optional<Resultado> show(QWidget *ctx, int posicao, int quantidade);
    std::optional<Resultado> resultado() const { return resultado_; }

    // 0 is the list of kinds, 1 the count.
    int pagina() const;
    bool telaCheia() const { return telaCheia_; }
    void reject() override;
    int numeroParcelas() const { return numero_; }
    std::optional<EnumTipoParcelamentoPos> tipo() const { return tipo_; }

private:
    void escolher(EnumTipoParcelamentoPos tipo);
    void irPara(int pagina);
    void digito(const std::optional<QString> &tecla);
    void somar(int delta);
    void voltarOuCancelar();
    void salvar();
    void onKey(QKeyEvent *e);
    void atualizar();

    bool telaCheia_ = false;
    QStackedWidget *paginas_ = nullptr;
    QLabel *descricao_ = nullptr;
    QLabel *numeroLabel_ = nullptr;
    QToolButton *menos_ = nullptr;
    QToolButton *mais_ = nullptr;
    QPushButton *primeiro_ = nullptr;
    QPushButton *confirmar_ = nullptr;
    std::optional<EnumTipoParcelamentoPos> tipo_;
    // Starts at 2, the lowest count salvar accepts.
    int numero_ = 2;
    // Text typed so far, from which digito derives numero_; empty until the first key.
    QString digitado_;
    bool salvando_ = false;
    std::optional<Resultado> resultado_;
};
