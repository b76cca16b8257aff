// An initial upload that stopped half-way is resumed by the first screen of
// the next start, against the fake cloud base, and completes.
#include "app/modules/administrativo/base_centralizada/services/base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/services/dispositivo_cliente_service.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/primeiros_passos/primeiros_passos_module.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/sincronizacao/terminal_fixture.h"

#include <QLabel>
#include <QStackedWidget>

namespace {

QWidget *rotulo(const modular::RouteArgs &a) { return new QLabel(a.path); }

struct Paginas : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child("/", rotulo);
        r.child("login", rotulo);
    }
};

struct Raiz : modular::Module {
    std::shared_ptr<AppController> app;
    PrimeirosPassosController::Servicos servicos;
    Raiz(std::shared_ptr<AppController> a, PrimeirosPassosController::Servicos s) : app(std::move(a)), servicos(std::move(s)) {}
    void binds(modular::Binds &b) override { b.instance<AppController>(app); }
    void routes(modular::RouteTable &r) override {
        r.module("/apresentacao_aplicativo", std::make_shared<Paginas>());
        r.module("/dashboard", std::make_shared<Paginas>());
        r.module("/operador", std::make_shared<Paginas>());
        r.module("/", std::make_shared<PrimeirosPassosModule>(servicos));
    }
};

}  // namespace

TEST(RetomadaCargaInicial, TheFirstScreenResumesAnInterruptedUpload) {
    SQFlitePontoDeRestauracao::setPausaMs(0, 0);
    NuvemFalsa nuvem;
    auto dispositivos = std::make_shared<DispositivoClienteService>();
    Terminal t{QString()};
    t.usar();
    BancoReal::inserir("dados_empresa", "empresa-1", {{"nome", "Bar do Zé"}, {"cpf_cnpj", kCnpjEmpresa}, {"email", "ze@bar.com.br"}});
    BancoReal::inserir("sangria", "s1", {{"id_dispositivo", "antigo"}});
    BancoReal::inserir("suprimento", "p1", {{"id_dispositivo", "antigo"}});
    BaseCentralizadaService::Dependencias d;
    d.appConfig = std::make_shared<AppConfigService>();
    d.dadosEmpresa = std::make_shared<DadosEmpresaService>();
    d.dispositivos = dispositivos;
    d.sincronizacao = t.motor;
    d.app = [a = t.app] { return a; };
    d.serialHardware = [] { return QStringLiteral("hw-serial-1"); };
    auto servico = std::make_shared<BaseCentralizadaService>(d);

    // The first attempt stops at the withdrawals: the program closes there.
    BaseCentralizadaDto record = servico->cadastrarBaseCentralizada(t.info);
    nuvem.forcar("POST", "/sangria/carga-inicial", 500);
    LoadingDialogController progresso(QStringLiteral("Aguarde..."));
    EXPECT_THROW(servico->realizarSincronizacaoInicial(progresso, record), ApiException);
    const BaseCentralizadaDto interrompido = t.linhaEstado();
    ASSERT_TRUE(interrompido.sincronizando);
    const int feitas = static_cast<int>(interrompido.tabelasSincronizadas.size());
    EXPECT_EQ(feitas, 23);  // every entity before the withdrawals
    EXPECT_FALSE(interrompido.tabelasSincronizadas.contains("sangria"));
    SQFLiteHelper::closeDb();

    // The next start.
    nuvem.esquecerPedidos();
    PrimeirosPassosController::Servicos s;
    s.dadosEmpresa = std::make_shared<DadosEmpresaService>();
    s.appConfig = std::make_shared<AppConfigService>();
    s.baseCentralizada = servico;
    s.operador = std::make_shared<OperadorService>();
    s.limparTemporarios = [](const auto &) {};
    s.serialHardware = [] { return AppConfigService().getFirst()->serialHardware; };
    s.iniciarNcm = [](const QString &) {};
    s.esperar = [](int) {};
    modular::ModularApp app(std::make_shared<Raiz>(t.app, s));
    QStackedWidget host;
    modular::Navigator nav(&host, app.root(), modular::Modular::injector());
    host.resize(1024, 700);
    host.show();
    nav.navigate(QStringLiteral("/"));
    ASSERT_TRUE(aguardar([&] { return nav.currentPath() != "/"; }, 30000));
    EXPECT_EQ(nav.currentPath(), QStringLiteral("/dashboard/"));

    const BaseCentralizadaDto fim = t.linhaEstado();
    EXPECT_TRUE(fim.ativada && fim.cargaInicial);
    EXPECT_FALSE(fim.sincronizando);
    EXPECT_TRUE(nuvem.empresa(kCnpjEmpresa.toStdString())->cargaInicial);
    // The cloud was not cleared again and the finished resources were not sent again.
    EXPECT_EQ(nuvem.contar("DELETE", "/cidade/remover/todos"), 0u);
    EXPECT_EQ(nuvem.contar("POST", "/suprimento/carga-inicial"), 1u);
    EXPECT_EQ(nuvem.contar("POST", "/sangria/carga-inicial"), 1u);
    EXPECT_EQ(nuvem.registros("sangria").size(), 1u);
    // The first attempt reached the withdrawals; the second went on from them.
    EXPECT_EQ(t.gravacoes->todas().filter("enviarCargaInicial").size(), (feitas + 1) + (53 - feitas));
    ASSERT_TRUE(dispositivos->getByIdDispositivo(fim.idDispositivo).has_value());
    EXPECT_EQ(t.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    SQFLiteHelper::closeDb();
}
