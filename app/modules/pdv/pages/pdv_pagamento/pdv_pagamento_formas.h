#pragma once

#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_dto.h"
#include "app/modules/pdv/pages/pdv_pagamento/i_pdv_pagamento_controlador.h"

#include <QDate>

#include <functional>
#include <memory>

class LoadingDialogController;
class QWidget;

// The dialogs and page reactions the payment-form operations use. The page
// gives the real dialogs (see padrao); tests give their own answers.
struct PdvPagamentoFormasDialogos {
    // The value dialog: (what the sale lacks while the form holds nothing, starting
    // amount, quick buttons); 0 when closed without a value.
    std::function<double(QWidget *, double faltaSemValor, double inicial, bool botoesRapidos)> informarValor;
    std::function<bool(QWidget *, const QString &titulo, const QString &texto, const QString &confirmar)> confirmar;
    // The question before cancelling charged payments (none: its default text).
    std::function<bool(QWidget *, const std::optional<QString> &mensagem)> cancelarPagamentos;
    // An administrator's grant: (ctx, text shown, text logged when granted, kind).
    std::function<bool(QWidget *, const QString &mensagem, const QString &detalhes, EnumTipoAutenticacao)> permissaoAdmin;
    // Throws OperadorNaoPodeCancelarException when the operator may not cancel.
    std::function<void()> verificaOperadorPodeCancelar;
    // Runs work behind the loading dialog with that text.
    std::function<void(QWidget *, const QString &texto,
                       const std::function<void(const std::shared_ptr<LoadingDialogController> &)> &)>
        carregando;
    // The sale discount dialog; none when closed.
    std::function<std::optional<DescontoVendaValores>(QWidget *, const DescontoVendaValores &)> desconto;
    std::function<void(QWidget *, const QString &)> erro;
    std::function<QDate()> hoje;
    // Page reactions: the highlight and the scroll to the last form (both optional).
    std::function<void()> destacar;
    std::function<void()> aposAdicionar;

    // The application's dialogs (the discount dialog is left to the page).
    static PdvPagamentoFormasDialogos padrao(std::shared_ptr<class ISolicitarPermissaoAdmin> permissao);
};

// How the payment page adds, removes and spreads the payment forms of the
// sale in progress. Each operation shows its own errors and never throws.
class PdvPagamentoFormas {
public:
    PdvPagamentoFormas(IPdvPagamentoControlador &controlador, PdvPagamentoFormasDialogos dialogos);

    void adicionarFormaPagamento(QWidget *ctx, EnumFormaPagamento forma);
    void removerPagamento(QWidget *ctx, const FormaPagamentoPtr &forma);
    void onTaxaPressed(QWidget *ctx);
    void onDescontoPressed(QWidget *ctx);

    // Whether the counter still holds `venda` (a dialog's loop may have
    // finished it meanwhile) and, when given, `forma` is still one of its
    // forms: only then does an answer given for them apply.
    bool ainda(const VendaPtr &venda, const FormaPagamentoPtr &forma = nullptr) const;

    // The sale's forms that are not cash and not fixed, in the sale's order.
    static QList<FormaPagamentoPtr> ajustaveis(const VendaStore &venda);
    // The due date of a new store-credit form: a month after the latest
    // store-credit due date, or after today (the month's last day when the day does not exist).
    static QDateTime vencimentoCrediario(const VendaStore &venda, const QDate &hoje);
    // What the sale lacks once `forma` (one of its forms, or a new one when
    // null) holds nothing: the total less every other form; below 0 when
    // the others alone give change.
    static double faltaSemValor(const VendaStore &venda, const FormaPagamentoPtr &forma);

private:
    template <class F>
    void executar(QWidget *ctx, F &&trabalho);
    static QList<FormaPagamentoPtr> formas(const VendaStore &venda);
    // Ends the operation without a word when `ainda` does not hold.
    void conferir(const VendaPtr &venda, const FormaPagamentoPtr &forma = nullptr) const;
    void espalhar(const QList<FormaPagamentoPtr> &alvo, double total, bool restoSempre = true);

    IPdvPagamentoControlador &c_;
    PdvPagamentoFormasDialogos d_;
};
