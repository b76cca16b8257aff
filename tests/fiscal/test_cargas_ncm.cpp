// The start-up screen and the company page load the tax-burden table only
// through its service: while another load holds the service's turn neither
// writes, and the state saved last is the one that stays.
#include "tests/support/base_centralizada_service_nulo.h"
#include "app/modules/administrativo/dados_empresa/dados_empresa_module.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_controller.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/ncm_config/services/ncm_config_service.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/primeiros_passos/primeiros_passos_controller.h"
#include "app/shared/components/endereco/endereco_controller.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/fiscal/fiscal_fixture.h"

#include <QStackedWidget>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class SemNuvem : public BaseCentralizadaServiceNulo {
public:
    std::optional<BaseCentralizadaDto> getFirst() const override { return BaseCentralizadaDto{}; }
};

// The company page's controller as its module builds it.
struct Raiz : modular::Module {
    void binds(modular::Binds &b) override {
        b.lazySingleton<DadosEmpresaService, IDadosEmpresaService>();
        b.lazySingleton<AppConfigService, IAppConfigService>();
        DadosEmpresaModule().binds(b);
    }
};

using CargasNcm = FiscalFixture;

TEST_F(CargasNcm, TheStartUpAndTheCompanySaveWaitForTheLoadInProgress) {
    auto cidade = [](const char *nome, const char *uf) {
        return std::make_shared<CidadeDto>(CidadeTableService().getByFilters(QString::fromUtf8(nome), QString::fromLatin1(uf)).front());
    };
    DadosEmpresaDto e;
    e.nome = QStringLiteral("Mercado Bom Preço");
    e.cpfCnpj = QStringLiteral("11222333000181");
    e.endereco.cidade = cidade("São Paulo", "SP");
    e = DadosEmpresaService().saveOrUpdate(e);

    // Another load holds the turn and writes nothing.
    std::mutex m;
    std::condition_variable cv;
    bool dentro = false, liberada = false;
    auto outra = std::make_shared<NcmConfigService>(std::make_shared<NcmConfigRepositoryLocal>(), nullptr, nullptr);
    outra->setLoaderForTesting([&](const std::optional<QString> &) {
        std::unique_lock lk(m);
        dentro = true;
        cv.notify_all();
        cv.wait(lk, [&] { return liberada; });
    });
    outra->fillNcmConfigAsync(QStringLiteral("SC"));
    {
        std::unique_lock lk(m);
        cv.wait(lk, [&] { return dentro; });
    }

    // The start-up, with its own load of the company's state (SP).
    PrimeirosPassosController::Servicos s;
    s.dadosEmpresa = std::make_shared<DadosEmpresaService>();
    s.appConfig = std::make_shared<AppConfigService>();
    s.baseCentralizada = std::make_shared<SemNuvem>();
    s.operador = std::make_shared<OperadorService>();
    s.limparTemporarios = [](const auto &) {};
    s.serialHardware = [] { return QStringLiteral("SERIAL"); };
    s.sincronizando = [] { return false; };
    PrimeirosPassosController(s).load({});

    // Then the company moves to RJ on its page.
    modular::ModularApp app(std::make_shared<Raiz>());
    QStackedWidget host;
    modular::Navigator nav(&host, app.root(), modular::Modular::injector());
    auto pagina = modular::Modular::get<DadosEmpresaController>();
    e.endereco.cidade = cidade("Rio de Janeiro", "RJ");
    pagina->empresa.fromDto(e);
    pagina->save();

    // Neither writes while the other load runs (a load bypassing the turn
    // would show within this window; the tables are a few rows).
    bool escreveu = false;
    for (const auto ate = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
         !escreveu && std::chrono::steady_clock::now() < ate;) {
        escreveu = scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config")).toInt() > 0;
        if (!escreveu) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(escreveu);
    {
        std::lock_guard lk(m);
        liberada = true;
        cv.notify_all();
    }
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM ncm_config")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(DISTINCT sigla_estado) FROM ncm_config")).toString(), QStringLiteral("RJ"));
}

}  // namespace
