#pragma once

#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_pagamento/i_pdv_pagamento_controlador.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_formas.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class LinhasSobDemanda;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QBoxLayout;
class OrdemPagamentoLoadController;
class PdvValoresWidget;
class ISolicitarPermissaoAdmin;

// The keys of the payment page by their physical position, whatever the layout.
enum class TeclaPagamento {
    nenhuma, digito, backspace, d, c, n, p, a, r, s, f4, f6, f7, f9, enter, del
};
struct TeclaFisica {
    TeclaPagamento tecla = TeclaPagamento::nenhuma;
    QChar digito;
};
// On X11 the key's scan code tells its position; elsewhere the key code.
TeclaFisica teclaFisica(const class QKeyEvent &e);

// The payment page: the payment forms of the sale in progress, the amount
// paid, the change or the amount due, and saving or finalising the sale.
class PdvPagamentoPage : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<IPdvPagamentoControlador> controlador;
        std::shared_ptr<ISolicitarPermissaoAdmin> permissaoAdmin;
        QString titulo = QStringLiteral("Pagamento");
        // A sale handed over by the delivery board.
        VendaPtr vendaRecebida = nullptr;
        // The payment-order card's controller (none: no card).
        std::shared_ptr<OrdemPagamentoLoadController> ordemPagamento = nullptr;
        // Refreshes a handed-over sale from the cloud base before finalising.
        std::function<void(QWidget *, VendaStore &)> validarVendaRecebida = {};
        // Where a finished table, tab or delivery sale goes, and how the page
        // closes (default: the navigator's pop with the result).
        std::function<void(const VendaStore &)> aposFinalizarOutros = {};
        std::function<void(const QVariant &)> fechar = {};
        // Dialog answers (tests give their own).
        std::optional<PdvPagamentoFormasDialogos> dialogos = std::nullopt;
        std::function<std::optional<EnumFormaPagamento>(QWidget *)> tipoCartao = {};
    };
    explicit PdvPagamentoPage(Dependencias d, QWidget *parent = nullptr);
    ~PdvPagamentoPage() override;

    bool pronto() const { return pronto_; }
    void setPronto(bool v);
    PdvPagamentoFormas &formas() { return *formas_; }
    // Save (false) or finalise (true), as the buttons and keys do.
    void salvarOuFinalizar(bool finalizar);
    // The back request.
    void voltar();
    void atualizar();
    bool destacado() const { return destaque_; }
    // The card-type dialog (C).
    void escolherCartao();
    // "Alterar valor" of a row (the form held by the call, whatever the row becomes).
    void alterarValor(FormaPagamentoPtr forma);

    static std::optional<EnumFormaPagamento> dialogoTipoCartao(QWidget *ctx);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void montar();
    QWidget *linhaForma(const FormaPagamentoPtr &f, int indiceCrediario, int totalCrediario);
    void menuForma(FormaPagamentoPtr f, QPoint onde);
    void destacar();
    void digitar(QChar digito);
    void apagar();
    VendaPtr venda() const { return d_.controlador->venda(); }
    FormaPagamentoPtr ultimaForma() const;
    void fecharCom(const QVariant &resultado);

    Dependencias d_;
    std::unique_ptr<PdvPagamentoFormas> formas_;
    bool pronto_ = false;
    bool abrindo_ = true;  // until it first takes keys
    bool paisagem_ = true;
    bool montado_ = false;
    bool destaque_ = false;
    bool dialogoCartaoAberto_ = false;
    bool digitando_ = false;
    QString digitos_;
    QVBoxLayout *raiz_ = nullptr;
    QWidget *corpo_ = nullptr;
    QVBoxLayout *listaFormas_ = nullptr;
    // The item lines (landscape): built as they come into sight.
    LinhasSobDemanda *linhasItens_ = nullptr;
    QLabel *semItens_ = nullptr;
    QList<LinhaResumoVenda> linhasDosItens_;
    // What the item lines were drawn from: typing an amount changes none of
    // it, so the lines are made again only when the items change.
    QStringList itensDesenhados_;
    bool itensFeitos_ = false;
    PdvValoresWidget *valores_ = nullptr;
    QLabel *totalPago_ = nullptr;
    QLabel *rotuloTroco_ = nullptr;
    QLabel *valorTroco_ = nullptr;
    QWidget *acoes_ = nullptr;
    QBoxLayout *botoesPagamento_ = nullptr;
    QList<QWidget *> tiles_;
    QScrollArea *scroll_ = nullptr;
    QWidget *cartaoOrdem_ = nullptr;
};
