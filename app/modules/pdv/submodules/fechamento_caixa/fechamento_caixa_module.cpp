/*
 * Wires the till feature: one half declares how its repositories, services and page controllers
 * are built, the other turns a path and its argument map into a page. A controller is asked from
 * the container at the moment its page is opened and handed to the page's constructor. The till
 * service collects its operations from the deposit and withdrawal repositories plus an optional
 * sale source. Page arguments travel as a QVariantMap, so the keys read here must match those the
 * navigating code writes.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/fechamento_caixa_module.h"

#include "app/modules/pdv/submodules/fechamento_caixa/pages/conferencia_fechamento_caixa_page.h"
#include "app/modules/pdv/submodules/fechamento_caixa/pages/fechamento_caixa_busca_page.h"
#include "app/modules/pdv/submodules/fechamento_caixa/pages/fechamento_caixa_page.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/services/sangria_service.h"
#include "app/modules/pdv/submodules/suprimento/services/suprimento_service.h"

#include "platform/modular/modular.h"

#include <QVariantMap>

void FechamentoCaixaModule::binds(modular::Binds &b) {
    b.lazySingleton<FechamentoCaixaRepositoryLocal, IFechamentoCaixaRepositoryLocal>();
    b.lazySingleton<SuprimentoRepositoryLocal, ISuprimentoRepositoryLocal>();
    b.lazySingleton<SangriaRepositoryLocal, ISangriaRepositoryLocal>();
    b.lazySingleton<SangriaService, ISangriaService>(
        [](modular::Injector &i) { return std::make_shared<SangriaService>(i.get<SangriaRepositoryLocal>()); });
    b.lazySingleton<SuprimentoService, ISuprimentoService>(
        [](modular::Injector &i) { return std::make_shared<SuprimentoService>(i.get<SuprimentoRepositoryLocal>()); });
    b.lazySingleton<FechamentoCaixaService, IFechamentoCaixaService>([](modular::Injector &i) {
        // Deposits and withdrawals are required sources; sales join after them if something is
        // bound as IFechamentoCaixaOperacao. Without it the service is still built, from the cash
        // movements alone.
        FechamentoCaixaService::Fontes fontes{i.get<SuprimentoRepositoryLocal>(), i.get<SangriaRepositoryLocal>()};
        if (auto vendas = i.tryGet<IFechamentoCaixaOperacao>()) fontes.push_back(vendas);
        // Looked up while the service is built and then captured, so this instance does not pick
        // up a receipt service bound later. If there is none, the service is still created and the
        // PDF callback throws when it is used.
        auto comprovante = i.tryGet<IComprovanteService>();
        return std::make_shared<FechamentoCaixaService>(
            i.get<FechamentoCaixaRepositoryLocal>(), fontes, FechamentoCaixaService::RelatorioCaixaDuplicado{},
            [comprovante](const DadosEmpresaDto &empresa, const FechamentoCaixaDto &caixa, const std::optional<QString> &nome) {
                if (!comprovante) throw AppException(QStringLiteral("Impressora não configurada."));
                return comprovante->gerarPdfFechamentoCaixa(empresa, caixa, nome);
            });
    });
    b.factory<FechamentoCaixaBuscaController>(
        [](modular::Injector &i) { return std::make_shared<FechamentoCaixaBuscaController>(i.get<IDispositivoClienteService>()); });
    b.lazySingleton<ReportExporter, IReportExporter>();
    b.factory<ConferenciaFechamentoCaixaController>([](modular::Injector &i) {
        return std::make_shared<ConferenciaFechamentoCaixaController>(i.get<IDadosEmpresaService>(), i.get<IComprovanteService>(),
                                                                      i.get<IConfigComprovantesService>(), i.get<IReportExporter>());
    });
    b.factory<FechamentoCaixaController>([](modular::Injector &i) {
        return std::make_shared<FechamentoCaixaController>(FechamentoCaixaController::Dependencias{
            i.get<IFechamentoCaixaService>(), i.get<IDadosEmpresaService>(), i.get<IComprovanteService>(),
            i.get<IImpressoraConfigService>(), i.get<IConfigComprovantesService>(), i.get<IAberturaCaixaDialog>()});
    });
}

namespace {

// Tells a missing or null argument (nullopt) from an empty text, which is returned as it is;
// FechamentoCaixaPage treats an empty device id like a missing one.
std::optional<QString> texto(const QVariantMap &m, const QString &chave) {
    const QVariant v = m.value(chave);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

QWidget *paginaCaixa(const modular::RouteArgs &a) {
    const QVariantMap m = a.data.toMap();
    // A route opened without read_only, or with no map at all, gets a page whose open/close button
    // is hidden; the caller has to pass false to show it.
    const bool readOnly = m.contains(QStringLiteral("read_only")) ? m.value(QStringLiteral("read_only")).toBool() : true;
    return new FechamentoCaixaPage(modular::Modular::get<FechamentoCaixaController>(), texto(m, QStringLiteral("id_dispositivo")),
                                   texto(m, QStringLiteral("nome_dispositivo")), readOnly);
}

}  // namespace

void FechamentoCaixaModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return new FechamentoCaixaBuscaPage(modular::Modular::get<FechamentoCaixaBuscaController>());
    });
    // Both paths share one builder, so any difference between them comes from the arguments sent.
    r.child(QStringLiteral("totais_caixa_dispositivos"), paginaCaixa);
    r.child(QStringLiteral("totais_caixa"), paginaCaixa);
    r.child(QStringLiteral("conferencia_fechamento_caixa"), [](const modular::RouteArgs &a) {
        const QVariantMap m = a.data.toMap();
        // The till travels inside the variant as a FechamentoCaixaStorePtr and the payment kind as
        // its integer value; a missing forma_pagamento reads as 0.
        return new ConferenciaFechamentoCaixaPage(modular::Modular::get<ConferenciaFechamentoCaixaController>(),
                                                  m.value(QStringLiteral("fechamento_caixa")).value<FechamentoCaixaStorePtr>(),
                                                  static_cast<EnumFormaPagamento>(m.value(QStringLiteral("forma_pagamento")).toInt()),
                                                  m.value(QStringLiteral("nome_dispositivo")).toString());
    });
}
