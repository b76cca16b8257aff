// The product service: local writes while cloud sync is off, and cloud-first
// writes against a local fake of the central cloud base while it is on.
#include "app/modules/produto/exceptions/produto_exceptions.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/shared/api/base_centralizada_api.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/produto/produto_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Adds a local HTTP server to the product database and points the cloud API at it. Tests write
// through service and then look at two sides: the requests the fake recorded, and the rows read
// back through repo_ or plain SQL. Sync starts off; a test that wants the cloud path calls
// setCloud(true).
class ProdutoServiceTest : public ProdutoFixture {
public:
    void SetUp() override {
        ProdutoFixture::SetUp();
        // The cloud answers a product as stored: its own id, times and codes.
        auto answer = [this](const httplib::Request &req, httplib::Response &res) {
            // Read on every request, so a test can change status between two calls.
            if (status != 200) {
                res.status = status;
                res.set_content(R"({"message":"recusado"})", "application/json");
                return;
            }
            Json p = Json::parse(req.body);
            // Only a POST gets a new id and codes; a PUT comes back with those it was sent. Both
            // get the fixed creation time.
            if (req.method == "POST") {
                p["id"] = "id-da-nuvem";
                p["codigo"] = 77;
                p["codigoProdutoBalancaEtiquetadora"] = 5;
            }
            p["dataHoraCriado"] = "2026-12-20T08:00:00.000";
            res.set_content(p.dump(), "application/json");
        };
        fake.Post("/api/v1/produtos", answer);
        fake.Put("/api/v1/produtos", answer);
        // Does not apply the patch operations: it reloads each listed product from the local
        // database and answers it with a fixed NCM, so a test must send that same value. Ids
        // without a local row are left out of the answer, and status has no effect here.
        fake.Patch("/api/v1/produtos", [this](const httplib::Request &req, httplib::Response &res) {
            Json doc = Json::parse(req.body);
            Json list = Json::array();
            for (const auto &id : doc["Ids"]) {
                auto p = repo_.getById(QString::fromStdString(id.get<std::string>()));
                if (!p) continue;
                p->ncm = QStringLiteral("22030000");
                list.push_back(ProdutoContract(*p, QString()).toJson());
            }
            res.set_content(list.dump(), "application/json");
        });
        // The handlers are registered first, so no request can arrive before its path exists.
        fake.start();
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", fake.base() + "api/");
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
        BaseCentralizadaApi::setBearerToken(QStringLiteral("token"));
    }
    void TearDown() override {
        // The server stops before the base class closes the database, because the PATCH handler
        // reads through repo_. The token is set through a static call and would otherwise outlast
        // the test.
        fake.stop();
        BaseCentralizadaApi::setBearerToken(QString());
        ProdutoFixture::TearDown();
    }

    // A copy of the matching requests recorded so far, in order. It does not grow, so it has to be
    // asked for again after further writes.
    std::vector<RecordedRequest> pedidos(const std::string &method) {
        std::vector<RecordedRequest> r;
        for (auto &req : fake.requests())
            if (req.method == method) r.push_back(req);
        return r;
    }

    FakeHttpServer fake;
    // The HTTP status for POST and PUT; any value but 200 answers a refusal and no product.
    int status = 200;
    ProdutoService service{std::make_shared<ProdutoRepositoryLocal>(), std::make_shared<ProdutoSincService>()};
};

TEST_F(ProdutoServiceTest, SyncOffWritesLocallyOnly) {
    ProdutoDto p = service.saveOrUpdate(produto(QStringLiteral("Café")));
    // The first product of a fresh database gets code 1. Keeping the returned record matters:
    // saving it again below updates that row instead of adding another.
    EXPECT_EQ(p.codigoProduto, 1);
    p.precoVenda = 12;
    service.saveOrUpdate(p);
    EXPECT_DOUBLE_EQ(service.getById(p.fields.id)->precoVenda, 12);
    service.deleteRecord(p);
    EXPECT_TRUE(service.getAll().empty());
    EXPECT_TRUE(fake.requests().empty());
}

TEST_F(ProdutoServiceTest, SyncOnPostsFirstAndStoresTheCloudsAnswer) {
    setCloud(true);
    ProdutoDto novo = produto(QStringLiteral("Café"));
    ProdCodBarrasDto codigo;
    codigo.codigoBarra = QStringLiteral("789");
    novo.codigosBarras.push_back(codigo);
    const ProdutoDto salvo = service.saveOrUpdate(novo);

    const auto posts = pedidos("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Json::parse(posts[0].body)["descricao"], "Café");
    // The stored row goes by the id in the answer, so later reads must use the returned record and
    // not novo.
    EXPECT_EQ(salvo.fields.id, QStringLiteral("id-da-nuvem"));
    const auto local = repo_.getById(QStringLiteral("id-da-nuvem"));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->codigoProduto, 77);
    EXPECT_EQ(local->codigoProdutoBalancaEtiquetadora, 5);
    EXPECT_EQ(local->fields.dataHoraCriado, dateTimeFromIso(QStringLiteral("2026-12-20T08:00:00.000")));
    ASSERT_EQ(local->codigosBarras.size(), 1u);

    // Changing it is a PUT; deleting it too, with its children marked.
    ProdutoDto editado = *local;
    // The copy comes from the stored row and so carries the cloud's id, which makes this save a
    // change and not a creation.
    editado.precoVenda = 15;
    service.saveOrUpdate(editado);
    EXPECT_EQ(pedidos("PUT").size(), 1u);
    EXPECT_DOUBLE_EQ(repo_.getById(editado.fields.id)->precoVenda, 15);
    // Read again so that the deletion sends the record as it now stands, with its barcodes.
    service.deleteRecord(*repo_.getById(editado.fields.id));
    const auto puts = pedidos("PUT");
    // One PUT from the edit and one from the deletion; the second is examined below.
    ASSERT_EQ(puts.size(), 2u);
    const Json apagado = Json::parse(puts[1].body);
    EXPECT_FALSE(apagado["dataHoraDeletado"].is_null());
    // Parent and child must carry the very same time, not two taken one after the other.
    EXPECT_EQ(apagado["codigosBarras"][0]["dataHoraDeletado"], apagado["dataHoraDeletado"]);
    EXPECT_TRUE(repo_.getAll().empty());
}

TEST_F(ProdutoServiceTest, CloudRefusalsLeaveTheLocalDatabaseUnchanged) {
    setCloud(true);
    status = 415;
    // A 415 answer becomes its own exception type, while the 500 below is only required to raise
    // some AppException.
    EXPECT_THROW(service.saveOrUpdate(produto(QStringLiteral("Própria"))), CSOSNInvalidoException);
    // Counts table rows directly, so even a row marked as deleted would show up.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM produto").toInt(), 0);
    status = 500;
    EXPECT_THROW(service.saveOrUpdate(produto(QStringLiteral("Outro"))), AppException);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM produto").toInt(), 0);
}

TEST_F(ProdutoServiceTest, OfflineWithSyncOnNothingIsSentNorWritten) {
    // Saved through the repository while sync is off, so a local row exists without any request
    // having been sent.
    ProdutoDto guardado = salvar(QStringLiteral("Guardado"));
    setCloud(true);
    ConnectivityUtils::setOnlineForTesting(false);
    const QString semConexao = QStringLiteral(
        "Sem conexão com a internet.\nDevido a sincronização com a nuvem estar ativa, esta operação não pode ser "
        "realizada no momento.");
    EXPECT_EQ(falha([&] { service.saveOrUpdate(produto(QStringLiteral("Café"))); }), semConexao);
    guardado.precoVenda = 99;
    EXPECT_EQ(falha([&] { service.saveOrUpdate(guardado); }), semConexao);
    EXPECT_EQ(falha([&] { service.deleteRecord(guardado); }), semConexao);
    EXPECT_EQ(falha([&] { service.removerTodosIdIFood(); }), semConexao);
    guardado.ncm = QStringLiteral("22030000");
    // The NCM update fails with a shorter message of its own, so it can't share semConexao.
    EXPECT_EQ(falha([&] { service.updateNcm({guardado}); }), QStringLiteral("Sem comunicação com a internet."));
    EXPECT_TRUE(fake.requests().empty());
    // The one row is the product saved at the start; the refused Café left none.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM produto").toInt(), 1);
    const auto local = repo_.getById(guardado.fields.id);
    ASSERT_TRUE(local);
    // 10 is the price every fixture product starts with; the 99 set above stayed in memory only.
    EXPECT_DOUBLE_EQ(local->precoVenda, 10);
    EXPECT_FALSE(local->ncm);
}

// Complements and stock adjustments travel with their product: their services
// keep writing here while sync is on, even offline.
TEST_F(ProdutoServiceTest, LocalSubRecordServicesWriteWithSyncOn) {
    ProdutoDto p = salvar(QStringLiteral("Pizza"));
    setCloud(true);
    ConnectivityUtils::setOnlineForTesting(false);
    ProdAjusteEstoqueService ajustes(std::make_shared<ProdAjusteEstoqueRepositoryLocal>());
    ajustes.saveOrUpdate(ajuste(p, 4));
    // estoque reads the product's own row, so saving the adjustment must also have moved the stock
    // from 0 to 4.
    EXPECT_DOUBLE_EQ(estoque(p), 4);
    ProdComplementoService complementos(std::make_shared<ProdComplementoRepositoryLocal>());
    ProdComplementoDto c;
    c.nome = QStringLiteral("Molhos");
    c.idProdSubgrupo = subgrupo_.toString();
    ProdComplementoItemDto alho;
    alho.descricao = QStringLiteral("Alho");
    c.itens.push_back(alho);
    const auto salvo = complementos.saveOrUpdate(c);
    EXPECT_EQ(complementos.getByIdSubgrupo(subgrupo_.toString()).size(), 1u);
    complementos.deleteRecord(salvo);
    EXPECT_TRUE(complementos.getByIdSubgrupo(subgrupo_.toString()).empty());
    EXPECT_TRUE(fake.requests().empty());

    // The flavour rows write cloud-first: without their sync service they refuse.
    ProdComposicaoItemService sabores(std::make_shared<ProdComposicaoItemRepositoryLocal>());
    // Back online, so the refusal below can come only from the missing sync service and not from
    // the connection.
    ConnectivityUtils::setOnlineForTesting(true);
    ProdComposicaoItemDto sabor;
    sabor.idProdutoComposto = p.fields.id;
    sabor.produtoItem = std::make_shared<ProdutoDto>(p);
    EXPECT_EQ(falha([&] { sabores.saveOrUpdate(sabor); }), GravacaoNuvemIndisponivelException().message());
}

TEST_F(ProdutoServiceTest, NcmOfSeveralProductsIsOnePatchWithSyncOn) {
    std::vector<ProdutoDto> produtos;
    // Saved with sync off, so these products cause no requests and the PATCH is counted alone.
    for (const char *d : {"C", "A", "B"}) produtos.push_back(salvar(QString::fromUtf8(d)));
    setCloud(true);
    for (auto &p : produtos) p.ncm = QStringLiteral("22030000");
    service.updateNcm(produtos);

    const auto patches = pedidos("PATCH");
    ASSERT_EQ(patches.size(), 1u);
    const Json doc = Json::parse(patches[0].body);
    QStringList ids;
    for (const auto &p : produtos) ids << *p.fields.id;
    // The request lists its ids in sorted order, whatever order the products were passed in.
    ids.sort();
    ASSERT_EQ(doc["Ids"].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QString::fromStdString(doc["Ids"][i].get<std::string>()), ids[i]);
        // The path starts with the position in Ids: 0/Ncm changes the product at Ids[0].
        // Reordering one list without the other would put an NCM on the wrong product.
        EXPECT_EQ(doc["JsonPatchDocument"][i]["path"], std::to_string(i) + "/Ncm");
        EXPECT_EQ(doc["JsonPatchDocument"][i]["op"], "replace");
    }
    // The new value must also reach the local rows, not just the request.
    for (const auto &p : produtos) EXPECT_EQ(repo_.getById(p.fields.id)->ncm, QStringLiteral("22030000"));
}

TEST_F(ProdutoServiceTest, NcmChangesLocallyAllOrNothing) {
    ProdutoDto a = salvar(QStringLiteral("A"));
    ProdutoDto nunca = produto(QStringLiteral("Nunca salvo"));
    a.ncm = QStringLiteral("11111111");
    // The second product has no row, so its update fails. The first one is valid and must still
    // keep its empty NCM; saved alone below, it goes through.
    EXPECT_THROW(service.updateNcm({a, nunca}), AppException);
    EXPECT_FALSE(repo_.getById(a.fields.id)->ncm);
    service.updateNcm({a});
    EXPECT_EQ(repo_.getById(a.fields.id)->ncm, QStringLiteral("11111111"));
    EXPECT_TRUE(fake.requests().empty());
}

TEST_F(ProdutoServiceTest, QueriesOfTheCounterAndIFood) {
    ProdutoDto semEstoque = salvar(QStringLiteral("Sem estoque"));
    ProdutoDto comEstoque = salvar(QStringLiteral("Com estoque"));
    auto a = ajuste(comEstoque, 3);
    ajustes_.save(a);
    ProdutoDto pizza = produto(QStringLiteral("Pizza"));
    pizza.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
    pizza.multissabor = ProdMultissaborDto{};
    pizza.vendidoNoIFood = true;
    repo_.save(pizza);

    QStringList comEstoqueNomes;
    for (const auto &p : service.getApenasProdutosComEstoque()) comEstoqueNomes << p.descricao;
    // Pizza is listed although it had no stock adjustment: a multi-flavour product passes the
    // stock filter. "Sem estoque", a normal product without stock, does not.
    EXPECT_EQ(comEstoqueNomes, (QStringList{"Com estoque", "Pizza"}));
    EXPECT_EQ(service.getProdutosTipoNormal().size(), 2u);
    EXPECT_EQ(service.getMultissaboresIFood().size(), 1u);
    // An empty list of ids matches nothing, whereas leaving the argument out means no filter by
    // id.
    EXPECT_TRUE(service.getMultissaboresIFood(QStringList{}).empty());
    EXPECT_EQ(service.getByListIds({*semEstoque.fields.id, *pizza.fields.id}).size(), 2u);
    EXPECT_TRUE(service.getByListIds({}).empty());
    ASSERT_TRUE(service.getById(pizza.fields.id)->multissabor);
}

}  // namespace

namespace {

// Subgroup "Pizzas" keeps its ids while one multi-flavour product is sold on
// iFood; "Esfihas" lost its only one and releases all seven ids.
TEST_F(ProdutoServiceTest, UnusedPizzaIdsAreReleased) {
    ProdGrupoRepositoryLocal grupos;
    ProdGrupoDto g;
    g.descricao = QStringLiteral("Delivery");
    // The order counts: the calls below pick the subgroup by index, 0 for Pizzas and 1 for
    // Esfihas.
    for (const char *d : {"Pizzas", "Esfihas"}) {
        ProdSubgrupoDto s;
        s.descricao = QString::fromUtf8(d);
        s.idProdSubgrupoIFood = QStringLiteral("cat-") + s.descricao.value();
        s.idItemPizzaIFood = QStringLiteral("item-") + s.descricao.value();
        g.prodSubgrupos.push_back(s);
    }
    grupos.save(g);
    // Reads the group and subgroup ids from g by reference, so it is called only once the group is
    // saved.
    auto multissabor = [&](const char *nome, int sub, bool ifood) {
        ProdutoDto p = produto(QString::fromUtf8(nome));
        p.prodGrupo.fields.id = g.fields.id;
        p.prodSubgrupo.fields.id = g.prodSubgrupos[size_t(sub)].fields.id;
        p.tipoProdutoComposicao = EnumTipoProdutoComposicao::multissabor;
        p.multissabor = ProdMultissaborDto{};
        p.vendidoNoIFood = ifood;
        p.idProdutoIFood = QStringLiteral("prod-") + QString::fromUtf8(nome);
        repo_.save(p);
        return p;
    };
    ProdutoDto vendida = multissabor("Pizza grande", 0, true);
    // This subgroup's only multi-flavour product is not sold on iFood, yet it still holds an iFood
    // id that has to be cleared.
    ProdutoDto parada = multissabor("Esfiha", 1, false);

    service.limparIdsPizzaInutilizados();
    const auto lido = *grupos.getById(g.fields.id);
    for (const auto &s : lido.prodSubgrupos) {
        if (s.descricao == QStringLiteral("Pizzas")) {
            EXPECT_EQ(s.idProdSubgrupoIFood, QStringLiteral("cat-Pizzas"));
            EXPECT_EQ(s.idItemPizzaIFood, QStringLiteral("item-Pizzas"));
        } else {
            EXPECT_FALSE(s.idProdSubgrupoIFood);
            EXPECT_FALSE(s.idItemPizzaIFood);
        }
    }
    // The product's own id follows the same rule as its subgroup's ids: kept while sold, cleared
    // otherwise.
    EXPECT_EQ(repo_.getById(vendida.fields.id)->idProdutoIFood, QStringLiteral("prod-Pizza grande"));
    EXPECT_FALSE(repo_.getById(parada.fields.id)->idProdutoIFood);
    EXPECT_TRUE(fake.requests().empty());
}

}  // namespace

// Integer fields of a cloud record: values no integer can hold, or written
// with a fraction, refuse the record (converting them was undefined behaviour).
TEST(ProdutoContractTest, IntegerFieldsOutOfRangeRefuseTheRecord) {
    // Starts from a small record that can be read and replaces or adds one field, so a refusal can
    // only come from the value under test.
    const auto read = [](const char *key, Json value) {
        Json j = Json{{"id", "p1"}, {"descricao", "Suco"}, {"producaoPropria", false}, {"produtoFinanceiro", false},
                      {"tipoProdutoComposicao", 1}};
        j[key] = std::move(value);
        ProdutoContract c;
        c.fromJson(j);
        return *c.dto;
    };
    // This is 2^53 + 1, which a double can't hold: a detour through floating point would return
    // 9007199254740992.
    EXPECT_EQ(read("codigo", 9007199254740993LL).codigoProduto, 9007199254740993LL);
    EXPECT_EQ(read("codigoProdutoBalancaEtiquetadora", -7).codigoProdutoBalancaEtiquetadora, -7);
    // A value written as a floating number is refused even when whole, as 3.0 is.
    // 9223372036854775808 is 2^63, one above the largest signed 64-bit integer, and the unsigned
    // entry is 2^64 - 1. 4294967296 is 2^32: it would fit codigo but not the narrower scale code.
    const std::pair<const char *, Json> refused[] = {
        {"codigo", 3.0},
        {"codigo", 1e300},
        {"codigo", -1e300},
        {"codigo", 2.5},
        {"codigo", 9223372036854775808.0},
        {"codigo", std::uint64_t(18446744073709551615ULL)},
        {"codigoProdutoBalancaEtiquetadora", 4294967296LL},
        {"origemMercadoria", 1e300},
        {"tipoProdutoComposicao", -1e19},
    };
    for (const auto &[key, value] : refused) {
        // ADD_FAILURE is reached only when read returns normally, and it does not stop the loop,
        // so one run reports every value wrongly accepted.
        try {
            read(key, value);
            ADD_FAILURE() << key << " = " << value.dump() << " was accepted";
        } catch (const contrato::ConversaoException &e) {
            // The message has to name the field, so that a refused record can be traced to its
            // cause.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(key))) << e.what();
        }
    }
}
