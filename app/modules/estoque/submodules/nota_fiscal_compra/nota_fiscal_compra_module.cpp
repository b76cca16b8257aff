/*
 * Wires the invoice list screen: it builds the page's controller from services in the injector and
 * from small functions for company data, certificate and file choice, then maps the list and the
 * entry pages to routes. Those functions keep dialogs and the application controller out of the
 * page controller's constructor. The file choice first consults a process-wide test hook.
 */
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_module.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/dfe_config/dfe_config_module.h"
#include "app/modules/estoque/submodules/entrada/entrada_module.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/nota_fiscal_compra_export_module.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/pages/nota_fiscal_compra_page.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/file_dialogs.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "libs/ostrel/src/certificate.h"
#include "platform/modular/modular.h"

namespace {
// The function-local static is built on first use, so it does not depend on initialisation order
// between source files. It is returned by reference because the setter assigns it and the picker
// reads it; an empty function means no override.
std::function<std::optional<QString>()> &escolherParaTeste() {
    static std::function<std::optional<QString>()> e;
    return e;
}
}  // namespace

void NotaFiscalCompraModule::setEscolherArquivoXmlForTesting(std::function<std::optional<QString>()> escolher) {
    escolherParaTeste() = std::move(escolher);
}

std::vector<std::shared_ptr<modular::Module>> NotaFiscalCompraModule::imports() {
    return {std::make_shared<NotaFiscalCompraExportModule>(), std::make_shared<DfeConfigModule>()};
}

void NotaFiscalCompraModule::binds(modular::Binds &b) {
    b.lazySingleton<NotaFiscalCompraController>([](modular::Injector &i) {
        NotaFiscalCompraController::Aplicacao a;
        // May start out empty: lock() then gives null, so empresa answers nullopt and
        // reabrirCertificado does nothing.
        std::weak_ptr<AppController> app = i.tryGet<AppController>();
        a.empresa = [app]() -> std::optional<DadosEmpresaDto> {
            auto c = app.lock();
            return c ? c->dadosEmpresa.value() : std::nullopt;
        };
        a.dadosEmpresa = i.tryGet<IDadosEmpresaService>();
        a.certificadoApi = i.tryGet<ICertificadoDigitalApiService>();
        // Falls back to a service built here, so certificadoApi is set whatever is bound.
        if (!a.certificadoApi) a.certificadoApi = std::make_shared<CertificadoDigitalApiService>();
        a.abrirCertificado = [](const QByteArray &arquivo, const QString &senha) { return ostrel::Certificate::load(arquivo, senha); };
        a.reabrirCertificado = [app] {
            if (auto c = app.lock()) c->atualizarInstanciaCertificadoDigital();
        };
        a.escolherArquivoXml = []() -> std::optional<QString> {
            // Read at each choice and not when the controller is built, so a test may set or clear
            // the hook later.
            if (escolherParaTeste()) return escolherParaTeste()();
            const QString path = file_dialogs::openFileName(DefaultDialog::hostFor(nullptr), QStringLiteral("Selecione o arquivo"),
                                                            QStringLiteral("XML (*.xml *.XML)"));
            // No path chosen becomes nullopt, the one form of "no file" that callers have to
            // handle.
            if (path.isEmpty()) return std::nullopt;
            return path;
        };
        return std::make_shared<NotaFiscalCompraController>(i.get<INotaFiscalCompraService>(), i.get<IDfeConfigService>(),
                                                            i.get<INfeConfigService>(), std::move(a));
    });
}

void NotaFiscalCompraModule::routes(modular::RouteTable &r) {
    r.child(QStringLiteral("/"), [](const modular::RouteArgs &) {
        return paginaComControlador<NotaFiscalCompraController>([](auto c) { return new NotaFiscalCompraPage(std::move(c)); });
    });
    r.module(QStringLiteral("/entrada"), std::make_shared<EntradaModule>());
}
