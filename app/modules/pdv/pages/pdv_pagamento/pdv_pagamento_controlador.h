/*
 * Declares the adapter that lets the payment page work against an interface instead of the counter
 * controller itself. It holds one shared pointer to that controller and no other state, so several
 * adapters of one controller show the same sale.
 */
#pragma once

#include "app/modules/pdv/pages/pdv_pagamento/i_pdv_pagamento_controlador.h"

#include <memory>

// A forward declaration is enough for the shared_ptr member; the full controller headers are
// needed only where the calls are made.
class PdvController;

// The payment page's view of the counter controller.
class PdvPagamentoControlador : public IPdvPagamentoControlador {
public:
    // The controller must not be null: the methods dereference it without a check.
    explicit PdvPagamentoControlador(std::shared_ptr<PdvController> controller) : c_(std::move(controller)) {}

    VendaPtr venda() const override;
    void setVenda(VendaPtr venda) override;
    QString idDispositivo() const override;
    bool operadorAdmin() const override;
    // The interface's defaults for modificado and vencimento are not repeated, so a call through
    // this type must pass both, while a call through the interface may omit them.
    void adicionarFormaPagamento(QWidget *ctx, EnumFormaPagamento forma, double valor, bool modificado,
                                 std::optional<QDateTime> vencimento) override;
    void removerFormaPagamento(const FormaPagamentoPtr &forma) override;
    void validarCaixaAberto() override;
    bool verificaInformacoesPosHabilitado() override;
    void informarDadosAdicionaisPos(QWidget *ctx, const FormaPagamentoPtr &forma) override;
    std::vector<InstituicaoFinanceiraDto> getInstituicoesFinanceiras() override;
    std::optional<NfeConfigDto> nfeConfig() const override;
    void carregarNfeConfig() override;
    void cancelarTransacoesPOS(QWidget *ctx, const FormaPagamentoPtr &forma,
                               const std::shared_ptr<LoadingDialogController> &loader) override;
    void taxasServicoOptionMenu(QWidget *ctx) override;
    void fecharContaOptionMenu(QWidget *ctx) override;
    bool verificaDescontoVenda(const DescontoVendaValores &desconto) override;
    void setDescontoGlobal(DescontoVendaValores &desconto) override;
    std::optional<DescontoVendaValores> dialogoDesconto(QWidget *ctx, const DescontoVendaValores &inicial) override;
    std::optional<bool> showDialogQrCodePix(QWidget *ctx) override;
    bool finalizarVenda(QWidget *ctx, bool finalizar) override;
    void voltarAoCaixa(QWidget *ctx) override;
    void abrirCaixaDialog(QWidget *ctx) override;
    void verificarCaixaAberto() override;
    UltimaVendaStore &ultimaVendaStore() override;
    bool atendimentoComCaixaAberto() const override;
    bool visibleCaixaFechadoMesasDelivery() const override;
    std::shared_ptr<OrdemPagamentoLoadController> ordemPagamento() override;

private:
    // Shared ownership keeps the counter controller alive as long as this adapter exists.
    std::shared_ptr<PdvController> c_;
};
