#include "app/modules/administrativo/ponto_impressao_config/ponto_impressao_config_module.h"

#include "app/modules/administrativo/impressora_config/services/impressao_teste_service.h"
#include "app/modules/administrativo/impressora_config/services/impressora_config_service.h"
#include "app/modules/administrativo/ponto_impressao_config/exceptions/ponto_impressao_exception.h"
#include "app/modules/administrativo/ponto_impressao_config/pages/ponto_impressao_config_busca_page.h"
#include "app/modules/administrativo/ponto_impressao_config/pages/ponto_impressao_config_cadastro_page.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/navigator.h"
#include "platform/modular/route_data.h"

void PontoImpressaoConfigModule::binds(modular::Binds &b) {
    b.lazySingleton<PontoImpressaoConfigRepositoryLocal>();
    b.lazySingleton<PontoImpressaoConfigSincService, IPontoImpressaoConfigSincService>();
    const VinculacaoKdsContexto contexto = contexto_;
    b.lazySingleton<PontoImpressaoConfigService, IPontoImpressaoConfigService>([contexto](modular::Injector &i) {
        return std::make_shared<PontoImpressaoConfigService>(i.get<PontoImpressaoConfigRepositoryLocal>(),
                                                             i.get<IPontoImpressaoConfigSincService>(),
                                                             i.get<ProdutoService>(), contexto);
    });
    b.lazySingleton<ImpressoraConfigRepositoryLocal>();
    b.lazySingleton<ImpressoraConfigService, IImpressoraConfigService>(
        [](modular::Injector &i) { return std::make_shared<ImpressoraConfigService>(i.get<ImpressoraConfigRepositoryLocal>()); });
    b.lazySingleton<ImpressaoTesteService, IImpressaoTesteService>(&ImpressaoTesteService::doModulo);
    b.lazySingleton<PontoImpressaoConfigBuscaController>([](modular::Injector &i) {
        auto c = std::make_shared<PontoImpressaoConfigBuscaController>(i.get<IPontoImpressaoConfigService>());
        c->abrirPonto = [](const PontoImpressaoConfigDto &p) {
            modular::Modular::to().push(QStringLiteral("./atualizar"), QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(p)}});
        };
        c->abrirNovo = [] { modular::Modular::to().push(QStringLiteral("./adicionar")); };
        return c;
    });
    b.factory<PontoImpressaoConfigCadastroController>([](modular::Injector &i) {
        return std::make_shared<PontoImpressaoConfigCadastroController>(
            i.get<IPontoImpressaoConfigService>(), i.get<PontoImpressaoConfigBuscaController>(),
            i.get<IImpressaoTesteService>(), i.tryGet<IConfigComprovantesService>());
    });
}

void PontoImpressaoConfigModule::routes(modular::RouteTable &r) {
    for (const bool selecao : {false, true})
        r.child(selecao ? QStringLiteral("buscar") : QStringLiteral("/"), [selecao](const modular::RouteArgs &) {
            return paginaComControlador<PontoImpressaoConfigBuscaController>(
                [&](auto c) { return new PontoImpressaoConfigBuscaPage(std::move(c), selecao); });
        });
    r.child(QStringLiteral("adicionar"), [](const modular::RouteArgs &) {
        return paginaComControlador<PontoImpressaoConfigCadastroController>(
            [](auto c) { return new PontoImpressaoConfigCadastroPage(std::move(c)); });
    });
    r.child(QStringLiteral("atualizar"), [](const modular::RouteArgs &a) {
        const QVariantMap m = a.data.toMap();
        const auto ponto = modular::routeData<PontoImpressaoConfigDto>(m.value(QStringLiteral("dto")));
        const bool podeDeletar = m.value(QStringLiteral("podeDeletar"), true).toBool();
        return paginaComControlador<PontoImpressaoConfigCadastroController>(
            [&](auto c) { return new PontoImpressaoConfigCadastroPage(std::move(c), ponto, podeDeletar); });
    });
}

// Installed when the library loads, as the printing engine's own error tests are.
static const bool detalhesPontoImpressao = (PontoImpressaoConfigModule::instalarDetalhesPontoImpressao(), true);

void PontoImpressaoConfigModule::instalarDetalhesPontoImpressao() {
    StepImpressora::setPontoImpressaoDetails([](std::exception_ptr erro, StepImpressora &step) -> QWidget * {
        try {
            std::rethrow_exception(erro);
        } catch (const PontoImpressaoException &) {
            auto *b = new TextButton(QStringLiteral("CONFIG. PONTO DE IMPRESSÃO"), [erro] {
                try {
                    std::rethrow_exception(erro);
                } catch (PontoImpressaoException &falha) {
                    const QVariantMap args{{QStringLiteral("dto"), QVariant::fromValue(falha.ponto())},
                                           {QStringLiteral("podeDeletar"), false}};
                    modular::Navigator &nav = modular::Modular::to();
                    // The saved point takes the failed one's place for the retry.
                    try {
                        nav.push(QStringLiteral("/configuracoes/ponto_impressao_config/atualizar"), args,
                                 [erro](const QVariant &resposta) {
                                     if (!resposta.canConvert<PontoImpressaoConfigDto>()) return;
                                     try {
                                         std::rethrow_exception(erro);
                                     } catch (PontoImpressaoException &p) {
                                         p.setPonto(resposta.value<PontoImpressaoConfigDto>());
                                     } catch (...) {
                                     }
                                 });
                    } catch (const std::exception &x) {
                        ErrorDialog::show(nullptr, exceptionText(x), captureStackTrace());
                    }
                } catch (...) {
                    // Only a printing point's failure gets this button.
                }
            });
            b->setObjectName(QStringLiteral("btn config ponto impressao"));
            b->setEnabled(!step.statusLoading());
            return b;
        } catch (...) {
            return nullptr;
        }
    });
}
