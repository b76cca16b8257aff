/*
 * Checks a delivery sale against its cloud copy before it changes, and gathers the data needed to
 * print or share its receipts. validarVendasComCloud takes a snapshot of the store, asks the cloud
 * through copiaMaisNovaDaNuvem, and hands the answer to aplicarCopiaDaNuvem, which updates the
 * store and raises the refusal. The receipt methods collect company, accounts and fiscal note from
 * the injected services; several of these may be null, and their step is then skipped.
 */
#include "app/modules/integracoes/delivery/services/delivery_service.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_comprovantes/factories/config_comprovantes_factory.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"
#include "app/modules/pdv/submodules/venda/services/validar_versoes_cloud.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/wait_off_ui.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

DeliveryService::DeliveryService(Dependencias d) : d_(std::move(d)) {
    // The three function dependencies may arrive empty. Each gets its default here, because the
    // methods below call them without testing.
    if (!d_.cloudAtivada) d_.cloudAtivada = [] { return BaseDtoFields::cloudSyncActive(); };
    if (!d_.carregando)
        d_.carregando = [](QWidget *ctx, const QString &texto, const std::function<void()> &work) {
            // `work` is captured by reference, so it has to finish before this call returns.
            LoadingDialog::inProgress<void>(ctx, texto, [&work](LoadingDialogController &) { work(); });
        };
    if (!d_.abrirImpressao)
        d_.abrirImpressao = [](QWidget *ctx, ImpressaoComprovantesDialog::Dependencias dd) {
            ImpressaoComprovantesDialog::show(ctx, std::move(dd));
        };
}

bool DeliveryService::validarVersoesVendasCloud(const std::optional<VendaDto> &venda) {
    // Without cloud sync there is nothing to compare: the copy counts as current, no request is
    // sent, and validarVendasComCloud ends without a refusal.
    if (!d_.cloudAtivada()) return true;
    Json corpo;
    // Both keys are sent even without a sale; a missing value travels as an explicit null.
    corpo["idVenda"] = venda && venda->base.id ? Json(venda->base.id->toStdString()) : Json(nullptr);
    corpo["versaoVenda"] = venda ? Json(venda->versao) : Json(nullptr);
    return postValidarVersoesCloud(corpo);
}

std::optional<VendaDto> DeliveryService::buscarVersoesAtualizadasCloud(const std::optional<VendaDto> &venda) {
    // A sale that cannot be looked up comes back as it was given. It is still a copy to apply, so
    // its own deleted and finished dates are checked by aplicarCopiaDaNuvem.
    if (!venda || !venda->base.dataHoraCriado || !venda->base.id || !d_.vendaSinc) return venda;
    auto nuvem = d_.vendaSinc->getById(*venda->base.id);
    if (!nuvem) return venda;
    // The prepared record, not the raw cloud one, is both stored and returned, so the local
    // database and the screen's store receive the same values.
    VendaDto pronta = d_.vendaSinc->antesDeSalvar(*nuvem);
    d_.vendaRepository->update(pronta);
    return pronta;
}

void DeliveryService::validarVendasComCloud(VendaStore *venda) {
    const std::optional<VendaDto> registro = venda ? std::optional(venda->toDto()) : std::nullopt;
    // The cloud is asked from a worker, within the tables' time limit, while
    // the window turns; the store is read and written here only.
    const std::optional<VendaDto> copia = waitOffUi(QStringLiteral("Atualizando a negociação..."), [this, registro] {
        // A named local lives to the end of the lambda, so it spans both the version check and the
        // fetch of the newer copy.
        const LimiteDeTempoNuvem limite;
        return copiaMaisNovaDaNuvem(registro);
    });
    aplicarCopiaDaNuvem(venda, copia);
}

void IDeliveryService::aplicarCopiaDaNuvem(VendaStore *venda, const std::optional<VendaDto> &copia) {
    // The store takes over the copy before any refusal is thrown, so after the exception it
    // already holds the state set by the other device.
    if (venda && copia) venda->copyWith(*VendaStoreFactory::fromDto(*copia));
    if (!copia) return;
    // A sale paid in advance and then deleted (cancelled) is gone, whatever it was paid.
    if (copia->base.dataHoraDeletado) throw AppException(QStringLiteral("A venda foi excluída por outro dispositivo."));
    // With dataHoraFinalizada set, a delivery whose status is finalizado gives "finalizada"; any
    // other status, or no delivery data, gives "já foi paga".
    if (copia->dataHoraFinalizada) {
        if (copia->delivery && copia->delivery->status == EnumDeliveryPedidoStatus::finalizado)
            throw AppException(QStringLiteral("A venda foi finalizada por outro dispositivo."));
        throw AppException(QStringLiteral("A venda já foi paga por outro dispositivo."));
    }
}

void DeliveryService::imprimirComprovantes(QWidget *ctx, const VendaDto &venda) {
    ImpressaoComprovantesDialog::Dependencias dd;
    dd.comprovantes = d_.comprovantes;
    // Starts from the factory settings, so the dialog has a configuration even when no settings
    // service was injected.
    dd.config = ConfigComprovantesFactory::newDto();
    dd.venda = venda;
    dd.app = d_.app;
    // The callback holds its own shared pointer instead of `this`, so it does not depend on this
    // service outliving the dialog.
    auto vendas = d_.vendas;
    dd.reimprimirVenda = [vendas](const VendaDto &v) {
        if (vendas) vendas->reimprimirVenda(v);
    };
    d_.carregando(ctx, QStringLiteral("Buscando dados da venda..."), [this, &dd, &venda] {
        // Company data is the one mandatory piece here; accounts, fiscal note and settings are
        // filled in only when their service, and for the note its id, is present.
        dd.empresa = d_.dadosEmpresa ? d_.dadosEmpresa->getFirst() : std::nullopt;
        if (!dd.empresa) throw AppException(QStringLiteral("Não foi possível carregar os dados da empresa."));
        if (d_.contasPagarReceber) dd.contas = d_.contasPagarReceber->get(std::nullopt, venda.base.id);
        if (venda.idNotaFiscal && d_.notasFiscais) dd.notaFiscal = d_.notasFiscais->getById(*venda.idNotaFiscal);
        if (d_.configComprovantes) dd.config = d_.configComprovantes->getConfig();
    });
    d_.abrirImpressao(ctx, std::move(dd));
}

std::optional<SharePluginResponse> DeliveryService::compartilharComprovantes(const VendaDto &venda) {
    std::optional<DadosEmpresaDto> empresa;
    // The company held by the application state comes first; the service is asked only when that
    // state is absent or has none.
    if (d_.app) empresa = d_.app->dadosEmpresa.value();
    if (!empresa && d_.dadosEmpresa) empresa = d_.dadosEmpresa->getFirst();
    if (!empresa) throw AppException(QStringLiteral("Dados empresa não cadastrado."));
    std::vector<ContaPagarReceberDto> contas;
    if (d_.contasPagarReceber) contas = d_.contasPagarReceber->get(std::nullopt, venda.base.id);
    // The note is fetched only to confirm that it exists. A sale that carries a note id without a
    // stored note is shared as a non-fiscal sale.
    if (venda.idNotaFiscal && d_.notasFiscais && d_.notasFiscais->getById(*venda.idNotaFiscal))
        return d_.vendas->compartilharNFCeOuRecebimento(venda, *empresa, contas);
    return d_.vendas->compartilharVendaNaoFiscal(*empresa, contas, venda);
}
