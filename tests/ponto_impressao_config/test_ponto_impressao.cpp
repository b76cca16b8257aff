// Printing points on a real database file; cloud writes and the kitchen
// display link against local fakes of the cloud base and the linking service.
#include "app/modules/administrativo/ponto_impressao_config/exceptions/ponto_impressao_exception.h"
#include "app/modules/administrativo/ponto_impressao_config/services/ponto_impressao_config_service.h"
#include "app/modules/administrativo/ponto_impressao_config/stores/ponto_impressao_config_store.h"
#include "app/shared/api/base_centralizada_api.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/ponto_impressao_config/nuvem_falsa.h"
#include "tests/produto/produto_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs PontoImpressaoConfigService on the database from ProdutoFixture, with the fake server as
// the cloud. Cloud sync is off until a test calls setCloud(true). Tests steer the outside by
// changing members (unlinkStatus, linkAnswer, empresa) and judge the outcome by the stored rows
// and by the requests the fake recorded.
class PontoImpressaoTest : public ProdutoFixture {
public:
    void SetUp() override {
        ProdutoFixture::SetUp();
        // The lambdas read the members at the time of each request, so a test can change the
        // answer between two calls. This call also starts the fake and points the service settings
        // at it.
        iniciarNuvemFalsa(fake, [this] { return unlinkStatus; }, [this] { return linkAnswer; });
        ConnectivityUtils::setOnlineForTesting(true);
    }
    void TearDown() override {
        // The server stops first because its handlers read members of this fixture. The online
        // override and the bearer token are process-wide and would otherwise reach the next test.
        fake.stop();
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        BaseCentralizadaApi::setBearerToken(QString());
        ProdutoFixture::TearDown();
    }

    // An unsaved point made by the store factory, so each call brings a new id. Two points with
    // the same descricao are therefore two records, which the duplicate-name cases rely on.
    static PontoImpressaoConfigDto ponto(const QString &descricao, bool habilitada = true) {
        PontoImpressaoConfigDto p = PontoImpressaoConfigStoreFactory::novo()->toDto();
        p.descricao = descricao;
        p.servidor = QStringLiteral("192.168.0.20");
        p.porta = QStringLiteral("9100");
        p.impressaoHabilitada = habilitada;
        return p;
    }
    ProdutoDto produtoNoPonto(const QString &descricao, const PontoImpressaoConfigDto &p) {
        ProdutoDto prod = produto(descricao);
        prod.pontoImpressao = p;
        repo_.save(prod);
        return prod;
    }
    std::vector<RecordedRequest> pedidos(const std::string &method) {
        std::vector<RecordedRequest> r;
        for (auto &req : fake.requests())
            if (req.method == method) r.push_back(req);
        return r;
    }

    FakeHttpServer fake;
    int unlinkStatus = 200;
    std::string linkAnswer = R"({"idVinculacaoAplicativo":"vinc-1"})";
    // Optional so that a test can empty it: the service asks for it through a lambda and so sees a
    // change made after construction.
    std::optional<DadosEmpresaDto> empresa = [] {
        DadosEmpresaDto e;
        e.nome = QStringLiteral("Bar do Zé");
        e.cpfCnpj = QStringLiteral("12345678000199");
        return e;
    }();
    // Must stay declared before service, whose initializer copies this pointer; members are
    // initialized in declaration order.
    std::shared_ptr<PontoImpressaoConfigRepositoryLocal> pontos = std::make_shared<PontoImpressaoConfigRepositoryLocal>();
    PontoImpressaoConfigService service{
        pontos, std::make_shared<PontoImpressaoConfigSincService>(),
        std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), std::make_shared<ProdutoSincService>()),
        VinculacaoKdsContexto{[this] { return empresa; }, [] { return std::optional<qint64>(321); },
                              [] { return QStringLiteral("Zantrel"); }}};
};

TEST_F(PontoImpressaoTest, TriggersKeepNamesUniqueAndPointsInUse) {
    const auto cozinha = service.saveOrUpdate(ponto("Cozinha"));
    const auto deletado = service.saveOrUpdate(ponto("Antigo"));
    service.deleteRecord(deletado);
    const QString dup = PontoImpressaoConfigRepositoryLocal::kNomeDuplicado;
    // The cases run in order on one database, and rows saved by one are there for the next. An
    // empty message means the write must succeed.
    struct Case {
        const char *name;
        std::function<QString()> write;
        QString message;
    } cases[] = {
        {"same name with blanks", [&] { return falha([&] { service.saveOrUpdate(ponto("  Cozinha ")); }); }, dup},
        {"other case is another name", [&] { return falha([&] { service.saveOrUpdate(ponto("COZINHA")); }); }, ""},
        {"own name on update", [&] { return falha([&] { auto c = cozinha; c.porta = "9101"; service.saveOrUpdate(c); }); }, ""},
        {"renamed onto another", [&] {
             // Bar is saved under its own name first, so the refusal comes from the update and not
             // from an insert. " Cozinha" matches "Cozinha" once the blank is removed.
             auto bar = service.saveOrUpdate(ponto("Bar"));
             bar.descricao = " Cozinha";
             return falha([&] { service.saveOrUpdate(bar); });
         }, dup},
        {"deleted name is free", [&] { return falha([&] { service.saveOrUpdate(ponto("Antigo")); }); }, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(c.write(), c.message) << c.name;

    const auto usado = service.saveOrUpdate(ponto("Chapa"));
    const auto prod = produtoNoPonto("X-Burger", usado);
    EXPECT_EQ(falha([&] { service.deleteRecord(usado); }), PontoImpressaoConfigRepositoryLocal::kEmUso);
    // The product is what holds the point. It is read back from the database and deleted, after
    // which the same delete of the point goes through.
    ProdutoDto apagado = *repo_.getById(prod.fields.id);
    repo_.deleteRecord(apagado);
    EXPECT_EQ(falha([&] { service.deleteRecord(usado); }), "");
    EXPECT_TRUE(fake.requests().empty());
}

TEST_F(PontoImpressaoTest, PointsThatPrintAndRowConversion) {
    EXPECT_TRUE(service.getAllPontosImpressaoComImpressaoHabilitada().empty());
    EXPECT_FALSE(service.temPontoImpressaoConfigurado());
    service.saveOrUpdate(ponto("Desligado", false));
    // One point is switched off and the other deleted, so neither counts as able to print.
    service.deleteRecord(service.saveOrUpdate(ponto("Apagado")));
    EXPECT_FALSE(service.temPontoImpressaoConfigurado());
    auto bar = ponto("Bar");
    // These values differ from the defaults of 80 mm and 48 columns, so the comparison below would
    // notice a column that is not saved or read.
    bar.tamanhoBobinaImpressora = EnumTamanhoBobinaImpressora::bobina58MM;
    bar.numeroColunas = 32;
    bar.monitorKdsIdVinculacao = "v";
    bar = service.saveOrUpdate(bar);
    const auto ativos = service.getAllPontosImpressaoComImpressaoHabilitada();
    ASSERT_EQ(ativos.size(), 1u);
    EXPECT_EQ(ativos[0], bar);
    EXPECT_TRUE(service.temPontoImpressaoConfigurado());

    // 76 is written past the service and is read as 80 mm instead of failing. The bar object in
    // memory keeps 58, which is why the conversion below still expects 58.
    db_->execute(QStringLiteral("UPDATE config_ponto_impressao SET tamanho_bobina_impressora = 76"));
    EXPECT_EQ(service.getById(bar.fields.id)->tamanhoBobinaImpressora, EnumTamanhoBobinaImpressora::bobina80MM);

    // Each conversion makes a new id and leaves the creation time unset. Server and port are
    // joined with a colon in ipComunicacao, and portaComunicacao stays empty.
    const ImpressoraConfigDto a = bar.toImpressoraConfig(), b = bar.toImpressoraConfig();
    EXPECT_NE(a.fields.id, b.fields.id);
    EXPECT_FALSE(a.fields.dataHoraCriado);
    EXPECT_EQ(a.ipComunicacao, "192.168.0.20:9100");
    EXPECT_EQ(a.tipoComunicacaoImpressora, EnumPrinterType::network);
    EXPECT_EQ(a.nomeImpressora, "Ponto Impressão");
    EXPECT_EQ(a.impressoraHabilitada, true);
    EXPECT_EQ(a.gavetaDinheiroHabilitado, false);
    EXPECT_EQ(a.configuracao, EnumPrinterMode::desabilitado);
    EXPECT_EQ(a.tamanhoBobinaImpressora, 58);
    EXPECT_EQ(a.numeroColunas, 32);
    EXPECT_FALSE(a.portaComunicacao);

    // The product reads its point back in full.
    const auto prod = produtoNoPonto("Chopp", bar);
    EXPECT_EQ(repo_.getById(prod.fields.id)->pontoImpressao->porta, "9100");
}

TEST_F(PontoImpressaoTest, NewStoreDefaults) {
    auto store = PontoImpressaoConfigStoreFactory::novo();
    EXPECT_TRUE(store->base.id);
    EXPECT_FALSE(store->possuiMonitorKdsVinculado.value());
    const auto dto = store->toDto();
    EXPECT_EQ(dto.numeroColunas, 48);
    EXPECT_EQ(dto.tamanhoBobinaImpressora, EnumTamanhoBobinaImpressora::bobina80MM);
    EXPECT_FALSE(dto.impressaoHabilitada);
    EXPECT_FALSE(dto.monitorKdsIdVinculacao);
    // possuiMonitorKdsVinculado is computed from this id: false while it is unset, true once it
    // has text.
    store->monitorKdsIdVinculacao = QStringLiteral("x");
    EXPECT_TRUE(store->possuiMonitorKdsVinculado.value());
    EXPECT_TRUE(store->toString().endsWith("possuiMonitorKdsVinculado: true"));
}

TEST(PontoImpressaoException, CarriesTheFailureAndThePoint) {
    PontoImpressaoConfigDto p;
    p.descricao = QStringLiteral("Bar");
    // The original exception is kept as well as its text, so a caller can rethrow it with its type
    // intact.
    const PontoImpressaoException e(std::make_exception_ptr(AppException(QStringLiteral("A impressora recusou."))), p);
    EXPECT_EQ(e.message(), "A impressora recusou.");
    EXPECT_EQ(e.ponto().descricao, "Bar");
    EXPECT_THROW(std::rethrow_exception(e.erro()), AppException);
}

TEST_F(PontoImpressaoTest, WithCloudSyncTheLocalRulesRefuseBeforeTheCloud) {
    setCloud(true);
    const auto cozinha = service.saveOrUpdate(ponto("Cozinha"));
    // One save is one POST. The count is checked again after the refused duplicate: still 1 means
    // the local rule ran before anything was sent.
    ASSERT_EQ(pedidos("POST").size(), 1u);
    EXPECT_EQ(Json::parse(pedidos("POST")[0].body)["descricao"], "Cozinha");
    EXPECT_TRUE(service.getById(cozinha.fields.id));

    EXPECT_EQ(falha([&] { service.saveOrUpdate(ponto(" Cozinha")); }), PontoImpressaoConfigRepositoryLocal::kNomeDuplicado);
    EXPECT_EQ(pedidos("POST").size(), 1u);

    setCloud(false);
    produtoNoPonto("Pastel", cozinha);
    setCloud(true);
    EXPECT_EQ(falha([&] { service.deleteRecord(*service.getById(cozinha.fields.id)); }),
              PontoImpressaoConfigRepositoryLocal::kEmUso);
    // A deletion would go out as a PUT, as the Bar point shows below, so no PUT means the refusal
    // came first.
    EXPECT_TRUE(pedidos("PUT").empty());

    const auto livre = service.saveOrUpdate(ponto("Bar"));
    service.deleteRecord(*service.getById(livre.fields.id));
    ASSERT_EQ(pedidos("PUT").size(), 1u);
    EXPECT_FALSE(Json::parse(pedidos("PUT")[0].body)["dataHoraDeletado"].is_null());
    EXPECT_FALSE(service.getById(livre.fields.id));
}

TEST_F(PontoImpressaoTest, KitchenDisplayLink) {
    auto naoSalvo = ponto("Cozinha");
    // Sync is still off here, yet the blank code is what gets reported: the code is checked before
    // the sync setting.
    EXPECT_EQ(falha([&] { service.vincularMonitorKDS(" ", naoSalvo); }), "Código de vinculação não informado.");
    EXPECT_EQ(falha([&] { service.vincularMonitorKDS("abc", naoSalvo); }), "Sincronização com o cloud não está ativada.");
    setCloud(true);
    // From here one cause is removed and the next exposed. None of these refusals may reach the
    // server, as the empty request list below shows.
    empresa.reset();
    EXPECT_EQ(falha([&] { service.vincularMonitorKDS("abc", naoSalvo); }), "Dados da empresa não encontrados.");
    empresa = DadosEmpresaDto{};
    empresa->nome = QStringLiteral("Bar do Zé");
    empresa->cpfCnpj = QStringLiteral("12345678000199");
    auto semNome = naoSalvo;
    semNome.descricao = "  ";
    EXPECT_EQ(falha([&] { service.vincularMonitorKDS("abc", semNome); }), "Nome do ponto de impressão não informado.");
    EXPECT_TRUE(fake.requests().empty());

    // Not stored: answered with the link id, nothing written.
    naoSalvo.monitorKdsHabilitado = true;
    const auto answered = service.vincularMonitorKDS("abc1", naoSalvo);
    EXPECT_EQ(answered.monitorKdsIdVinculacao, "vinc-1");
    EXPECT_FALSE(service.getById(naoSalvo.fields.id));
    const auto posts = pedidos("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/api/v1/vinculacao-aplicativo");
    EXPECT_EQ(posts[0].header("Chave"), std::string(32, 'k'));
    const Json body = Json::parse(posts[0].body);
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Codigo", "Aplicativo", "CpfCnpj", "NomeEmpresa", "IdCliente",
                                              "AplicativoVinculado", "Detalhes"}));
    // The code was given as "abc1" and is sent in capitals.
    EXPECT_EQ(body["Codigo"], "ABC1");
    EXPECT_EQ(body["IdCliente"], 321);
    EXPECT_EQ(body["AplicativoVinculado"], 1);
    EXPECT_EQ(body["Detalhes"], (Json{{"IdPontoImpressao", naoSalvo.fields.id->toStdString()},
                                      {"NomeDispositivo", "Cozinha"},
                                      {"NomeAplicativo", "Zantrel"}}));

    // Stored: only the link fields are stored, through the cloud first.
    auto salvo = service.saveOrUpdate(ponto("Bar"));
    auto editado = salvo;
    editado.monitorKdsHabilitado = true;
    // An unsaved edit that linking must not store: the row has to keep "9100".
    editado.porta = "1";
    const auto linked = service.vincularMonitorKDS("x", editado);
    EXPECT_EQ(linked.monitorKdsIdVinculacao, "vinc-1");
    auto lido = *service.getById(salvo.fields.id);
    EXPECT_EQ(lido.monitorKdsIdVinculacao, "vinc-1");
    EXPECT_TRUE(lido.monitorKdsHabilitado);
    EXPECT_EQ(lido.porta, "9100");
    EXPECT_EQ(pedidos("PUT").size(), 1u);

    // Unlinking: a refused cloud call changes nothing; then the id goes, the flag stays.
    unlinkStatus = 500;
    // lido still holds the id. The 500 must stop the unlink before the local row is changed, so
    // that the two sides still agree.
    EXPECT_FALSE(falha([&] { service.desvincularMonitorKDS(lido); }).isEmpty());
    EXPECT_EQ(service.getById(salvo.fields.id)->monitorKdsIdVinculacao, "vinc-1");
    unlinkStatus = 200;
    const auto unlinked = service.desvincularMonitorKDS(lido);
    ASSERT_TRUE(unlinked);
    EXPECT_FALSE(unlinked->monitorKdsIdVinculacao);
    lido = *service.getById(salvo.fields.id);
    EXPECT_FALSE(lido.monitorKdsIdVinculacao);
    EXPECT_TRUE(lido.monitorKdsHabilitado);
    // back() is used because the list also holds the PUT from linking and the refused unlink. The
    // point is named by its id at the end of the path.
    EXPECT_EQ(pedidos("PUT").back().path, "/api/v1/PontoImpressaoConfig/desvincular-monitor-kds/" + salvo.fields.id->toStdString());
}

TEST_F(PontoImpressaoTest, RoutingOfProductsLocallyInOneTransaction) {
    const auto cozinha = service.saveOrUpdate(ponto("Cozinha"));
    auto a = salvar("Pizza"), b = salvar("Suco");
    a.pontoImpressao = cozinha;
    service.saveOrUpdateProdutosModificados({a, b});
    EXPECT_EQ(service.getProdutosByIdPontoImpressao(*cozinha.fields.id).size(), 1u);
    EXPECT_TRUE(fake.requests().empty());
}

TEST_F(PontoImpressaoTest, RoutingOfProductsWithCloudSyncIsOnePatch) {
    const auto cozinha = service.saveOrUpdate(ponto("Cozinha"));
    auto a = salvar("Pizza"), b = salvar("Suco");
    a.pontoImpressao = cozinha;
    // Turned on only now, so the point and the two products are created locally and leave no
    // requests.
    setCloud(true);
    ConnectivityUtils::setOnlineForTesting(false);
    EXPECT_EQ(falha([&] { service.saveOrUpdateProdutosModificados({a, b}); }), "Sem comunicação com a internet.");
    EXPECT_TRUE(pedidos("PATCH").empty());
    ConnectivityUtils::setOnlineForTesting(true);
    service.saveOrUpdateProdutosModificados({a, b});
    const auto patches = pedidos("PATCH");
    ASSERT_EQ(patches.size(), 1u);
    const Json doc = Json::parse(patches[0].body);
    ASSERT_EQ(doc["JsonPatchDocument"].size(), 2u);
    for (const auto &op : doc["JsonPatchDocument"]) {
        const auto path = op["path"].get<std::string>();
        EXPECT_TRUE(path.ends_with("/IdConfigPontoImpressao")) << path;
        // path starts with the product's index in Ids. std::stoi stops at the slash, so
        // "1/IdConfigPontoImpressao" gives 1 and the id is Ids[1]. The order of the products in
        // the request is not assumed.
        const bool pizza = doc["Ids"][std::stoi(path)] == a.fields.id->toStdString();
        // The product without a point is sent with an explicit null rather than left out, hence
        // two operations for two products.
        EXPECT_EQ(op["value"], pizza ? Json(cozinha.fields.id->toStdString()) : Json(nullptr));
    }
}

}  // namespace
