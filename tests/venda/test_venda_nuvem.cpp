// The cloud writes of table, tab and delivery sales against a local fake of
// the central cloud base. The sale's own wire form belongs to the sync
// contract of sales, not installed yet: the cloud side here is a small HTTP
// client of the sync interface that sends the fields these cases read, over
// the program's client of the cloud base (its errors, its token).
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/repositories/venda_item_transferencia_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_transferencia_service.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/api/remote_context.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/venda/venda_fakes.h"

#include <map>

namespace {

using Json = nlohmann::ordered_json;

// A value that is absent is sent as null and its key stays in the body, so a case can tell "not
// set" from "not sent".
Json texto(const std::optional<QString> &t) { return t ? Json(t->toStdString()) : Json(nullptr); }
Json quando(const std::optional<QDateTime> &d) { return d ? Json(dateTimeToIso(*d).toStdString()) : Json(nullptr); }

// The fields of a sale these cases check on the wire.
Json corpo(const VendaDto &v) {
    // Deleted lines stay in the array with their deletion time, and the order is that of the sale,
    // which the cases rely on when they index the lines.
    Json itens = Json::array();
    for (const auto &i : v.itens)
        itens.push_back({{"id", texto(i.base.id)}, {"qtd", i.qtd}, {"dataHoraDeletado", quando(i.base.dataHoraDeletado)}});
    return {{"id", texto(v.base.id)},
            {"codigoVenda", v.codigoVenda ? Json(*v.codigoVenda) : Json(nullptr)},
            {"versao", v.versao},
            {"tipoVenda", v.tipoVenda ? Json(enumValor(*v.tipoVenda)) : Json(nullptr)},
            {"dataHoraDeletado", quando(v.base.dataHoraDeletado)},
            {"idDispositivo", texto(BaseDtoFields::currentDeviceId())},
            {"vendaItens", itens}};
}

// The sale sent, with what the cloud answered of it.
VendaDto lida(VendaDto enviada, const Json &resposta) {
    // Just the version and the observation are taken from the answer; everything else stays as it
    // was sent. A null observation is no text and so does not wipe the one the sale has.
    if (resposta.contains("versao")) enviada.versao = resposta["versao"].get<int>();
    if (resposta.contains("observacao") && resposta["observacao"].is_string())
        enviada.observacao = QString::fromStdString(resposta["observacao"].get<std::string>());
    return enviada;
}

// Each write turns the sale into JSON with corpo(), sends it through the program's client and, for
// the calls that give a sale back, merges the answer with lida(). Errors are not caught here, so a
// refusal goes on to the service that called.
class NuvemHttp : public IVendaSincService {
public:
    VendaDto post(const VendaDto &v) override { return lida(v, BaseCentralizadaApi::post(QStringLiteral("vendas"), corpo(v))); }
    VendaDto put(const VendaDto &v) override { return lida(v, BaseCentralizadaApi::put(QStringLiteral("vendas"), corpo(v))); }
    std::vector<VendaDto> updatePatch(const JsonPatchDocument &d) override {
        std::vector<VendaDto> out;
        for (const Json &r : BaseCentralizadaApi::patch(QStringLiteral("vendas"), d)) {
            // The patch call is given a document and not a sale, so there is nothing to merge the
            // answer into. The sale made here carries just the id, the version and the delivery
            // status with its time; it must not be taken for a complete one.
            VendaDto v(BaseDtoFields{}, {}, 1);
            v.base.id = QString::fromStdString(r.value("id", std::string()));
            v.versao = r.value("versao", 1);
            // What the local status write takes of the answer.
            v.delivery = VendaDelivery{};
            // On a constant object the JSON library's [] requires the key to exist. The answer
            // therefore has to hold both delivery fields, with null for one that has no value.
            if (r["deliveryStatus"].is_number_integer())
                v.delivery->status = enumGetByValue<EnumDeliveryPedidoStatus>(r["deliveryStatus"].get<int>());
            if (r["deliveryStatusDataHora"].is_string())
                v.delivery->statusDataHora = dateTimeFromIso(QString::fromStdString(r["deliveryStatusDataHora"].get<std::string>()));
            out.push_back(v);
        }
        return out;
    }
    void postFinalizarAtendimentos(const FinalizarAtendimentos &f) override {
        // The sales that are closed go along whole, each with its own deletion time, in the same
        // request as the sale that takes their place. The answer is dropped, so nothing the cloud
        // says here changes the stored sale.
        Json apagar = Json::array();
        for (const auto &v : f.vendasADeletar) apagar.push_back(corpo(v));
        BaseCentralizadaApi::post(QStringLiteral("finalizarAtendimentos"),
                                  Json{{"venda", corpo(f.venda)}, {"vendasADeletar", apagar}, {"idDispositivo", f.idDispositivo.toStdString()}});
    }
    // This cloud has no sale to offer and changes none before a save, so what the cases find
    // stored comes from the sale they made and from the answers to the writes.
    std::optional<VendaDto> getById(const QString &) override { return std::nullopt; }
    VendaDto antesDeSalvar(VendaDto v) override { return v; }
    // The numbering check after a repair: how often a sale was about to take a number.
    void antesDeNumerar() override { ++numeracoes; }
    int numeracoes = 0;
    // Both sales travel in one request, so the cloud accepts or refuses the move as a whole. The
    // result keeps the order of the arguments, source first; an answer that lacks either sale
    // gives no result.
    std::optional<std::pair<VendaDto, VendaDto>> postVendaTransferencia(const VendaDto &o, const VendaDto &d,
                                                                      const QString &idDispositivo) override {
        const Json r = BaseCentralizadaApi::post(
            QStringLiteral("vendaTransferencia"),
            Json{{"vendaOrigem", corpo(o)}, {"vendaDestino", corpo(d)}, {"idDispositivo", idDispositivo.toStdString()}});
        if (!r.contains("vendaOrigem") || !r.contains("vendaDestino")) return std::nullopt;
        return std::pair{lida(o, r["vendaOrigem"]), lida(d, r["vendaDestino"])};
    }
};

// Joins the program's own repository and service to a fake server on this machine: the service
// calls nuvem_, which goes through the real client to fake_. A test steers the cloud with status_
// and the connection switch, then reads the recorded requests and the local tables.
class Nuvem : public VendaBanco {
public:
    void SetUp() override {
        VendaBanco::SetUp();
        cloud_ = true;
        ConnectivityUtils::setOnlineForTesting(true);
        // Answers the sale sent with the cloud's observation, or the status set.
        auto eco = [this](const httplib::Request &req, httplib::Response &res) {
            // The status is read at each request, so a test changes the answer by setting status_
            // between calls, without registering the routes again.
            if (status_ != 200) {
                res.status = status_;
                res.set_content(R"({"message":"recusado pela nuvem"})", "application/json");
                return;
            }
            Json corpo = Json::parse(req.body);
            // The observation is added to the answer alone and is not in what the cases send, so
            // finding it in the table proves that the answer was stored. A plain sale has its id
            // at the top; a move has two sales inside. The closing of services matches neither and
            // is returned unchanged.
            if (corpo.contains("id")) corpo["observacao"] = "da nuvem";
            for (const char *parte : {"vendaOrigem", "vendaDestino"})
                if (corpo.contains(parte)) corpo[parte]["observacao"] = "da nuvem";
            // The sale is wrapped in "data", while lida() looks for the version at the top level:
            // the client takes the wrapping off in between.
            res.set_content(Json{{"data", corpo}}.dump(), "application/json");
        };
        fake_.Post("/api/v1/vendas", eco);
        fake_.Put("/api/v1/vendas", eco);
        fake_.Post("/api/v1/finalizarAtendimentos", eco);
        fake_.Post("/api/v1/vendaTransferencia", eco);
        fake_.Patch("/api/v1/vendas", [this](const httplib::Request &req, httplib::Response &res) {
            if (status_ != 200) {
                res.status = status_;
                return;
            }
            const Json d = Json::parse(req.body);
            const Json &ops = d["JsonPatchDocument"];
            // Reads the operations by position: version, status, time. A patch that sent them in
            // another order would put the wrong values in this answer. It answers for one sale,
            // the first id, and with a bare list instead of the "data" wrapping.
            res.set_content(Json::array({{{"id", d["Ids"][0]},
                                          {"versao", ops[0]["value"]},
                                          {"deliveryStatus", ops[1]["value"]},
                                          {"deliveryStatusDataHora", ops[2]["value"]}}})
                                .dump(),
                            "application/json");
        });
        fake_.start();
        // The setting stops at "api/"; the client adds "v1/" and the resource, which is how the
        // requests meet the routes registered above.
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", fake_.base() + "api/");
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
        auto &c = RemoteContext::instance();
        c.dadosEmpresa = [] { return DadosEmpresaRemoto{"Bar do Zé", "12345678000195", 4321, ""}; };
        c.idDispositivo = [] { return dispositivo(); };
        BaseCentralizadaApi::setBearerToken(QStringLiteral("token-do-teste"));
    }
    void TearDown() override {
        // The context, the token and the connection switch belong to the whole process and not to
        // the fixture, so what stayed set would carry over into the next test.
        fake_.stop();
        RemoteContext::instance() = RemoteContext();
        BaseCentralizadaApi::setBearerToken(QString());
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        VendaBanco::TearDown();
    }
    // Counts live sales; one that is marked as deleted keeps its row but is not counted.
    int vendas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_deletado IS NULL")).toInt(); }
    // Returns a copy, in order of arrival, of what was recorded up to now. A test has to ask again
    // after each further call.
    std::vector<RecordedRequest> pedidos(const std::string &metodo, const std::string &caminho) {
        std::vector<RecordedRequest> r;
        for (const auto &p : fake_.requests())
            if (p.method == metodo && p.path == caminho) r.push_back(p);
        return r;
    }
    static Json json(const RecordedRequest &r) { return Json::parse(r.body); }

    int status_ = 200;
    FakeHttpServer fake_;
    std::shared_ptr<VendaRepositoryLocal> repoPrograma_ = VendaRepositoryLocal::criar();
    std::shared_ptr<NuvemHttp> nuvem_ = std::make_shared<NuvemHttp>();
    // Built from the repository and the cloud client declared above, which therefore have to come
    // first. Both are shared with it, so a test that reads nuvem_ or repoPrograma_ sees the very
    // objects the service works on.
    std::shared_ptr<VendaService> service_ = std::make_shared<VendaService>(VendaService::Dependencias(
        repoPrograma_,
        std::make_shared<ContaPagarReceberService>(std::make_shared<ContaPagarReceberRepositoryLocal>(),
                                                   [](const QStringList &) { return std::vector<VendaDto>{}; }),
        nullptr, nuvem_, std::make_shared<VendaItemTransferenciaRepositoryLocal>()));
};

TEST_F(Nuvem, PostPutAndDeletionCarryTheSaleAndStoreTheAnswer) {
    VendaDto m = mesa({item(QStringLiteral("p1"), 1), item(QStringLiteral("p2"), 2)});
    m = service_->saveOrUpdate(m);
    auto posts = pedidos("POST", "/api/v1/vendas");
    ASSERT_EQ(posts.size(), 1u);
    Json b = json(posts[0]);
    EXPECT_EQ(b["codigoVenda"], 1);  // numbered before the cloud sees it
    // The version rises by one with each write and before the request is made: 2 in this POST, 3
    // in the PUT that follows, and 3 in the row afterwards.
    EXPECT_EQ(b["versao"], 2);
    EXPECT_EQ(b["tipoVenda"], enumValor(EnumTipoVenda::atendimento));
    EXPECT_EQ(b["vendaItens"].size(), 2u);
    EXPECT_EQ(b["idDispositivo"], dispositivo().toStdString());
    EXPECT_EQ(posts[0].header("Authorization"), "Bearer token-do-teste");
    EXPECT_EQ(scalar(QStringLiteral("SELECT observacao FROM venda")).toString(), QStringLiteral("da nuvem"));

    m.itens[1].qtd = 3;
    // The sale returned by the first save is the one changed here. It carries the id and version
    // that make this second save a PUT of the same sale.
    m = service_->saveOrUpdate(m);
    auto puts = pedidos("PUT", "/api/v1/vendas");
    ASSERT_EQ(puts.size(), 1u);
    b = json(puts[0]);
    EXPECT_EQ(b["id"], m.base.id->toStdString());
    EXPECT_EQ(b["versao"], 3);
    // The index counts on the lines keeping their order from the sale to the wire: 1 is the p2
    // line just changed.
    EXPECT_EQ(b["vendaItens"][1]["qtd"], 3.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT versao FROM venda")).toInt(), 3);

    // The deletion is a PUT whose sale and lines share one deletion time.
    service_->deleteVenda(m);
    puts = pedidos("PUT", "/api/v1/vendas");
    ASSERT_EQ(puts.size(), 2u);
    b = json(puts[1]);
    ASSERT_TRUE(b["dataHoraDeletado"].is_string());
    for (const auto &i : b["vendaItens"]) EXPECT_EQ(i["dataHoraDeletado"], b["dataHoraDeletado"]);
    EXPECT_EQ(vendas(), 0);
    // Still the single POST of the first save: neither the change nor the deletion created the
    // sale again in the cloud.
    EXPECT_EQ(pedidos("POST", "/api/v1/vendas").size(), 1u);
}

// For sales the cloud comes first: when it refuses or cannot be reached, the local tables must
// stay exactly as they were. Each round tries a new sale, a change and a deletion, and all three
// have to fail.
TEST_F(Nuvem, RefusalsAndOfflineStoreNothing) {
    // Saved while the cloud still accepts, so the table starts with one sale whose observation and
    // version are known.
    const VendaDto guardada = service_->saveOrUpdate(mesa({item(QStringLiteral("p1"), 1)}));
    struct Caso {
        const char *nome;
        int status;
        bool online;
        size_t pedidos;  // requests that reach the cloud
    } casos[] = {{"400", 400, true, 1}, {"422", 422, true, 1}, {"500", 500, true, 1}, {"503", 503, true, 1}, {"sem internet", 200, false, 0}};
    for (const auto &c : casos) {
        status_ = c.status;
        ConnectivityUtils::setOnlineForTesting(c.online);
        // The record of requests grows over all the rounds, so each round counts from where it
        // began.
        const size_t antes = fake_.requests().size();
        // A new sale, a change of the stored one, its deletion.
        EXPECT_FALSE(falha([&] { service_->saveOrUpdate(mesa({item(QStringLiteral("p2"), 1)})); }).isEmpty()) << c.nome;
        // Each attempt works on its own copy, so one round cannot alter the sale that the next one
        // starts from.
        VendaDto alterada = guardada;
        alterada.observacao = QStringLiteral("alterada");
        EXPECT_FALSE(falha([&] { service_->saveOrUpdate(alterada); }).isEmpty()) << c.nome;
        VendaDto apagar = guardada;
        EXPECT_ANY_THROW(service_->deleteVenda(apagar)) << c.nome;
        // Three attempts make three requests when online, since each is refused by the cloud
        // itself, and none when offline, where the call has to fail before it is sent.
        EXPECT_EQ(fake_.requests().size() - antes, 3 * c.pedidos) << c.nome;
        EXPECT_EQ(vendas(), 1) << c.nome;
        // This count includes deleted rows, which vendas() leaves out. The two together show that
        // the refused new sale left no row at all and that the stored one was not marked.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM venda")).toInt(), 1) << c.nome;
        // The text that came with the first answer must still be there, and not the "alterada" of
        // the refused change.
        EXPECT_EQ(scalar(QStringLiteral("SELECT observacao FROM venda")).toString(), QStringLiteral("da nuvem")) << c.nome;
        EXPECT_EQ(scalar(QStringLiteral("SELECT versao FROM venda")).toInt(), guardada.versao) << c.nome;
    }
    // p2 is in none but the refused new sales, one unit in each of the five rounds. Its stock must
    // still be whole.
    EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p2")), 10);
}

TEST_F(Nuvem, DeliveryStatusGoesAsAJsonPatch) {
    // The order is prepared with the cloud switched off. Otherwise its save would be recorded, and
    // the check below that nothing was sent could not hold.
    cloud_ = false;
    VendaDto d = balcao({item(QStringLiteral("p1"), 1)});
    d.tipoVenda = EnumTipoVenda::delivery;
    // Clearing the finishing time, the payments and the amount paid leaves the sale open, which is
    // the state that the first refusal below depends on.
    d.dataHoraFinalizada.reset();
    d.pagamento.formasPagamento.clear();
    d.valorPago = 0;
    d.cliente = clienteVenda(std::nullopt, QStringLiteral("Ana"));
    d.delivery = VendaDelivery{};
    d.delivery->tipoEntrega = EnumDeliveryTipoEntrega::retiradaNoLocal;
    d.delivery->pagamento = VendaDeliveryPagamento{EnumDeliveryMomentoCobranca::cobrancaAntecipada, std::nullopt, 0, {}};
    d.delivery->status = EnumDeliveryPedidoStatus::emPreparo;
    d = service_->saveOrUpdate(d);
    cloud_ = true;

    // Finalised order of an open sale: refused before anything is sent.
    d.delivery->status = EnumDeliveryPedidoStatus::finalizado;
    EXPECT_EQ(falha([&] { service_->updateStatusPedidoDelivery(d); }),
              QStringLiteral("É necessário finalizar a venda antes de finalizar o pedido delivery."));
    EXPECT_TRUE(fake_.requests().empty());

    d.delivery->status = EnumDeliveryPedidoStatus::prontoParaRetirar;
    // The time is set by hand so that the patch can be compared with an exact text.
    d.delivery->statusDataHora = QDateTime(QDate(2026, 3, 5), QTime(14, 30));
    const VendaDto r = service_->updateStatusPedidoDelivery(d);
    auto patches = pedidos("PATCH", "/api/v1/vendas");
    ASSERT_EQ(patches.size(), 1u);
    const std::string id = d.base.id->toStdString();
    // There is one id for each operation: the number that starts each path is the place of its
    // sale in "Ids". Three changes to one sale therefore repeat its id three times, with paths 0,
    // 1 and 2.
    const Json esperado = {{"Ids", {id, id, id}},
                           {"JsonPatchDocument",
                            {{{"op", "replace"}, {"path", "0/Versao"}, {"value", d.versao + 1}},
                             {{"op", "replace"}, {"path", "1/DeliveryStatus"}, {"value", enumValor(*d.delivery->status)}},
                             {{"op", "replace"},
                              {"path", "2/DeliveryStatusDataHora"},
                              {"value", dateTimeToIso(*d.delivery->statusDataHora).toStdString()}}}}};
    EXPECT_EQ(json(patches[0]), esperado);
    EXPECT_EQ(r.versao, d.versao + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_status FROM venda")).toInt(), enumValor(*d.delivery->status));

    // A refused patch leaves the row as it was; offline sends nothing.
    for (int caso : {500, 0}) {
        // 0 stands for offline. The status goes back to 200 then, so the missing connection is the
        // one thing that can make the call fail.
        status_ = caso ? caso : 200;
        ConnectivityUtils::setOnlineForTesting(caso != 0);
        // Read again in each round, so it has the stored version, and it is given a status other
        // than the stored one; a write that got through would be seen.
        VendaDto outra = *repoPrograma_->getById(d.base.id);
        outra.delivery->status = EnumDeliveryPedidoStatus::emPreparo;
        EXPECT_FALSE(falha([&] { service_->updateStatusPedidoDelivery(outra); }).isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT delivery_status FROM venda")).toInt(),
                  enumValor(EnumDeliveryPedidoStatus::prontoParaRetirar));
        EXPECT_EQ(scalar(QStringLiteral("SELECT versao FROM venda")).toInt(), r.versao);
    }
    // The accepted patch and the one answered with 500. The refusal at the start and the offline
    // try sent none.
    EXPECT_EQ(pedidos("PATCH", "/api/v1/vendas").size(), 2u);
}

// Two open table sales are replaced by one. The request has to carry both sides, and the local
// tables may change only once the cloud has accepted it.
TEST_F(Nuvem, ClosingServicesIntoOneSale) {
    VendaDto a = service_->saveOrUpdate(mesa({item(QStringLiteral("p1"), 1)}));
    VendaDto b = service_->saveOrUpdate(mesa({item(QStringLiteral("p2"), 1)}));
    VendaDto unica = mesa({item(QStringLiteral("p1"), 1), item(QStringLiteral("p2"), 1)});
    unica.finalizacaoAtendimentos = true;

    status_ = 500;
    EXPECT_FALSE(falha([&] { service_->saveOrUpdate(unica, {a, b}); }).isEmpty());
    // After the refusal both table sales are still live and the new one is not stored; a half-done
    // closing would give another count.
    EXPECT_EQ(vendas(), 2);

    status_ = 200;
    unica = service_->saveOrUpdate(unica, {a, b});
    auto posts = pedidos("POST", "/api/v1/finalizarAtendimentos");
    // The refused attempt was recorded too, so the one that went through is the second.
    ASSERT_EQ(posts.size(), 2u);
    const Json corpoEnviado = json(posts[1]);
    EXPECT_EQ(corpoEnviado["idDispositivo"], dispositivo().toStdString());
    EXPECT_EQ(corpoEnviado["venda"]["vendaItens"].size(), 2u);
    ASSERT_EQ(corpoEnviado["vendasADeletar"].size(), 2u);
    // The old sales are marked as deleted before they are sent, so the cloud receives the deletion
    // time with them.
    for (const auto &v : corpoEnviado["vendasADeletar"]) EXPECT_TRUE(v["dataHoraDeletado"].is_string());
    EXPECT_EQ(corpoEnviado["vendasADeletar"][0]["id"], a.base.id->toStdString());
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(repoPrograma_->getById(unica.base.id)->itens.size(), 2u);
}

// Moves one of three units to a table that has no sale yet. The source shrinks and a new sale
// appears, and both have to reach the cloud in one request and be stored together.
TEST_F(Nuvem, MovingItemsPostsBothSales) {
    VendaDto origem = mesa({item(QStringLiteral("p1"), 3), item(QStringLiteral("p2"), 1)});
    origem.atendimento = VendaAtendimentoDto{};
    origem.atendimento->idMesa = QStringLiteral("m5");
    origem.atendimento->identificador = QStringLiteral("5");
    origem = service_->saveOrUpdate(origem);
    VendaTransferenciaService transferencia(
        VendaTransferenciaService::Dependencias(repoPrograma_, service_, std::make_shared<VendaItemTransferenciaRepositoryLocal>(), nuvem_));
    // No sale id is given, just the table, so the service has to open a new sale there.
    const DestinoTransferencia mesa7{std::nullopt, QStringLiteral("m7"), 7, false};
    const ItemTransferencia um{*origem.base.id, *origem.itens[0].base.id, QDateTime(QDate(2026, 3, 5), QTime(12, 0)), 1};

    status_ = 503;
    // Saving the source may already have raised the counter, so the test compares with its value
    // at this point and not with zero.
    const int numeracoes = nuvem_->numeracoes;
    EXPECT_FALSE(falha([&] { transferencia.transferirItens({um}, mesa7); }).isEmpty());
    EXPECT_EQ(vendas(), 1);
    // Table 7's new sale takes a number: the numbering is checked first, as for any new sale.
    EXPECT_EQ(nuvem_->numeracoes, numeracoes + 1);
    // The refused move must leave the source with its 3 units, not with the 2 it was to have.
    EXPECT_DOUBLE_EQ(repoPrograma_->getById(origem.base.id)->itens[0].qtd, 3);

    status_ = 200;
    const double estoqueAntes = estoque(QStringLiteral("p1"));
    transferencia.transferirItens({um}, mesa7);
    auto posts = pedidos("POST", "/api/v1/vendaTransferencia");
    ASSERT_EQ(posts.size(), 2u);
    const Json corpoEnviado = json(posts[1]);
    EXPECT_EQ(corpoEnviado["idDispositivo"], dispositivo().toStdString());
    EXPECT_EQ(corpoEnviado["vendaOrigem"]["id"], origem.base.id->toStdString());
    // 3 units less the 1 moved leaves 2 in the source, and the new sale gets a single line with 1.
    // The p2 line was not asked for and stays behind.
    EXPECT_EQ(corpoEnviado["vendaOrigem"]["vendaItens"][0]["qtd"], 2.0);
    EXPECT_EQ(corpoEnviado["vendaDestino"]["vendaItens"].size(), 1u);
    EXPECT_EQ(corpoEnviado["vendaDestino"]["vendaItens"][0]["qtd"], 1.0);
    EXPECT_EQ(vendas(), 2);
    // The unit changes sale but does not leave the house again: a move that took stock for the new
    // sale without giving it back to the source would fail here.
    EXPECT_DOUBLE_EQ(estoque(QStringLiteral("p1")), estoqueAntes);
    // The copy carries its transfer record, read back by the program's repository.
    const auto destino = repoPrograma_->getFull(
        consulta(std::nullopt, QStringLiteral("venda.id_venda <> ?"), {*origem.base.id}));
    ASSERT_EQ(destino.size(), 1u);
    ASSERT_EQ(destino[0].itens.size(), 1u);
    ASSERT_TRUE(destino[0].itens[0].vendaItemTransferencia);
    // The record hangs on the copied line in the new sale and points back to the sale that the
    // unit came from.
    EXPECT_EQ(destino[0].itens[0].vendaItemTransferencia->idVendaOriginal, origem.base.id);
    // The observation was in the answer for the destination, so the second half of the cloud's
    // answer was stored as well.
    EXPECT_EQ(destino[0].observacao, QStringLiteral("da nuvem"));
}

}  // namespace
