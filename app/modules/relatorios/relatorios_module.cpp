/*
 * Registers the menu controller and the route table of the reports area. The "/" route builds the
 * menu page around a RelatoriosController, and each report hangs below it as a module with its own
 * bindings and pages. The menu and this table are joined only by path names: an entry built in
 * RelatoriosController::construirMenu opens the module registered here under the same name.
 */
#include "app/modules/relatorios/relatorios_module.h"

#include "app/modules/relatorios/relatorios_controller.h"
#include "app/modules/relatorios/relatorios_page.h"
#include "app/modules/relatorios/submodules/comissoes/comissoes_rel_module.h"
#include "app/modules/relatorios/submodules/contas_receber/contas_receber_module.h"
#include "app/modules/relatorios/submodules/estoque/estoque_rel_module.h"
#include "app/modules/relatorios/submodules/estoque_balanco/estoque_balanco_module.h"
#include "app/modules/relatorios/submodules/estoque_minimo/estoque_minimo_module.h"
#include "app/modules/relatorios/submodules/exportar_xml/exportar_xml_module.h"
#include "app/modules/relatorios/submodules/evolucao_vendas/evolucao_vendas_module.h"
#include "app/modules/relatorios/submodules/margem_bruta_sobre_vendas/margem_bruta_sobre_vendas_module.h"
#include "app/modules/relatorios/submodules/notas_fiscais/notas_fiscais_rel_module.h"
#include "app/modules/relatorios/submodules/taxas_por_atendimento/taxas_por_atendimento_module.h"
#include "app/modules/relatorios/submodules/totais_por_forma_pagamento/totais_por_forma_pagamento_rel_module.h"
#include "app/modules/relatorios/submodules/vendas/vendas_rel_module.h"
#include "app/modules/relatorios/submodules/vendas_por_produto/vendas_por_produto_module.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void RelatoriosModule::binds(modular::Binds &b) {
    // Made without arguments, so the controller uses its own defaults for reading the company and
    // opening paths.
    b.lazySingleton<RelatoriosController>([](modular::Injector &) { return std::make_shared<RelatoriosController>(); });
}

void RelatoriosModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        // The page receives shared ownership of the controller, which keeps it alive while the
        // page uses it.
        return paginaComControlador<RelatoriosController>(
            [](std::shared_ptr<RelatoriosController> c) { return new RelatoriosPage(std::move(c)); });
    });
    // These paths are the other half of the names in construirMenu, so rename both together; the
    // compiler does not link them. "Totais em caixa" has no line here because its page belongs to
    // the pdv module.
    r.module(QStringLiteral("/notas_fiscais"), std::make_shared<NotasFiscaisRelModule>());
    r.module(QStringLiteral("/estoque_minimo"), std::make_shared<EstoqueMinimoModule>());
    r.module(QStringLiteral("/estoque_balanco"), std::make_shared<EstoqueBalancoModule>());
    // The path is "rel_estoque", not "estoque", and the menu uses the same word.
    r.module(QStringLiteral("/rel_estoque"), std::make_shared<EstoqueRelModule>());
    r.module(QStringLiteral("/vendas"), std::make_shared<VendasRelModule>());
    r.module(QStringLiteral("/vendas_por_produto"), std::make_shared<VendasPorProdutoModule>());
    r.module(QStringLiteral("/evolucao_vendas"), std::make_shared<EvolucaoVendasModule>());
    r.module(QStringLiteral("/margem_bruta_sobre_vendas"), std::make_shared<MargemBrutaSobreVendasModule>());
    r.module(QStringLiteral("/contas_receber"), std::make_shared<ContasReceberModule>());
    r.module(QStringLiteral("/comissoes"), std::make_shared<ComissoesRelModule>());
    // Here too the path and the module's name differ; the menu asks for "taxas_servico".
    r.module(QStringLiteral("/taxas_servico"), std::make_shared<TaxasPorAtendimentoModule>());
    r.module(QStringLiteral("/totais_por_forma_pagamento"), std::make_shared<TotaisPorFormaPagamentoRelModule>());
    r.module(QStringLiteral("/exportar_xml"), std::make_shared<ExportarXmlModule>());
}
