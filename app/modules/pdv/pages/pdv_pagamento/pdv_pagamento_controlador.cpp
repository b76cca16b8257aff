/*
 * Passes the payment page's requests on to the counter controller, nearly all of them as a plain
 * call of the same name. The sale, the NFe configuration and the last sale are properties of that
 * controller, read on request and not cached here, so the page sees what other parts of the
 * counter have set. Device id and discount dialog come from helpers of the controller rather than
 * from the controller itself. Exceptions pass through to the page unchanged.
 */
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_controlador.h"

#include "app/app_controller.h"
#include "app/modules/pdv/components/caixa/pdv_caixa_operacoes.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"

VendaPtr PdvPagamentoControlador::venda() const { return c_->venda.value(); }
// Replaces the sale of the whole counter, not a copy for the page; a VendaPtr taken earlier from
// venda() still points to the previous sale.
void PdvPagamentoControlador::setVenda(VendaPtr venda) { c_->venda = std::move(venda); }
QString PdvPagamentoControlador::idDispositivo() const { return c_->caixaOperacoes()->idDispositivo(); }
bool PdvPagamentoControlador::operadorAdmin() const {
    const auto &app = c_->dependencias().appController;
    return !app || app->operadorAdmin();
}
void PdvPagamentoControlador::adicionarFormaPagamento(QWidget *ctx, EnumFormaPagamento forma, double valor, bool modificado,
                                                      std::optional<QDateTime> vencimento) {
    // vencimento came by value and is not used again here, so it can be moved on.
    c_->adicionarFormaPagamento(ctx, forma, valor, modificado, std::move(vencimento));
}
void PdvPagamentoControlador::removerFormaPagamento(const FormaPagamentoPtr &forma) { c_->removerFormaPagamento(forma); }
void PdvPagamentoControlador::validarCaixaAberto() { c_->validarCaixaAberto(); }
bool PdvPagamentoControlador::verificaInformacoesPosHabilitado() { return c_->verificaInformacoesPosHabilitado(); }
void PdvPagamentoControlador::informarDadosAdicionaisPos(QWidget *ctx, const FormaPagamentoPtr &forma) {
    c_->informarDadosAdicionaisPos(ctx, forma);
}
std::vector<InstituicaoFinanceiraDto> PdvPagamentoControlador::getInstituicoesFinanceiras() {
    return c_->getInstituicoesFinanceiras();
}
std::optional<NfeConfigDto> PdvPagamentoControlador::nfeConfig() const { return c_->nfeConfig.value(); }
void PdvPagamentoControlador::carregarNfeConfig() { c_->carregarNfeConfig(); }
void PdvPagamentoControlador::cancelarTransacoesPOS(QWidget *ctx, const FormaPagamentoPtr &forma,
                                                    const std::shared_ptr<LoadingDialogController> &loader) {
    c_->cancelarTransacoesPOS(ctx, forma, loader);
}
void PdvPagamentoControlador::taxasServicoOptionMenu(QWidget *ctx) { c_->taxasServicoOptionMenu(ctx); }
void PdvPagamentoControlador::fecharContaOptionMenu(QWidget *ctx) { c_->fecharContaOptionMenu(ctx); }
bool PdvPagamentoControlador::verificaDescontoVenda(const DescontoVendaValores &d) { return c_->verificaDescontoVenda(d); }
// The non-const reference goes straight through, so changes the counter controller makes to the
// values reach the caller's object.
void PdvPagamentoControlador::setDescontoGlobal(DescontoVendaValores &d) { c_->setDescontoGlobal(d); }
std::optional<DescontoVendaValores> PdvPagamentoControlador::dialogoDesconto(QWidget *ctx, const DescontoVendaValores &inicial) {
    return c_->dialogos().desconto(ctx, inicial);
}
std::optional<bool> PdvPagamentoControlador::showDialogQrCodePix(QWidget *ctx) { return c_->showDialogQrCodePix(ctx); }
bool PdvPagamentoControlador::finalizarVenda(QWidget *ctx, bool finalizar) { return c_->finalizarVenda(ctx, finalizar); }
void PdvPagamentoControlador::voltarAoCaixa(QWidget *ctx) { c_->voltarAoCaixa(ctx); }
void PdvPagamentoControlador::abrirCaixaDialog(QWidget *ctx) { c_->abrirCaixaDialog(ctx); }
void PdvPagamentoControlador::verificarCaixaAberto() { c_->verificarCaixaAberto(); }
UltimaVendaStore &PdvPagamentoControlador::ultimaVendaStore() {
    // Created on first use, so the page can take a reference without a null check. The store
    // belongs to the counter controller's property: the reference is good only while something
    // still holds that same store.
    if (!c_->ultimaVendaStore.value()) c_->ultimaVendaStore = std::make_shared<UltimaVendaStore>();
    return *c_->ultimaVendaStore.value();
}
bool PdvPagamentoControlador::atendimentoComCaixaAberto() const { return c_->atendimentoComCaixaAberto(); }
bool PdvPagamentoControlador::visibleCaixaFechadoMesasDelivery() const { return c_->visibleCaixaFechadoMesasDelivery(); }

std::shared_ptr<OrdemPagamentoLoadController> PdvPagamentoControlador::ordemPagamento() { return c_->ordemPagamentoLoadController(); }
