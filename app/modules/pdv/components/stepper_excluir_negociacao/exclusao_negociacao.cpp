#include "app/modules/pdv/components/stepper_excluir_negociacao/exclusao_negociacao.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/exceptions/app_exception.h"

#include <QThread>

namespace exclusao_negociacao {

namespace {

const QString kTermo = QStringLiteral("Negociação").toLower();

bool temPixAtivo(const VendaDto &v) {
    for (const auto &f : v.pagamento.formasPagamento)
        if (f.temFormaPagamentoPix() && !f.base.dataHoraDeletado) return true;
    return false;
}

}  // namespace

QList<StepPtr> passos(PdvController &c, VendaDto &venda, const Ganchos &ganchos) {
    const auto &d = c.dependencias();
    QList<StepPtr> r;
    auto vendas = d.vendaService;
    // Delete: only a sale that is gone afterwards counts as deleted. The note's
    // cancellation may come back without a protocol, and then nothing was removed.
    r << std::make_shared<StepStore>(
        QStringLiteral("Excluir ") + kTermo, QStringLiteral("Excluindo ") + kTermo + QStringLiteral("..."),
        [vendas, &venda](StepStore &, bool) {
            venda.vendaCancelada = true;
            try {
                vendas->cancelar(venda);
                if (venda.base.id && vendas->getById(venda.base.id, false))
                    throw AppException(QStringLiteral("A venda não foi excluída: o cancelamento da nota fiscal não foi "
                                                      "confirmado pela SEFAZ. Tente novamente mais tarde."));
            } catch (...) {
                venda.vendaCancelada = false;
                throw;
            }
        },
        QStringLiteral("Negociação excluída"), false);

    auto comprovantes = d.comprovanteService;
    const bool impressora = comprovantes && comprovantes->temImpressoraHabilitada();
    const auto &cfg = c.configComprovantes;
    if (impressora && (cfg.habilitadoCancelamento || (cfg.habilitadoPix && temPixAtivo(venda)))) {
        auto notas = d.notaFiscalService;
        auto configs = d.configComprovantesService;
        const int espera = ganchos.esperaImpressaoMs;
        auto *controller = &c;
        r << std::make_shared<StepImpressora>([comprovantes, notas, configs, espera, controller, &venda] {
            venda.vendaCancelada = true;
            if (espera > 0) QThread::msleep(static_cast<unsigned long>(espera));
            std::optional<NotaFiscalDto> nota;
            if (venda.idNotaFiscal && notas) nota = notas->getById(*venda.idNotaFiscal);
            ConfigComprovantesDto config = controller->configComprovantes;
            if (configs) config = configs->getConfig();
            comprovantes->imprimirCancelamento(venda, nota, config.habilitadoLogoEmpresa);
        });
    }
    return r;
}

VendaDto excluir(PdvController &c, QWidget *ctx, VendaDto venda, const Ganchos &ganchos) {
    venda.vendaCancelada = false;
    const auto &d = c.dependencias();
    try {
        for (const auto &f : venda.pagamento.formasPagamento)
            if (f.fechadoEmCaixa)
                throw AppException(QStringLiteral("Não é possível excluir uma negociação que possua um pagamento já incluído em "
                                                  "um fechamento de caixa."));
        if (venda.idNotaFiscal && !venda.idNotaFiscal->trimmed().isEmpty() && d.notaFiscalService) {
            if (const auto nota = d.notaFiscalService->getById(*venda.idNotaFiscal); nota && nota->fields.id) {
                const auto nfe = d.notaFiscalService->getByIdNotaFiscalReferenciada(*nota->fields.id);
                if (nfe && nfe->situacao != EnumSituacaoNotaFiscal::cancelada)
                    throw AppException(QStringLiteral("É necessário cancelar a NF-e antes de excluir a venda."));
            }
        }
        bool confirmado = false;
        if (ganchos.confirmar) {
            confirmado = ganchos.confirmar(ctx, venda);
        } else {
            ConfirmarExclusaoNegociacaoDialog::Dependencias cd;
            cd.app = d.appController;
            cd.autorizar = [&c](QWidget *w, const QString &concedida, const QString &negada) {
                return c.dialogos().solicitarPermissaoAdmin(w, concedida, negada, EnumTipoAutenticacao::cancelamentoVenda);
            };
            confirmado = ConfirmarExclusaoNegociacaoDialog::show(ctx, venda, cd);
        }
        if (!confirmado) return venda;
    } catch (const std::exception &e) {
        c.dialogos().erro(ctx, exceptionText(e));
        return venda;
    }

    const QList<StepPtr> lista = passos(c, venda, ganchos);
    if (ganchos.executarPassos) ganchos.executarPassos(ctx, lista);
    else StepperLoadingDialog::show(ctx, lista);

    // Whether the steps ended or the dialog was closed after a failure.
    c.abrirGavetaSemExibirErro();
    if (const auto &u = c.ultimaVendaStore.value(); u && u->venda.value() && u->venda.value()->base.value().id == venda.base.id)
        u->setVenda(nullptr);
    if (c.apenasProdutosComEstoque || c.exibirEstoque) c.filtrarProdutos(true);
    return venda;
}

}  // namespace exclusao_negociacao
