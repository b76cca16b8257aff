#pragma once

#include "app/modules/administrativo/instituicao_financeira/dtos/instituicao_financeira_dto.h"
#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "app/modules/pdv/components/pdv_dialogos.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QDateTime>

#include <optional>
#include <vector>

class OrdemPagamentoLoadController;
class LoadingDialogController;
class QWidget;

// The sale discount as the discount dialog edits it.
using DescontoVendaValores = DescontoDto;

// What the payment page asks of the counter controller: the sale in progress
// and the counter operations on it. Failures are AppException with the
// user's text; OperationCanceledException when the user closed a dialog an
// operation needed.
class IPdvPagamentoControlador {
public:
    virtual ~IPdvPagamentoControlador() = default;

    virtual VendaPtr venda() const = 0;
    virtual void setVenda(VendaPtr venda) = 0;
    virtual QString idDispositivo() const = 0;
    virtual bool operadorAdmin() const = 0;

    // Payment forms.
    virtual void adicionarFormaPagamento(QWidget *ctx, EnumFormaPagamento forma, double valor, bool modificado = false,
                                         std::optional<QDateTime> vencimento = std::nullopt) = 0;
    virtual void removerFormaPagamento(const FormaPagamentoPtr &forma) = 0;
    virtual void validarCaixaAberto() = 0;
    virtual bool verificaInformacoesPosHabilitado() = 0;
    virtual void informarDadosAdicionaisPos(QWidget *ctx, const FormaPagamentoPtr &forma) = 0;
    virtual std::vector<InstituicaoFinanceiraDto> getInstituicoesFinanceiras() = 0;
    virtual std::optional<NfeConfigDto> nfeConfig() const = 0;
    virtual void carregarNfeConfig() = 0;
    // Refunds the form's terminal transaction (every form's when none).
    virtual void cancelarTransacoesPOS(QWidget *ctx, const FormaPagamentoPtr &forma,
                                       const std::shared_ptr<LoadingDialogController> &loader) = 0;

    // Fees, discount and the account of a table or tab.
    virtual void taxasServicoOptionMenu(QWidget *ctx) = 0;
    virtual void fecharContaOptionMenu(QWidget *ctx) = 0;
    virtual bool verificaDescontoVenda(const DescontoVendaValores &desconto) = 0;
    virtual void setDescontoGlobal(DescontoVendaValores &desconto) = 0;
    // The counter's discount dialog; none when closed.
    virtual std::optional<DescontoVendaValores> dialogoDesconto(QWidget *, const DescontoVendaValores &) { return std::nullopt; }

    // Finishing.
    virtual std::optional<bool> showDialogQrCodePix(QWidget *ctx) = 0;
    virtual bool finalizarVenda(QWidget *ctx, bool finalizar) = 0;
    virtual void voltarAoCaixa(QWidget *ctx) = 0;
    virtual void abrirCaixaDialog(QWidget *ctx) = 0;
    virtual void verificarCaixaAberto() = 0;
    virtual UltimaVendaStore &ultimaVendaStore() = 0;

    // Flags.
    virtual bool atendimentoComCaixaAberto() const = 0;
    virtual bool visibleCaixaFechadoMesasDelivery() const = 0;
    // The payment-order card's controller; none: the page shows no card.
    virtual std::shared_ptr<OrdemPagamentoLoadController> ordemPagamento() { return nullptr; }
};
