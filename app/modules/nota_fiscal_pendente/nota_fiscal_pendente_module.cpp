#include "app/modules/nota_fiscal_pendente/nota_fiscal_pendente_module.h"

#include "app/app_controller.h"
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_by_serie_page.h"
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

namespace {
std::function<QString()> idDispositivo() {
    std::weak_ptr<AppController> fraco = modular::Modular::tryGet<AppController>();
    return [fraco] {
        if (auto app = fraco.lock()) return app->baseCentralizada.idDispositivo.value();
        // Without the application state: the id the records are stamped with.
        return BaseDtoFields::currentDeviceId().value_or(QString());
    };
}

void abrirNcm() {
    if (auto *nav = modular::Modular::navigator()) nav->push(NotaFiscalPendenteModule::rotaNcmProdutosInvalidos());
}
}  // namespace

void NotaFiscalPendenteModule::binds(modular::Binds &b) {
    b.lazySingleton<NotaFiscalPendenteService, INotaFiscalPendenteService>([](modular::Injector &i) {
        return std::make_shared<NotaFiscalPendenteService>(i.get<INotaFiscalService>(), i.get<NotaFiscalRepositoryLocal>());
    });
    b.factory<NotaFiscalPendenteController>([](modular::Injector &i) {
        NotaFiscalPendenteController::Dependencias d;
        d.service = i.get<INotaFiscalPendenteService>();
        d.nfeConfigRepository = i.get<INfeConfigRepositoryLocal>();
        d.idDispositivo = idDispositivo();
        // The sale side binds it; without it an offline note that failed cannot be rebuilt.
        d.nfeBuilder = i.tryGet<INotaFiscalVendaNFeBuilder>();
        return std::make_shared<NotaFiscalPendenteController>(d);
    });
    b.factory<NotaFiscalPendenteBySerieController>([](modular::Injector &i) {
        return std::make_shared<NotaFiscalPendenteBySerieController>(
            i.get<NotaFiscalRepositoryLocal>(), idDispositivo(), [](int serie, std::function<void()> fechada) {
                auto *nav = modular::Modular::navigator();
                if (!nav) return;
                QVariantMap args{{QStringLiteral("serie"), serie}, {QStringLiteral("abrirFiltrado"), true}};
                nav->push(rotaNotasPendentes(), args, [fechada](const QVariant &) { fechada(); });
            });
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
