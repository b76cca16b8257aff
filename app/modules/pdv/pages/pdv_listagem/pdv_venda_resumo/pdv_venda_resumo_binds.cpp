/*
 * Gathers the services, settings and callbacks of the sale summary into one new
 * PdvVendaResumoController. The callbacks hold the PdvController and the AppController by weak
 * pointer and lock it at each call, so the summary neither keeps those two alive nor uses one that
 * is gone. Settings are read at call time, so a later change is seen.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_binds.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"
#include "app/modules/pdv/components/stepper_excluir_negociacao/exclusao_negociacao.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/modular/modular.h"

std::shared_ptr<PdvVendaResumoController> criarPdvVendaResumoController(modular::Injector &i) {
    PdvVendaResumoController::Dependencias d;
    d.vendaService = i.get<IVendaService>();
    d.notaFiscalService = i.get<INotaFiscalService>();
    d.nfeConfigService = i.get<INfeConfigService>();
    d.clienteService = i.tryGet<IClienteService>();
    d.cidadeService = i.tryGet<ICidadeService>();
    d.produtoService = i.tryGet<IProdutoService>();
    d.dadosEmpresaService = i.tryGet<IDadosEmpresaService>();
    d.contaPagarReceberService = i.tryGet<IContaPagarReceberService>();
    d.comprovanteService = i.tryGet<IComprovanteService>();
    std::weak_ptr<PdvController> pdv = i.tryGet<PdvController>();
    // Read once, here, unlike the callbacks below: with no PdvController at this moment the field
    // keeps its default.
    if (auto p = pdv.lock()) d.vendaNotaFiscalService = p->vendaNotaFiscalService;
    // This callback throws when the PdvController is gone, so the caller cannot take a deletion
    // that did not run for a finished one; the callbacks below answer with a default instead.
    d.excluirNegociacao = [pdv](QWidget *ctx, const VendaDto &v) {
        auto p = pdv.lock();
        if (!p) throw AppException(QStringLiteral("Operação de vendas não disponível."));
        return exclusao_negociacao::excluir(*p, ctx, v);
    };
    d.configComprovantes = [pdv] {
        auto p = pdv.lock();
        return p ? p->configComprovantes : ConfigComprovantesDto{};
    };
    d.solicitarCpf = [pdv] {
        auto p = pdv.lock();
        return p && p->solicitarCpf;
    };
    std::weak_ptr<AppController> app = i.tryGet<AppController>();
    d.modoHomologacao = [app] {
        auto a = app.lock();
        return a && a->modoHomologacao.value();
    };
    return std::make_shared<PdvVendaResumoController>(std::move(d));
}
