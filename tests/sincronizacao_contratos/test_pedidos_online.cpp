// The settings of the online ordering channels (catalogue and iFood) and the
// DF-e cursor on the cloud wire, their sync services against the fake cloud
// base, and the pollers that a pulled catalogue or iFood record moves.
#include "app/app_controller.h"
#include "app/modules/administrativo/sincronizacao/submodules/catalogo_online/catalogo_online_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/configuracao_ifood/configuracao_ifood_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/dfe_config/dfe_config_sinc_service.h"
#include "platform/modular/modular.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"

#include <QElapsedTimer>
#include <QTest>

#include <thread>

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// A fixed creation time shared by the fixtures below, so the golden records come out the same in
// each run. The 120 milliseconds are there to be lost: a wire format cut to whole seconds would no
// longer match when the record is read back.
const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));

// Builds one opening period that belongs to catalogue cat1. The opening falls on the half hour at
// offset -3 and the closing on the full hour at offset +2, so swapped ends or a shared offset
// would show: h0 = 18 and h1 = 23 go out as 18:30-03:00 and 23:00+02:00.
CatalogoHorarioAtendimentoDto horario(const QString &id, EnumDiaAtendimento dia, int h0, int h1) {
    CatalogoHorarioAtendimentoDto h;
    h.fields.id = id;
    h.fields.dataHoraCriado = kCriado;
    h.idConfiguracaoCatalogo = QStringLiteral("cat1");
    h.diaDaSemana = dia;
    h.inicio = TimeOfDayWithTimeZone{h0, 30, -3};
    h.fim = TimeOfDayWithTimeZone{h1, 0, 2};
    return h;
}

// A filled catalogue record whose polling device is the caller's choice; the poller tests further
// down depend on that value. The switches it does not set keep the defaults of the DTO.
ConfiguracaoCatalogoDto catalogo(const QString &polling) {
    ConfiguracaoCatalogoDto c;
    c.fields.id = QStringLiteral("cat1");
    c.fields.dataHoraCriado = kCriado;
    c.catalogoHabilitado = true;
    // The length is given because these are raw bytes and not text: 0x89, P, N, G, CR and LF make
    // 6. The first byte is not valid UTF-8 on its own, so the picture survives only if it is
    // carried as Base64.
    c.logo = QByteArray("\x89PNG\r\n", 6);
    // Colours are held without the leading #. The wire form adds it, 1E88E5 becoming #1E88E5, and
    // reading has to take it off again for the round trip to compare equal.
    c.corPrimaria = QStringLiteral("1E88E5");
    c.corSecundaria = QStringLiteral("ffff5252");
    c.subdominio = QStringLiteral("bardoze");
    c.areasAtendidas = QStringLiteral("Centro");
    c.mostrarTaxasDelivery = true;
    c.horarios = std::vector{horario(QStringLiteral("h1"), EnumDiaAtendimento::sextaFeira, 18, 23)};
    c.ultimoIdPedidoImportado = 41;
    c.idDispositivoPolling = polling;
    c.avisoSonoro = true;
    c.opcaoEntrega = EnumOpcaoEntrega::entrega;
    c.formasPagamentoEntregaRetirada = {EnumCatalogoFormaPagamento::pix, EnumCatalogoFormaPagamento::cartao};
    return c;
}

// A filled iFood record with the polling device passed in. catalogId and the automatic acceptance
// stay unset, so the contract test can also see how an absent value and a false switch come back.
ConfiguracaoIFoodDto ifood(const QString &polling) {
    ConfiguracaoIFoodDto f;
    f.fields.id = QStringLiteral("if1");
    f.fields.dataHoraCriado = kCriado;
    f.iFoodHabilitado = true;
    f.accessToken = QStringLiteral("tok-acesso");
    f.refreshToken = QStringLiteral("tok-renovar");
    f.avisoSonoro = true;
    f.merchantId = QStringLiteral("m-1");
    f.idDispositivoPolling = polling;
    return f;
}

// A cursor with more to fetch, since ultNSU 120 is below maxNSU 345. The three times differ
// (creation, 30 seconds later, one hour later), so a mix-up between them cannot go unnoticed.
DfeConfigDto dfe() {
    DfeConfigDto d;
    d.fields.id = QStringLiteral("dfe1");
    d.fields.dataHoraCriado = kCriado;
    d.fields.dataHoraUltimaAlteracao = kCriado.addSecs(30);
    d.ultNSU = 120;
    d.maxNSU = 345;
    d.dataHoraProximaConsulta = kCriado.addSecs(3600);
    return d;
}

// Returns the keys in the order in which the object iterates. The expected orders below are not
// alphabetical, so these checks rely on casos::Json keeping insertion order.
std::vector<std::string> chaves(const Json &j) {
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

}  // namespace

TEST(PedidosOnlineContractTest, CatalogueSettingsWithTheirOpeningHours) {
    ScopedBaseDir logs;  // an unknown delivery option is written to the message log
    const Json j = ConfigCatalogoContract(catalogo(QStringLiteral("pdv-1")), QStringLiteral("d1")).toJson();
    casos::golden("config_catalogo.json", j);
    EXPECT_EQ(j["corPrimaria"], "#1E88E5");
    EXPECT_EQ(j["horarios"][0]["idDispositivo"], "d1");  // the parent's device
    EXPECT_EQ(j["horarios"][0]["inicio"], "18:30-03:00");
    EXPECT_EQ(j["horarios"][0]["fim"], "23:00+02:00");
    const auto lido = casos::ler<ConfigCatalogoContract>(j);
    // The full circle: the record read back must equal a freshly built fixture. The device id is
    // compared apart, because it belongs to the contract and not to the catalogue DTO.
    EXPECT_TRUE(*lido.dto == catalogo(QStringLiteral("pdv-1")));
    EXPECT_EQ(lido.idDispositivo, QStringLiteral("d1"));

    // Keys a record may leave out, and what they read as.
    Json minimo = j;
    // The keys go from a copy, so j stays whole for the cases after this. The fixture holds other
    // values for several of them, such as entrega for opcaoEntrega and 41 for the last order,
    // which shows that the results below are the reader's defaults.
    for (const char *k : {"enviarPedidoPeloWhatsapp", "bloquearPedidosForaDoHorario", "ultimoIdPedidoImportado", "opcaoEntrega",
                          "horarios", "formasPagamentoEntregaRetirada", "logo", "corPrimaria"})
        minimo.erase(k);
    const auto padrao = *casos::ler<ConfigCatalogoContract>(minimo).dto;
    EXPECT_TRUE(padrao.enviarPedidoPeloWhatsapp);
    EXPECT_FALSE(padrao.bloquearPedidosForaDoHorario);
    EXPECT_EQ(padrao.ultimoIdPedidoImportado, 0);
    EXPECT_EQ(padrao.opcaoEntrega, EnumOpcaoEntrega::ambas);
    // A missing list reads as a present but empty one, so code that dereferences horarios after a
    // read finds a vector there. A missing logo, by contrast, reads as no value.
    EXPECT_TRUE(padrao.horarios->empty());
    EXPECT_TRUE(padrao.formasPagamentoEntregaRetirada.empty());
    EXPECT_FALSE(padrao.logo);
    EXPECT_EQ(padrao.corPrimaria, QString());

    const Json h = j["horarios"][0];
    // Puts one altered period into an otherwise valid catalogue and returns its opening time as
    // read. It dereferences the result without checks, so it suits only periods that are expected
    // to read.
    auto horarioDe = [&](const Json &outro) {
        Json c = j;
        c["horarios"] = Json::array({outro});
        return *casos::ler<ConfigCatalogoContract>(c).dto->horarios->front().inicio;
    };
    // A time without an offset takes the offset of the machine that reads it. The expected value
    // is therefore worked out at run time; a fixed -3 would fail in other time zones.
    EXPECT_EQ(horarioDe(com(h, "inicio", "18:00")), (TimeOfDayWithTimeZone{18, 0, TimeOfDayWithTimeZone::localOffsetHours()}));
    EXPECT_EQ(horarioDe(com(h, "inicio", "07:05+01:00")), (TimeOfDayWithTimeZone{7, 5, 1}));
    Json semDia = j;
    // An unknown weekday is tolerated and leaves the day without a value, while an unknown
    // delivery option or payment form makes the whole record fail in the table below.
    semDia["horarios"] = Json::array({com(h, "diaDaSemana", 9)});
    EXPECT_FALSE(casos::ler<ConfigCatalogoContract>(semDia).dto->horarios->front().diaDaSemana);

    // mensagem is null where only the failure matters. Where it is set, the whole error text must
    // match, not just a part of it.
    struct Caso {
        const char *nome;
        Json json;
        const char *mensagem;
    };
    // Each row spoils one key of a valid record. std::nullopt takes the key out and nullptr leaves
    // it with a JSON null. Numbers are strict by type: 41.0 and 1.0 are refused although their
    // values are whole, because they are JSON decimals where an integer is expected.
    const Caso falhas[] = {
        {"sem idDispositivoPolling", com(j, "idDispositivoPolling", std::nullopt), nullptr},
        {"sem idDispositivo", com(j, "idDispositivo", nullptr), nullptr},
        {"habilitado ausente", com(j, "habilitado", std::nullopt), nullptr},
        {"logo fora de Base64", com(j, "logo", "%%%"), nullptr},
        {"opcaoEntrega desconhecida", com(j, "opcaoEntrega", 9), "Erro ao converter valores."},
        {"opcaoEntrega em texto", com(j, "opcaoEntrega", "2"), nullptr},
        {"forma de pagamento desconhecida", com(j, "formasPagamentoEntregaRetirada", Json::array({0, 7})), "Forma de pagamento inválida."},
        {"forma de pagamento decimal", com(j, "formasPagamentoEntregaRetirada", Json::array({1.0})), nullptr},
        {"horário que não é objeto", com(j, "horarios", Json::array({"18:00"})), nullptr},
        {"horário sem idDispositivo", com(j, "horarios", Json::array({com(h, "idDispositivo", std::nullopt)})), nullptr},
        {"horário sem início", com(j, "horarios", Json::array({com(h, "inicio", std::nullopt)})), nullptr},
        {"horário ilegível", com(j, "horarios", Json::array({com(h, "fim", "dezoito")})), nullptr},
        {"último pedido decimal", com(j, "ultimoIdPedidoImportado", 41.0), nullptr},
    };
    for (const Caso &c : falhas) {
        const auto erro = falha<ConfigCatalogoContract>(c.json);
        // The assertion stops the test at the first row that reads without error, since there
        // would be no message to compare; the streamed name tells which row it was.
        ASSERT_TRUE(erro) << c.nome;
        if (c.mensagem) {
            EXPECT_EQ(*erro, c.mensagem) << c.nome;
        }
    }

    // Without a record every key is still written.
    const Json vazio = ConfigCatalogoContract(std::nullopt, QString()).toJson();
    // Vectors compare by position, so this asks for the same keys in the same order. The two lists
    // are written as empty arrays and not as null.
    EXPECT_EQ(chaves(vazio), chaves(j));
    EXPECT_EQ(vazio["horarios"], Json::array());
    EXPECT_EQ(vazio["formasPagamentoEntregaRetirada"], Json::array());
}

TEST(PedidosOnlineContractTest, IFoodSettingsPutTheDeviceAfterTheSwitches) {
    const Json j = ConfiguracaoIFoodContract(ifood(QStringLiteral("pdv-1")), QStringLiteral("d1")).toJson();
    casos::golden("configuracao_ifood.json", j);
    // The device stands between the last switch and merchantId, not at the end as in the DF-e
    // record. catalogId is in the list although the fixture leaves it unset: a key without a value
    // is still written.
    EXPECT_EQ(chaves(j), (std::vector<std::string>{"id", "dataHoraCriado", "dataHoraDeletado", "iFoodHabilitado", "accessToken",
                                                    "refreshToken", "aceitarPedidoAutomaticamente", "avisoSonoro",
                                                    "avisoSonoroContinuo", "idDispositivo", "merchantId", "catalogId",
                                                    "idDispositivoPolling"}));
    const auto lido = casos::ler<ConfiguracaoIFoodContract>(j);
    const ConfiguracaoIFoodDto esperado = ifood(QStringLiteral("pdv-1"));
    // The members are compared one by one, so a setting added to the DTO needs its own check here;
    // no comparison of the whole record would catch it.
    EXPECT_EQ(lido.dto->fields, esperado.fields);
    EXPECT_EQ(lido.dto->accessToken, esperado.accessToken);
    EXPECT_EQ(lido.dto->refreshToken, esperado.refreshToken);
    EXPECT_EQ(lido.dto->merchantId, esperado.merchantId);
    EXPECT_EQ(lido.dto->catalogId, std::nullopt);
    EXPECT_EQ(lido.dto->idDispositivoPolling, QStringLiteral("pdv-1"));
    EXPECT_TRUE(lido.dto->iFoodHabilitado && lido.dto->avisoSonoro && !lido.dto->aceitarPedidoAutomaticamente);
    EXPECT_EQ(lido.idDispositivo, QStringLiteral("d1"));
    // A reader does not depend on where the cloud puts the device.
    Json reordenado = Json::object();
    // Builds the same record with the device first and the other keys in their old order. The
    // value changes to d2 as well, so the result proves that the moved key was the one read.
    reordenado["idDispositivo"] = "d2";
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "idDispositivo") reordenado[it.key()] = it.value();
    EXPECT_EQ(casos::ler<ConfiguracaoIFoodContract>(reordenado).idDispositivo, QStringLiteral("d2"));
    // A null token is a normal state and reads as no value, unlike the switches and device ids
    // below, whose absence fails the read.
    EXPECT_FALSE(casos::ler<ConfiguracaoIFoodContract>(com(j, "accessToken", nullptr)).dto->accessToken);

    for (const char *k : {"iFoodHabilitado", "aceitarPedidoAutomaticamente", "avisoSonoro", "avisoSonoroContinuo",
                          "idDispositivoPolling", "idDispositivo"})
        EXPECT_TRUE(falha<ConfiguracaoIFoodContract>(com(j, k, std::nullopt))) << k;
    // No conversion between types takes place here: the number 12 is not turned into a text id,
    // nor is 1 taken as true.
    EXPECT_TRUE(falha<ConfiguracaoIFoodContract>(com(j, "merchantId", 12)));
    EXPECT_TRUE(falha<ConfiguracaoIFoodContract>(com(j, "avisoSonoro", 1)));
    EXPECT_EQ(chaves(ConfiguracaoIFoodContract(std::nullopt, QString()).toJson()), chaves(j));
}

TEST(PedidosOnlineContractTest, TheDfeCursorEndsWithTheDevice) {
    const Json j = DfeConfigContract(dfe(), QStringLiteral("d1")).toJson();
    casos::golden("dfe_config.json", j);
    EXPECT_EQ(chaves(j).back(), "idDispositivo");
    EXPECT_TRUE(casos::ler<DfeConfigContract>(j).dto == dfe());
    struct Caso {
        const char *nome;
        Json json;
    };
    // Everything the cursor needs is required. A date of blanks fails like a missing one instead
    // of reading as no date, and 10.0 is refused because the counter must be a JSON integer.
    const Caso falhas[] = {
        {"sem próxima consulta", com(j, "dataHoraProximaConsulta", std::nullopt)},
        {"próxima consulta em branco", com(j, "dataHoraProximaConsulta", "  ")},
        {"ultNSU decimal", com(j, "ultNSU", 10.0)},
        {"maxNSU nulo", com(j, "maxNSU", nullptr)},
        {"sem idDispositivo", com(j, "idDispositivo", std::nullopt)},
    };
    for (const Caso &c : falhas) EXPECT_TRUE(falha<DfeConfigContract>(c.json)) << c.nome;
}

namespace {

// One fake stands in for either poller: a single start, stop and isRunning override the functions
// of both interfaces. It only counts calls and does not ignore a repeated start, so a second one
// would show as inicios 2. The members are atomic because a test may reach them from a worker
// thread while the main thread reads them.
struct PollerFalso : IPollingCatalogoOnlineService, IPollingIFoodService {
    std::atomic<int> inicios{0};
    std::atomic<int> paradas{0};
    std::atomic<bool> rodando{false};
    void start() override {
        ++inicios;
        rodando = true;
    }
    void stop() override {
        ++paradas;
        rodando = false;
    }
    bool isRunning() const override { return rodando; }
};

// The root module for these tests. It binds an existing AppController, so code that asks the
// container for one gets the very object whose pollers the fixture has replaced.
struct Raiz : modular::Module {
    std::shared_ptr<AppController> app;
    explicit Raiz(std::shared_ptr<AppController> a) : app(std::move(a)) {}
    void binds(modular::Binds &b) override { b.instance<AppController>(app); }
};

// Adds the application object and two separate fake pollers to the base fixture with the fake
// cloud and the database. GoogleTest builds a new fixture object for each test, so the counters
// start at zero every time.
struct ServicosPedidosOnline : NuvemComBanco {
    std::shared_ptr<AppController> app = std::make_shared<AppController>();
    std::shared_ptr<PollerFalso> catalogoPoller = std::make_shared<PollerFalso>();
    std::shared_ptr<PollerFalso> ifoodPoller = std::make_shared<PollerFalso>();
    std::unique_ptr<modular::ModularApp> modulo;

    // The base must be called by hand, because this override replaces its SetUp. The pollers are
    // put into app before the container starts, so nothing can resolve an AppController that still
    // lacks them.
    void SetUp() override {
        NuvemComBanco::SetUp();
        app->pollingCatalogoOnline = catalogoPoller;
        app->pollingIFood = ifoodPoller;
        modulo = std::make_unique<modular::ModularApp>(std::make_shared<Raiz>(app));
    }
    // Reverse order of SetUp: the container goes first, while the database and fake cloud of the
    // base still exist for whatever it holds.
    void TearDown() override {
        modulo.reset();
        NuvemComBanco::TearDown();
    }
    // Builds the change notice as it would arrive from another device. It names only the entity
    // and the id; the content has to be fetched from the fake cloud, so a test must store the
    // record there before passing the notice on.
    static SincronizacaoContract mudanca(const char *entidade, const QString &id) {
        SincronizacaoDto c;
        c.nomeEntidade = QString::fromLatin1(entidade);
        c.idEntidade = id;
        c.operacao = QStringLiteral("update");
        return SincronizacaoContract(c, QStringLiteral("bbbbbbbb-0000-0000-0000-00000000000b"));
    }
};

}  // namespace

// Three names must be kept apart for each service: the path in the cloud, the entity name that
// change notices carry, and the description shown to people. For the DF-e settings they are
// dfeconfig, config_dfe and a Portuguese phrase.
TEST_F(ServicosPedidosOnline, EachServiceWritesPagesAndCountsOnItsOwnPath) {
    CatalogoOnlineSincService catalogos;
    idaEVolta(catalogos, catalogo(kEu), "ConfiguracoesCatalogo");
    ConfiguracaoIFoodSincService ifoods;
    idaEVolta(ifoods, ifood(kEu), "ConfiguracoesIFood");
    DfeConfigSincService dfes;
    idaEVolta(dfes, dfe(), "dfeconfig");
    EXPECT_EQ(catalogos.getDescricaoEntidade(), QStringLiteral("configurações do Catálogo Online e Menu Digital"));
    EXPECT_EQ(ifoods.getDescricaoEntidade(), QStringLiteral("configurações do IFood"));
    EXPECT_EQ(dfes.getDescricaoEntidade(), QStringLiteral("configurações de notas fiscais"));
    EXPECT_EQ(catalogos.getNomeEntidade(), QStringLiteral("config_catalogo"));
    EXPECT_EQ(ifoods.getNomeEntidade(), QStringLiteral("config_ifood"));
    EXPECT_EQ(dfes.getNomeEntidade(), QStringLiteral("config_dfe"));
}

TEST_F(ServicosPedidosOnline, TheDfeSettingsOfEveryDeviceComeFromTheWholeResource) {
    DfeConfigSincService dfes;
    DfeConfigDto outro = dfe();
    outro.fields.id = QStringLiteral("dfe2");
    outro.ultNSU = 7;
    nuvem.gravar("dfeconfig", DfeConfigContract(dfe(), QStringLiteral("d1")).toJson());
    nuvem.gravar("dfeconfig", DfeConfigContract(outro, QStringLiteral("d2")).toJson());
    // Empties the request log, so the comparison below sees only what getConfigsDispositivos
    // itself sends.
    nuvem.esquecerPedidos();
    const auto todos = dfes.getConfigsDispositivos();
    // This has to be an assertion that ends the test, since the next line indexes the second
    // element.
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[1].ultNSU, 7);
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"GET /dfeconfig"}));
    // The register takes the cloud's cursor over its row through the same seam.
    DfeConfigDto local = dfe();
    // The local row starts at 1 and the cloud copy of the same id stands at 120, so the two
    // results below can only come from the cloud.
    local.ultNSU = 1;
    dfes.repository().save(local, true);
    // The register gets its own repository and its own sync service. What it shares with dfes is
    // the database, which is why the new cursor can be read back through dfes.repository(): the
    // call returns 120 and also stores it.
    DfeConfigService registro(std::make_shared<DfeConfigRepositoryLocal>(), std::make_shared<DfeConfigSincService>());
    EXPECT_EQ(registro.getConfigCloud().ultNSU, 120);
    EXPECT_EQ(dfes.repository().getFirst()->ultNSU, 120);
}

TEST_F(ServicosPedidosOnline, APulledSettingNamingThisDeviceStartsItsPollerFiveSecondsLater) {
    CatalogoOnlineSincService catalogos;
    ConfiguracaoIFoodSincService ifoods;
    // Both records come from the sender outro but name this device for polling. The poller must
    // follow idDispositivoPolling, not the device that wrote the record.
    nuvem.gravar("ConfiguracoesCatalogo", ConfigCatalogoContract(catalogo(kEu), QStringLiteral("outro")).toJson());
    nuvem.gravar("ConfiguracoesIFood", ConfiguracaoIFoodContract(ifood(kEu), QStringLiteral("outro")).toJson());
    QElapsedTimer relogio;
    // Started before the pulls, so the time measured includes the full delay and the lower bound
    // below stays valid.
    relogio.start();
    catalogos.sincFromCloud(mudanca("config_catalogo", QStringLiteral("cat1")));
    ifoods.sincFromCloud(mudanca("config_ifood", QStringLiteral("if1")));
    // Runs whatever is already due. A start posted without a delay would be carried out here and
    // break the two zero counts that follow.
    QCoreApplication::processEvents();
    EXPECT_EQ(catalogoPoller->inicios, 0);  // the hook does not wait for it
    EXPECT_EQ(ifoodPoller->inicios, 0);
    // qWaitFor keeps the event loop turning, which a delayed start needs in order to fire; a plain
    // sleep would block it. It returns as soon as both counts are 1 and gives up after 8 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogoPoller->inicios == 1 && ifoodPoller->inicios == 1; }, 8000));
    // The bound is 4900 and not 5000 milliseconds, which leaves a little room for a timer that
    // fires slightly early.
    EXPECT_GE(relogio.elapsed(), 4900);
    EXPECT_EQ(catalogoPoller->paradas + ifoodPoller->paradas, 0);
    EXPECT_TRUE(ConfiguracaoCatalogoRepositoryLocal().getFirst());
    EXPECT_EQ(ConfiguracaoIFoodRepositoryLocal().getFirst()->accessToken, QStringLiteral("tok-acesso"));
}

TEST_F(ServicosPedidosOnline, APulledSettingNamingAnotherDeviceStopsItsPollerAtOnce) {
    // The flag is set directly instead of through start(), so inicios remains 0 and the last check
    // of this test can show that no start happened.
    catalogoPoller->rodando = true;
    ifoodPoller->rodando = true;
    CatalogoOnlineSincService catalogos;
    ConfiguracaoIFoodSincService ifoods;
    const QString outro = QStringLiteral("bbbbbbbb-0000-0000-0000-00000000000b");
    nuvem.gravar("ConfiguracoesCatalogo", ConfigCatalogoContract(catalogo(outro), outro).toJson());
    nuvem.gravar("ConfiguracoesIFood", ConfiguracaoIFoodContract(ifood(outro), outro).toJson());
    catalogos.sincFromCloud(mudanca("config_catalogo", QStringLiteral("cat1")));
    ifoods.sincFromCloud(mudanca("config_ifood", QStringLiteral("if1")));
    // No events are processed between the pull and this check, so on the main thread the stop has
    // to happen inside the sincFromCloud call itself.
    EXPECT_FALSE(catalogoPoller->rodando);
    EXPECT_FALSE(ifoodPoller->rodando);
    // From the sync pass's worker the stop reaches the UI thread.
    catalogoPoller->rodando = true;
    // The lambda uses catalogos by reference, so the join must come before the service goes out of
    // scope. When the thread has ended the pull is over, but the stop may still wait in the main
    // thread's queue; the qWaitFor below gives it the chance to run.
    std::thread t([&] { catalogos.sincFromCloud(mudanca("config_catalogo", QStringLiteral("cat1"))); });
    t.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !catalogoPoller->rodando; }, 2000));
    EXPECT_EQ(catalogoPoller->inicios + ifoodPoller->inicios, 0);
}
