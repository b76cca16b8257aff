/*
 * Wires the export feature into the app: the service with its two local repositories, the
 * controller that receives that service, and the page shown on the root child route. The route
 * hands the controller to the page, so page, controller and service form one chain.
 */
#include "app/modules/relatorios/submodules/exportar_xml/exportar_xml_module.h"

#include "app/modules/relatorios/submodules/exportar_xml/exportar_xml_page.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

void ExportarXmlModule::binds(modular::Binds &b) {
    b.lazySingleton<ExportarXmlService, IExportarXmlService>([](modular::Injector &) {
        return std::make_shared<ExportarXmlService>(std::make_shared<NotaFiscalRepositoryLocal>(),
                                                    std::make_shared<NotaFiscalInutilizacaoRepositoryLocal>());
    });
    // Only the service is passed, so the confirm, share and run callbacks stay empty and fall to
    // the constructor's defaults.
    b.lazySingleton<ExportarXmlController>(
        [](modular::Injector &i) { return std::make_shared<ExportarXmlController>(i.get<IExportarXmlService>()); });
}

void ExportarXmlModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<ExportarXmlController>(
            [](std::shared_ptr<ExportarXmlController> c) { return new ExportarXmlPage(std::move(c)); });
    });
}
