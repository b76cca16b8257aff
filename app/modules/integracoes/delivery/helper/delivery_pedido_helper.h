#pragma once

#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"
#include "app/modules/integracoes/delivery/helper/delivery_pedido_motivo_cancelamento.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub_dtos.h"
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_cliente_nota_dialog.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/shared/components/dialogs/stepper_loading/step_store.h"

#include <QPointer>

#include <functional>
#include <memory>

class AppController;
class DeliveryController;
struct PagamentoIntegradoPOSDto;
class QWidget;

// The dialogs and checks the order actions go through; tests give their own.
struct DeliveryPedidoHelperGanchos {
    std::function<bool()> online;
    std::function<bool(QWidget *, const std::optional<QString> &titulo, const QString &mensagem, const QString &botao)> confirmar;
    std::function<std::optional<DeliveryPedidoMotivoCancelamento>(const std::optional<QString> &codigo, QWidget *,
                                                                  std::optional<EnumDeliveryPedidoStatus>)>
        escolherMotivoIFood;
    // Throws OperadorNaoPodeCancelarException when the operator may not cancel.
    std::function<void()> verificarPodeCancelar;
    // The administrator's authorisation for a cancellation.
    std::function<bool(QWidget *, const QString &descricao, const QString &recusa)> autorizarAdmin;
    // Runs the steps until the operator closes the dialog; `fechar` is set to
    // what closes it.
    std::function<void(QWidget *, const QList<StepPtr> &, std::function<void()> &fechar)> passos;
    std::function<void(QWidget *, const QString &)> erro;
    std::function<std::optional<ImpressoraConfigDto>()> impressora;
    std::function<TransacaoHubDto(const PagamentoIntegradoPOSDto &, const VendaFormaPagamentoDto &)> cancelarTransacao;
    std::function<bool(QWidget *, const QString &, const QString &, const QString &, const QString &)> confirmarPulo;
    // NFC-e: whether issuing is on in the fiscal settings.
    std::function<bool()> nfcHabilitada;

    static DeliveryPedidoHelperGanchos padrao(const std::shared_ptr<AppController> &app);
};

// The actions of one order on a card or in the detail view. Every failure
// is shown in the error dialog ("Ops!").
class DeliveryPedidoHelper {
public:
    DeliveryPedidoHelper(DeliveryController &controller, QWidget *ctx, VendaPtr pedido, DeliveryPedidoHelperGanchos ganchos);

    // `lida`: the order as just read, else it is read here.
    void onEditarTap(VendaPtr lida = nullptr);
    void onTransmitirNFCeTap();
    void onExcluirPedidoTap();

    // The deletion steps for the order (exposed for the tests).
    QList<StepPtr> passosExclusao(VendaDto &registro, const std::optional<DeliveryPedidoMotivoCancelamento> &motivo,
                                  const std::shared_ptr<std::function<void()>> &fechar);

private:
    bool _operadorTemPermissaoParaExcluir();
    void executar(const std::function<void()> &f);

    DeliveryController &c_;
    QPointer<QWidget> ctx_;
    VendaPtr pedido_;
    DeliveryPedidoHelperGanchos g_;
};
