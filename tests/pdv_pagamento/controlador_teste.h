/*
 * Lets the payment page run against a sale held in memory, without the real counter controller.
 * Adding and removing forms goes through the same pdv_pagamento functions the counter uses, so the
 * sale's amounts change as in production code. Most dialogs and side effects are reduced to an
 * entry in `chamadas`, whose order a test can compare, while public flags decide the answers the
 * page receives. Assign `v` before touching forms or discounts, because those methods dereference
 * it.
 */
#pragma once

// A counter controller for the payment page tests: the sale in memory and
// the payment-form operations of the counter; everything else recorded.
#include "app/modules/pdv/pages/pdv_pagamento/i_pdv_pagamento_controlador.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "tests/venda/venda_fixture.h"

#include <QStringList>

#include <ostream>

// GoogleTest finds this overload through the argument's type and prints the text itself when a
// comparison fails, rather than the raw bytes of the object. It is declared beside QString's own
// global namespace for that lookup to work.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

struct ControladorTeste : IPdvPagamentoControlador {
    VendaPtr v;
    QString dispositivo = QStringLiteral("disp-1");
    bool admin = true;
    bool posHabilitado = false;
    bool fecharDadosPos = false;
    bool caixaAberto = true;
    bool descontoPermitido = true;
    bool finalizarResposta = true;
    bool atendimentoCaixaAberto = false;
    bool caixaFechadoMesas = false;
    // Runs after the call is recorded, so a test can change the sale as the fee menu would have
    // done.
    std::function<void()> aoTaxas;
    std::function<void(const FormaPagamentoPtr &)> aoCancelarTransacao;
    QStringList chamadas;
    UltimaVendaStore ultima;

    VendaPtr venda() const override { return v; }
    void setVenda(VendaPtr nova) override { v = std::move(nova); }
    QString idDispositivo() const override { return dispositivo; }
    bool operadorAdmin() const override { return admin; }
    void adicionarFormaPagamento(QWidget *ctx, EnumFormaPagamento forma, double valor, bool modificado,
                                 std::optional<QDateTime> vencimento) override {
        pdv_pagamento::adicionarFormaPagamento(*v, forma, valor, modificado, std::move(vencimento), dispositivo,
                                               [&](const FormaPagamentoPtr &f) {
                                                   // Asks for the card terminal data only when
                                                   // `posHabilitado` is set. The callback may throw,
                                                   // and the exception then travels out through the add
                                                   // operation to the page.
                                                   if (posHabilitado) informarDadosAdicionaisPos(ctx, f);
                                               });
    }
    void removerFormaPagamento(const FormaPagamentoPtr &forma) override { pdv_pagamento::removerFormaPagamento(*v, forma); }
    void validarCaixaAberto() override {
        if (!caixaAberto) throw AppException(QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
    }
    bool verificaInformacoesPosHabilitado() override { return posHabilitado; }
    void informarDadosAdicionaisPos(QWidget *, const FormaPagamentoPtr &f) override {
        chamadas << QStringLiteral("dadosPos ") + enumDescricao(f->formaPagamento.value());
        // The call is recorded before the exception, so `chamadas` shows that the data was asked
        // for even when the operator closes the dialog.
        if (fecharDadosPos) throw OperationCanceledException();
    }
    std::vector<InstituicaoFinanceiraDto> getInstituicoesFinanceiras() override { return {}; }
    std::optional<NfeConfigDto> nfeConfig() const override { return std::nullopt; }
    void carregarNfeConfig() override { chamadas << QStringLiteral("nfeConfig"); }
    void cancelarTransacoesPOS(QWidget *, const FormaPagamentoPtr &forma,
                               const std::shared_ptr<LoadingDialogController> &) override {
        chamadas << QStringLiteral("cancelarTransacoesPOS");
        if (aoCancelarTransacao) aoCancelarTransacao(forma);
    }
    void taxasServicoOptionMenu(QWidget *) override {
        chamadas << QStringLiteral("taxas");
        if (aoTaxas) aoTaxas();
    }
    void fecharContaOptionMenu(QWidget *) override { chamadas << QStringLiteral("fecharConta"); }
    bool verificaDescontoVenda(const DescontoVendaValores &) override { return descontoPermitido; }
    void setDescontoGlobal(DescontoVendaValores &d) override {
        v->preco.setDescontoReaisTotal(d.descontoReais);
        // The percentage is read back from the sale after the amount is applied, so the caller's
        // structure ends up with what the sale itself derived.
        d.descontoPercentual = v->descontoPercentual.value();
    }
    std::optional<bool> showDialogQrCodePix(QWidget *) override {
        chamadas << QStringLiteral("pix");
        return true;
    }
    bool finalizarVenda(QWidget *, bool finalizar) override {
        // The entry tells the two uses apart: `true` is recorded as "finalizar" and `false` as
        // "salvar". The answer is the same flag for both.
        chamadas << (finalizar ? QStringLiteral("finalizar") : QStringLiteral("salvar"));
        return finalizarResposta;
    }
    void voltarAoCaixa(QWidget *) override { chamadas << QStringLiteral("voltarAoCaixa"); }
    void abrirCaixaDialog(QWidget *) override { chamadas << QStringLiteral("abrirCaixa"); }
    void verificarCaixaAberto() override { chamadas << QStringLiteral("verificarCaixa"); }
    UltimaVendaStore &ultimaVendaStore() override { return ultima; }
    bool atendimentoComCaixaAberto() const override { return atendimentoCaixaAberto; }
    bool visibleCaixaFechadoMesasDelivery() const override { return caixaFechadoMesas; }

    // A sale of that total (one item), of that kind, with these unsaved forms.
    static VendaPtr vendaDe(double total, EnumTipoVenda tipo = EnumTipoVenda::negociacao) {
        // Goes through the DTO and the store factory, so the sale starts as a loaded one would,
        // not from stores assembled by hand.
        return VendaStoreFactory::fromDto(fixture::venda({fixture::item(QStringLiteral("a"), total)}, tipo));
    }
    FormaPagamentoPtr forma(EnumFormaPagamento f, double valor, bool modificado = false) {
        // Uses the page's own entry point, so a form added here also triggers the terminal data
        // step when `posHabilitado` is on. If that step throws, nothing is returned.
        adicionarFormaPagamento(nullptr, f, valor, modificado, std::nullopt);
        return v->pagamento.value()->formasPagamentos().last();
    }
    QList<FormaPagamentoPtr> formas() const {
        // A sale without a payment yet gives an empty list, which lets resumo() be called at any
        // point once `v` is set.
        return v->pagamento.value() ? v->pagamento.value()->formasPagamentos() : QList<FormaPagamentoPtr>{};
    }
    // "Pix 33.34" for each form, in order.
    QStringList resumo() const {
        QStringList r;
        for (const auto &f : formas())
            r << enumDescricao(f->formaPagamento.value()) + QStringLiteral(" ") + QString::number(f->valor.value(), 'f', 2);
        return r;
    }
};

inline QString unir(const QStringList &l) { return l.join(QStringLiteral(", ")); }
