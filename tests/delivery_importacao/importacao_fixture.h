/*
 * Runs the real import service against a local HTTP server and in-memory clouds, and gives the
 * tests a hold on both ends. A test queues replies with responder or sets porCursor_, lets
 * service_ poll the server, then reads the outcome through vendas_, cursor(), contar(),
 * errosGravados() and what nuvem_ kept. The server's handler runs on other threads than the test,
 * so the replies and the cursors are shared under mutex_. SetUp builds the repositories before the
 * services that hold them, and TearDown lets go of the service before it stops the server.
 */
#pragma once

// The catalogue order import over a database the program created: real
// products, customers, cities, sales and failed imports; the catalogue
// service is a local fake with scripted replies, and the cloud of sales
// answers what it was sent (or refuses as told).
#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_service.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/integracoes_pedido_error_service.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_sinc_service.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/api/api_exceptions.h"
#include "app/shared/repositories/cidade_repository_local.h"
#include "platform/os/installation_settings.h"
#include "tests/catalogo_online/dominios_falsos.h"
#include "tests/delivery_importacao/servico_importacao.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/produto/produto_fixture.h"

#include <deque>
#include <mutex>

// The cloud of sales: answers the sale as sent, or refuses; keeps what it was
// sent. With `semResposta` it takes the sale and its answer is lost.
class NuvemVendas : public IVendaSincService {
public:
    VendaDto post(const VendaDto &v) override { return responder(QStringLiteral("POST"), v); }
    VendaDto put(const VendaDto &v) override { return responder(QStringLiteral("PUT"), v); }
    std::vector<VendaDto> updatePatch(const JsonPatchDocument &) override { return {}; }
    void postFinalizarAtendimentos(const FinalizarAtendimentos &) override {}
    // This cloud holds no sale to look up: what it was sent is found in enviadas, not here.
    std::optional<VendaDto> getById(const QString &) override { return std::nullopt; }
    VendaDto antesDeSalvar(VendaDto v) override { return v; }
    std::optional<std::pair<VendaDto, VendaDto>> postVendaTransferencia(const VendaDto &o, const VendaDto &d,
                                                                      const QString &) override {
        return std::pair{o, d};
    }
    // POST and PUT both end here, so the order of the steps decides what a test can tell apart. A
    // refused PUT is in chamadas but not in enviadas; a sale whose answer is lost is in both,
    // since the cloud did take it.
    VendaDto responder(const QString &metodo, const VendaDto &v) {
        std::lock_guard lock(mutex);
        chamadas << metodo;
        // Refuses updates alone: a POST still goes through while travado is set.
        if (travado && metodo == QLatin1String("PUT")) throw LockedException(QStringLiteral("Atendimento em uso."));
        enviadas.push_back(v);
        // Thrown after the sale was kept, so the sender sees a failure although the cloud has the
        // sale. Moved above the push_back it would play a cloud that was never reached.
        if (semResposta) throw ApiException(QStringLiteral("Tempo de espera esgotado."));
        return v;
    }
    std::mutex mutex;
    // The method names in order of arrival, refused calls included, so it can be longer than
    // enviadas.
    QStringList chamadas;
    std::vector<VendaDto> enviadas;
    bool travado = false;
    bool semResposta = false;
};

// The cloud copy of the catalogue settings: answers what it is sent.
class NuvemCatalogoEco : public ICatalogoOnlineSincService {
public:
    ConfiguracaoCatalogoDto post(const ConfiguracaoCatalogoDto &r) override { return r; }
    ConfiguracaoCatalogoDto put(const ConfiguracaoCatalogoDto &r) override { return r; }
};

// Settings of tables and tabs held in memory. They stay empty until a test fills config, and
// getFirst reads the field at the time of the call, so a change reaches services already built on
// this object.
struct ConfigMesasFixa : IConfigMesasComandasService {
    std::optional<ConfigMesasComandasDto> config;
    std::optional<ConfigMesasComandasDto> getFirst() const override { return config; }
};

// A derived fixture calls this SetUp before its own steps, as db_, the repositories and service_
// do not exist earlier.
class ImportacaoFixture : public ProdutoFixture {
public:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        ProdutoFixture::SetUp();
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("dev-1")); });
        // The till row belongs to "dev-1", the id that the query above answers and that
        // importacao_catalogo::dependencias gives the service; the three have to stay the same.
        db_->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                    "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', 'dev-1')"));
        salvarProduto(QStringLiteral("p1"), QStringLiteral("Suco"));
        salvarProduto(QStringLiteral("p2"), QStringLiteral("Água"));

        // The second group of the pattern is the cursor, with an optional minus sign. The route is
        // registered before the server starts, so no request can come in ahead of it.
        dominios_.servidor.Get(R"(/v1/integracoes/novosPedidos/([^/]+)/ultimoPedidoImportado/(-?\d+))",
                               [this](const httplib::Request &req, httplib::Response &res) {
                                   std::lock_guard lock(mutex_);
                                   // Noted before a reply is chosen, so polls answered with an
                                   // error or with 204 count too.
                                   cursores_.push_back(std::stoll(req.matches[2]));
                                   if (porCursor_) {
                                       // Runs with mutex_ held: a porCursor_ that called responder
                                       // would lock the same mutex again and hang.
                                       auto [status, corpo] = porCursor_(std::stoll(req.matches[2]));
                                       res.status = status;
                                       if (!corpo.empty()) res.set_content(corpo, "application/json");
                                       return;
                                   }
                                   // A script that has run out answers 204, no content. With two
                                   // replies queued, the first two polls take them in order and
                                   // the third gets 204.
                                   if (respostas_.empty()) {
                                       res.status = 204;
                                       return;
                                   }
                                   // A copy, not a reference: pop_front destroys the queue's
                                   // element while status and corpo are still needed.
                                   auto [status, corpo] = respostas_.front();
                                   respostas_.pop_front();
                                   res.status = status;
                                   if (!corpo.empty()) res.set_content(corpo, "application/json");
                               });
        dominios_.start();
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", dominios_.base());
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave"));
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", QStringLiteral("https://nuvem.exemplo/api"));

        configCatalogo_ = std::make_shared<ConfiguracaoCatalogoRepositoryLocal>();
        // Needs configCatalogo_ from the line above, which the settings service and its payment
        // forms service share.
        catalogo_ = criarCatalogo(nuvemCatalogo_);
        ConfiguracaoCatalogoDto cfg = importacao_catalogo::configuracaoDaLoja();
        cfg.avisoSonoro = true;
        // Saved straight to the repository, so this first write does not pass through the settings
        // service or its cloud copy.
        configCatalogo_->save(cfg);

        vendas_ = VendaRepositoryLocal::criar();
        erros_ = std::make_shared<IntegracoesPedidoErrorRepositoryLocal>();
        // Comes last because criarServico hands over catalogo_, vendas_ and erros_ as they are
        // now; pointers replaced later would not reach this service.
        service_ = criarServico(nuvem_);
    }
    void TearDown() override {
        // The service goes while the server and the settings it was built with still stand.
        service_.reset();
        dominios_.stop();
        for (const char *k : {"CATALOGO_ONLINE_API_URL", "CATALOGO_ONLINE_API_KEY", "BASE_CENTRALIZADA_API_URL"})
            os::InstallationSettings::setForTesting(k, std::nullopt);
        // The query is shared by the whole process, so it is emptied here lest the next test
        // inherit "dev-1".
        BaseDtoFields::setDeviceIdQuery({});
        ProdutoFixture::TearDown();
    }

    // The catalogue settings service over this file, with the given cloud copy.
    std::shared_ptr<ConfiguracaoCatalogoService> criarCatalogo(std::shared_ptr<ICadastroSincService<ConfiguracaoCatalogoDto>> nuvem) {
        // Just the company data is filled in; the other members of the context keep their
        // defaults.
        ConfiguracaoCatalogoService::Contexto c;
        c.dadosEmpresa = [] {
            DadosEmpresaDto e;
            e.cpfCnpj = QStringLiteral("11222333000181");
            e.fone = QStringLiteral("1133334444");
            return std::optional(e);
        };
        return std::make_shared<ConfiguracaoCatalogoService>(
            configCatalogo_, std::make_shared<ConfiguracaoCatalogoFormasPagamentoService>(configCatalogo_), nullptr, c,
            std::move(nuvem));
    }

    // Another service built here shares the settings, sales, errors and table settings of service_
    // and differs in its cloud alone, so a test can import the same orders against a second cloud.
    // It must not outlive the fixture, which the sound callback points to.
    std::shared_ptr<PedidoCatalogoOnlineMenuDigitalService> criarServico(std::shared_ptr<IVendaSincService> nuvem) {
        auto d = importacao_catalogo::dependencias(catalogo_, vendas_, erros_, mesas_, std::move(nuvem));
        d.avisoSonoro = [this](bool continuo) { avisos_.push_back(continuo); };
        return std::make_shared<PedidoCatalogoOnlineMenuDigitalService>(std::move(d));
    }

    void salvarProduto(const QString &id, const QString &descricao,
                       EnumTipoProdutoComposicao tipo = EnumTipoProdutoComposicao::normal) {
        ProdutoDto p = produto(descricao);
        // The id is fixed by the caller so that the JSON of an order can name the product, as
        // "pizza" or "s1" do.
        p.fields.id = id;
        p.tipoProdutoComposicao = tipo;
        // A product of several flavours needs this record as well as its type; it carries the same
        // id as the product and starts with empty lists.
        if (tipo == EnumTipoProdutoComposicao::multissabor) p.multissabor = ProdMultissaborDto{id, {}, tipo, std::nullopt, {}};
        repo_.save(p);
    }
    // Tables and tabs on, served by table, with these tables.
    void habilitarMesas(std::initializer_list<int> numeros) {
        ConfigMesasComandasDto m;
        m.habilitado = true;
        m.tipoAtendimento = EnumTipoAtendimentoConfig::mesas;
        // service_ holds this same object since SetUp, so the change takes effect without building
        // it again.
        mesas_->config = m;
        for (int numero : numeros) {
            MesaConfigDto mesa;
            mesa.numero = numero;
            // The tables go to the database, where the service's own MesaConfigRepositoryLocal
            // finds them.
            MesaConfigRepositoryLocal().save(mesa);
        }
    }
    // Queues one reply for one poll. The queue is not looked at while porCursor_ is set.
    void responder(int status, const std::string &corpo = {}) {
        std::lock_guard lock(mutex_);
        respostas_.push_back({status, corpo});
    }
    // Puts the orders together in a single 200 reply, so one poll receives them all; call it once
    // per order to spread them over several polls.
    void responder(std::initializer_list<Json> pedidos) { responder(200, pedidos_catalogo::envelope(pedidos).dump()); }

    // Read afresh from the repository, so it shows what the import stored. It relies on the
    // settings row that SetUp saved, as the result of getFirst is not checked.
    qint64 cursor() { return configCatalogo_->getFirst()->ultimoIdPedidoImportado; }
    // The temporary UTF-8 bytes live until the end of the full expression, long enough for scalar
    // to read them.
    int contar(const QString &sql, const QVariantList &args = {}) { return scalar(sql.toUtf8().constData(), args).toInt(); }
    // Gives lines such as "2/88/reason": integrator, order id, error. The tests expect 2 for a
    // delivery order and 3 for a digital-menu one. Rows marked as deleted are left out.
    QStringList errosGravados() {
        QStringList out;
        for (const auto &r : db_->query(QStringLiteral("SELECT integrador, id_pedido, error FROM integracoes_pedido_error "
                                                       "WHERE data_hora_deletado IS NULL ORDER BY id_pedido")))
            out << r.value(QStringLiteral("integrador")).toString() + QLatin1Char('/') +
                       r.value(QStringLiteral("id_pedido")).toString() + QLatin1Char('/') +
                       r.value(QStringLiteral("error")).toString();
        return out;
    }

    DominiosFalsos dominios_;
    std::mutex mutex_;
    std::deque<std::pair<int, std::string>> respostas_;
    // The cursor named by each request, oldest first; written on the server's threads, so read it
    // under mutex_ if a poll may still be running.
    std::vector<qint64> cursores_;
    // When set, the reply to each request by the cursor it names, as the service answers.
    std::function<std::pair<int, std::string>(qint64 cursor)> porCursor_;
    std::shared_ptr<ConfiguracaoCatalogoRepositoryLocal> configCatalogo_;
    std::shared_ptr<ConfiguracaoCatalogoService> catalogo_;
    std::shared_ptr<VendaRepositoryLocal> vendas_;
    std::shared_ptr<IntegracoesPedidoErrorRepositoryLocal> erros_;
    // The fakes are made with the fixture itself, before SetUp, which already passes them to the
    // services.
    std::shared_ptr<ConfigMesasFixa> mesas_ = std::make_shared<ConfigMesasFixa>();
    std::shared_ptr<NuvemVendas> nuvem_ = std::make_shared<NuvemVendas>();
    std::shared_ptr<NuvemCatalogoEco> nuvemCatalogo_ = std::make_shared<NuvemCatalogoEco>();
    // One entry for each sound the service asks for, holding the flag it was called with.
    std::vector<bool> avisos_;
    std::shared_ptr<PedidoCatalogoOnlineMenuDigitalService> service_;
};
