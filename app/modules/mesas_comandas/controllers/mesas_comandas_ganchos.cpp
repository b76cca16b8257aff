/*
 * Supplies the standard answers to what the tables board asks of its surroundings: page
 * navigation, dialogs and the progress shown over cloud work. padrao() returns them as a struct of
 * callables, which the controller's Dependencias takes as the default of its ganchos member, so
 * one can be replaced while the others stay. Page openers report back through a callback when the
 * route closes; dialog openers return the user's answer directly.
 */
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/components/integracoes_pedido_error_dialog.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/controllers/integracoes_pedido_error_controller.h"
#include "app/modules/mesas_comandas/components/atendimento_avulso_dialog.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/services/nuvem_com_progresso.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/selecionar_aplicativo_pos_vinculado_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

MesasComandasGanchos MesasComandasGanchos::padrao() {
    MesasComandasGanchos g;
    g.naNuvem = [](QWidget *ctx, const QString &texto, const std::function<void()> &work) {
        mesas_nuvem::comProgresso<void>(ctx, texto, work);
    };
    g.abrirPdv = [](const QVariantMap &argumentos, std::function<void()> aoFechar) {
        // aoFechar is moved into the navigator's callback because the parameter itself ends with
        // this call. The value the page hands back is ignored, so a caller that needs fresh data
        // has to read it again inside aoFechar.
        modular::Modular::to().push(QStringLiteral("/pdv/"), argumentos,
                                    [aoFechar = std::move(aoFechar)](const QVariant &) { aoFechar(); });
    };
    g.abrirFinalizarComandas = [](std::function<void()> aoFechar) {
        modular::Modular::to().push(QStringLiteral("/mesas_comandas/finalizar_comandas"), {},
                                    [aoFechar = std::move(aoFechar)](const QVariant &) { aoFechar(); });
    };
    g.abrirCadastroMesas = [](std::function<void()> aoFechar) {
        modular::Modular::to().push(QStringLiteral("/configuracoes/mesas_comandas_config/mesa_config"),
                                    QVariantMap{{QStringLiteral("abrirCadastro"), true}},
                                    [aoFechar = std::move(aoFechar)](const QVariant &) { aoFechar(); });
    };
    g.confirmar = [](QWidget *ctx, const QString &titulo, const QString &mensagem, const QString &botao) {
        return ConfirmDialog::confirm(ctx, titulo, mensagem, botao);
    };
    g.escolherPos = [](QWidget *ctx, const std::vector<OrdemPagamentoConfigPosDto> &lista)
        -> std::optional<OrdemPagamentoConfigPosDto> {
        std::vector<TerminalVinculado> terminais;
        // The dialog answers with a row position, so terminais must keep the order of lista for
        // that position to lead back to the right entry.
        for (const auto &p : lista) terminais.push_back({p.nome, false});
        const auto escolha = SelecionarAplicativoPOSVinculadoDialog::show(ctx, terminais, QStringLiteral("Ordem de Pagamento"),
                                                                         std::nullopt, std::nullopt, true);
        if (!escolha) return std::nullopt;
        // Tested before the range check, so the choice to send no order is not taken for a list
        // position or for a dismissal.
        if (*escolha == SelecionarAplicativoPOSVinculadoDialog::kIgnorar) {
            OrdemPagamentoConfigPosDto ignorar;
            ignorar.fields.id = QStringLiteral("IGNORAR");
            return ignorar;
        }
        // With three entries, 0 to 2 select one, while 3 or -1 count as dismissed.
        if (*escolha < 0 || size_t(*escolha) >= lista.size()) return std::nullopt;
        return lista[size_t(*escolha)];
    };
    g.pedirIdentificadorAvulso = [](QWidget *ctx, const std::vector<MesaComandaPtr> &cards) {
        return AtendimentoAvulsoDialog::show(ctx, cards);
    };
    g.tentarImprimirNovamente = [](QWidget *ctx, std::exception_ptr erro) {
        bool denovo = false;
        // The callback writes to a local by reference, so it may only run before show returns;
        // closing without a retry leaves false.
        PrinterErrorDialog::show(ctx, erro, [&denovo] { denovo = true; });
        return denovo;
    };
    g.abrirPedidosComErro = [](QWidget *ctx) -> std::optional<int> {
        auto controller = IntegracoesPedidoErrorController::doModulo();
        IntegracoesPedidoErrorDialog::show(ctx, controller, {EnumIntegrador::menuDigital});
        // What is left listed once the user is done with it; nothing when it
        // was closed before the list arrived.
        if (controller->loading.value()) return std::nullopt;
        return static_cast<int>(controller->pedidosMenuDigitalComErro.value().size());
    };
    return g;
}
