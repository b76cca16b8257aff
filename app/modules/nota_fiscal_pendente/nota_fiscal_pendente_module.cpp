/*
 * Wires the pending-notes feature into the injector and the router. The binders assemble the
 * service and the two page controllers from what the injector holds, with small closures for what
 * may change or be absent: the device id, DANFE printing and the opening of another page. The
 * routes then wrap each controller in its page. The two pages meet through the navigator: a series
 * chosen on "/by_serie" is pushed as route arguments that the "/" page parses with
 * Argumentos::fromRoute.
 */
#include "app/modules/nota_fiscal_pendente/nota_fiscal_pendente_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/shared/comprovante/i_comprovante_service.h"
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_by_serie_page.h"
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

namespace {
// AppController is looked up once, here, but the id is read at each call, so a later change of it
// is seen. The weak pointer keeps the returned function from holding the application state alive;
// with that state gone, the call falls back to the record id, or to an empty string.
std::function<QString()> idDispositivo() {
    std::weak_ptr<AppController> fraco = modular::Modular::tryGet<AppController>();
    return [fraco] {
        if (auto app = fraco.lock()) return app->baseCentralizada.idDispositivo.value();
        // Without the application state: the id the records are stamped with.
        return BaseDtoFields::currentDeviceId().value_or(QString());
    };
}

// The note's DANFE on the shop's printer, with the receipt settings' logo;
// none where the program binds no printing.
ImprimirDanfe imprimirDanfe(modular::Injector &i) {
    // An empty function is the sign for no printing: the series page tests it before offering its
    // print button.
    auto comprovantes = i.tryGet<IComprovanteService>();
    if (!comprovantes) return {};
    auto config = i.tryGet<IConfigComprovantesService>();
    // The settings are read at each print, so a changed logo option counts from the next one;
    // without a settings service the note prints without the logo.
    return [comprovantes, config](const NotaFiscalDto &nota) {
        comprovantes->imprimirDANFE(nota, config && config->getConfig().habilitadoLogoEmpresa, std::nullopt, std::nullopt);
    };
}

// The root's (the same table wherever it is bound).
std::shared_ptr<INotaFiscalNumeroUsadoRepository> numerosUsados(modular::Injector &i) {
    if (auto r = i.tryGet<INotaFiscalNumeroUsadoRepository>()) return r;
    return std::make_shared<NotaFiscalNumeroUsadoRepositoryLocal>();
}

void abrirNcm() {
    if (auto *nav = modular::Modular::navigator()) nav->push(NotaFiscalPendenteModule::rotaNcmProdutosInvalidos());
}
}  // namespace

void NotaFiscalPendenteModule::binds(modular::Binds &b) {
    b.lazySingleton<NotaFiscalPendenteService, INotaFiscalPendenteService>([](modular::Injector &i) {
        return std::make_shared<NotaFiscalPendenteService>(i.get<INotaFiscalService>(), i.get<NotaFiscalRepositoryLocal>(),
                                                           numerosUsados(i));
    });
    b.factory<NotaFiscalPendenteController>([](modular::Injector &i) {
        NotaFiscalPendenteController::Dependencias d;
        d.service = i.get<INotaFiscalPendenteService>();
        d.nfeConfigRepository = i.get<INfeConfigRepositoryLocal>();
        d.idDispositivo = idDispositivo();
        // The sale side binds it; without it an offline note that failed cannot be rebuilt.
        d.nfeBuilder = i.tryGet<INotaFiscalVendaNFeBuilder>();
        d.imprimirDanfe = imprimirDanfe(i);
        return std::make_shared<NotaFiscalPendenteController>(d);
    });
    b.factory<NotaFiscalPendenteBySerieController>([](modular::Injector &i) {
        auto notas = i.get<NotaFiscalRepositoryLocal>();
        NotaFiscalPendenteBySerieController::NumerosUsados numeros;
        numeros.repository = numerosUsados(i);
        numeros.nota = [notas](const QString &id) { return notas->getById(id, true); };
        numeros.imprimirDanfe = imprimirDanfe(i);
        return std::make_shared<NotaFiscalPendenteBySerieController>(
            notas, idDispositivo(),
            [](int serie, std::function<void()> fechada) {
                auto *nav = modular::Modular::navigator();
                if (!nav) return;
                // These keys must match the ones fromRoute reads. Series 5 travels as serie = 5
                // and abrirFiltrado = true, so the page filters by 5 and loads on its first show
                // instead of opening its filters.
                QVariantMap args{{QStringLiteral("serie"), serie}, {QStringLiteral("abrirFiltrado"), true}};
                nav->push(rotaNotasPendentes(), args, [fechada](const QVariant &) { fechada(); });
            },
            std::move(numeros));
    });
}

void NotaFiscalPendenteModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &args) {
        const auto argumentos = NotaFiscalPendentePage::Argumentos::fromRoute(args.data);
        return paginaComControlador<NotaFiscalPendenteController>(
            [argumentos](auto c) { return new NotaFiscalPendentePage(std::move(c), argumentos, &abrirNcm); });
    });
    r.child(QStringLiteral("/by_serie"), [](const modular::RouteArgs &) {
        return paginaComControlador<NotaFiscalPendenteBySerieController>(
            [](auto c) { return new NotaFiscalPendenteBySeriePage(std::move(c)); });
    });
}
