/*
 * Supplies the real screens and dialogs behind the delivery board's actions, as the default value
 * of the controller's hooks. Hooks that answer something block until their page or dialog is done,
 * while those opening the counter for a new order just push the route. None of them captures the
 * controller: what they need comes as arguments or is looked up when they are called.
 */
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/helper/voltar_ao_delivery.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/pdv/components/cliente_delivery/pdv_cliente_delivery_widget.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/dialog_confirmar_homologacao.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "platform/modular/modular.h"


DeliveryGanchos DeliveryGanchos::padrao() {
    DeliveryGanchos g;
    // The work is captured by reference, which relies on the dialog call lasting until the work
    // has ended.
    g.carregando = [](QWidget *ctx, const QString &texto, const std::function<void()> &work) {
        LoadingDialog::inProgress<void>(ctx, texto, [&work](LoadingDialogController &) { work(); });
    };
    // The same chooser the tables board sends its payment orders with.
    g.escolherPos = MesasComandasGanchos::padrao().escolherPos;
    // A page closed without a result gives an empty QVariant, which toBool turns into false: not
    // finalised.
    g.abrirPagamento = [](const VendaPtr &venda) {
        return modular::Modular::pushAndWait(QStringLiteral("/pdv/pdv_pagamento"), QVariant::fromValue(venda)).toBool();
    };
    g.abrirPdvAtualizar = [](const VendaPtr &venda) {
        modular::Modular::pushAndWait(QStringLiteral("/pdv/atualizar"), QVariant::fromValue(venda));
    };
    g.escolherClienteDelivery = [](QWidget *) -> std::shared_ptr<VendaClienteStore> {
        PdvClienteDeliveryWidget::Params p;
        // Looked up on each call, so the hooks can be built before these services are registered.
        p.cidadeService = modular::Modular::tryGet<ICidadeService>();
        p.clienteService = modular::Modular::tryGet<IClienteService>();
        p.permitirPular = true;
        // Skipping opens the counter as a delivery sale with no vendaCliente argument;
        // abrirPdvDelivery pushes the same route with it.
        p.pular = [] {
            modular::Modular::to().push(QStringLiteral("/pdv/"),
                                        QVariantMap{{QStringLiteral("tipoVenda"), QVariant::fromValue(EnumTipoVenda::delivery)}});
        };
        return PdvClienteDeliveryWidget::escolher(std::move(p));
    };
    g.abrirPdvDelivery = [](const std::shared_ptr<VendaClienteStore> &cliente) {
        modular::Modular::to().push(QStringLiteral("/pdv/"),
                                    QVariantMap{{QStringLiteral("tipoVenda"), QVariant::fromValue(EnumTipoVenda::delivery)},
                                                {QStringLiteral("vendaCliente"), QVariant::fromValue(cliente)}});
    };
    g.voltarAoBoard = [] { voltarAoDelivery(); };
    g.tentarImprimirNovamente = [](QWidget *ctx, std::exception_ptr erro) {
        // Stays false unless the dialog's retry callback runs. The callback writes to this local,
        // so show must not return before the user has answered.
        bool denovo = false;
        PrinterErrorDialog::show(ctx, erro, [&denovo] { denovo = true; });
        return denovo;
    };
    g.documentoCliente = [](QWidget *ctx) { return InformarCpfCnpjClienteNotaDialog::show(ctx); };
    g.confirmarHomologacao = [](QWidget *ctx) { return DialogConfirmarHomologacao::show(ctx, EnumModelo::NFCe); };
    g.passosNFCe = [](QWidget *ctx, const QList<StepPtr> &passos) {
        // The button is built before the dialog it closes, so it holds this shared slot, filled
        // once the dialog exists. The QPointer empties when the dialog is destroyed, and a later
        // press then does nothing.
        auto botao = std::make_shared<QPointer<StepperLoadingDialog>>();
        QList<DialogAction> acoes{DialogAction::text(QStringLiteral("VOLTAR"), [botao] {
            if (*botao) (*botao)->closeWith({});
        }, QStringLiteral("Btn Voltar"))};
        StepperLoadingDialog d(passos, acoes, nullptr, false, DefaultDialog::hostFor(ctx));
        *botao = &d;
        // Blocks until the dialog closes; transmitirNFCe counts on this, as it reads whether the
        // note was issued right after the hook returns.
        DefaultDialog::runModal(&d);
    };
    g.erro = [](QWidget *ctx, const QString &mensagem) { ErrorDialog::show(ctx, mensagem); };
    return g;
}
