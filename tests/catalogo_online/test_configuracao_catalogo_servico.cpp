#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_service.h"
#include "app/modules/administrativo/config_conta_digital/services/conta_digital_config_service.h"
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/integracoes/delivery/submodules/catalogo_online/polling/i_polling_catalogo_online_service.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/catalogo_online/dominios_falsos.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// Starts no real polling. Repeated calls are counted too, so a redundant start() or stop() shows
// up in inicios or paradas even though rodando would look the same.
class PollingGravado : public IPollingCatalogoOnlineService {
public:
    void start() override {
        rodando = true;
        ++inicios;
    }
    void stop() override {
        rodando = false;
        ++paradas;
    }
    bool isRunning() const override { return rodando; }
    bool rodando = false;
    int inicios = 0, paradas = 0;
};

// The cloud of the settings: answers the record with keys of its own, or fails.
class NuvemCatalogo : public ICadastroSincService<ConfiguracaoCatalogoDto> {
public:
    ConfiguracaoCatalogoDto post(const ConfiguracaoCatalogoDto &r) override { return responder(r); }
    ConfiguracaoCatalogoDto put(const ConfiguracaoCatalogoDto &r) override { return responder(r); }
    ConfiguracaoCatalogoDto responder(ConfiguracaoCatalogoDto r) {
        // Counted before the failure check, so a refused call still adds to chamadas.
        ++chamadas;
        if (falhar) throw AppException(QStringLiteral("Nuvem fora do ar."));
        // An id is given only to a record without one; a later save of the returned record
        // therefore keeps its id and stays the same record.
        if (!r.fields.id) r.fields.id = QStringLiteral("da-nuvem");
        return r;
    }
    int chamadas = 0;
    bool falhar = false;
};

// The sync and device queries capture this, and so do the company, sound and polling callbacks.
// They see the current field values at call time, not those of SetUp.
class CatalogoServico : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that the base directory is already redirected when the database is opened
        // by a test.
        dir_ = std::make_unique<ScopedBaseDir>();
        // Must run before base() is read for the setting below.
        dominios_.start();
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", dominios_.base());
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave-catalogo"));
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", QStringLiteral("https://nuvem.exemplo/api"));
        BaseDtoFields::setCloudSyncActiveQuery([this] { return nuvemAtiva_; });
        BaseDtoFields::setDeviceIdQuery([this] { return std::optional<QString>(dispositivo_); });
        ConnectivityUtils::setOnlineForTesting(true);
        // A complete company: the saves send this document to the domain server, and the phone is
        // required while orders go by WhatsApp.
        empresa_.cpfCnpj = QStringLiteral("11222333000181");
        empresa_.fone = QStringLiteral("1133334444");
        ConfiguracaoCatalogoService::Contexto c;
        c.dadosEmpresa = [this] { return std::optional(empresa_); };
        c.pararAvisoSonoroCatalogo = [this] { ++avisosParados_; };
        c.polling = [this] { return polling_; };
        // The payment-method service gets the same repository as the settings service, so both
        // judge the same stored record, and the tests can read it through repo_ as well.
        service_ = std::make_shared<ConfiguracaoCatalogoService>(
            repo_, std::make_shared<ConfiguracaoCatalogoFormasPagamentoService>(repo_), nullptr, c, nuvem_);
    }
    void TearDown() override {
        // Dropped while the settings, queries and server it works with are still in place.
        service_.reset();
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        // An empty function replaces the lambda that holds this; left installed, it would point at
        // a destroyed fixture when the next test runs.
        BaseDtoFields::setCloudSyncActiveQuery({});
        BaseDtoFields::setDeviceIdQuery({});
        for (const char *k : {"CATALOGO_ONLINE_API_URL", "CATALOGO_ONLINE_API_KEY", "BASE_CENTRALIZADA_API_URL"})
            os::InstallationSettings::setForTesting(k, std::nullopt);
        dominios_.stop();
        // The database is closed before the directory object goes, so no open handle outlives the
        // folder that holds the file.
        SQFLiteHelper::closeDb();
        dir_.reset();
    }

    // A record that passes the save checks as it stands: catalogue on, one payment method, and
    // polling claimed by dev-1, which is also the default of dispositivo_. It has no id, so saving
    // it creates a record; tests that update work on the returned copy.
    static ConfiguracaoCatalogoDto registro(const QString &subdominio, bool catalogo = true, bool menu = false) {
        ConfiguracaoCatalogoDto c;
        c.catalogoHabilitado = catalogo;
        c.menuDigitalHabilitado = menu;
        c.subdominio = subdominio;
        c.corPrimaria = QStringLiteral("ffff5252");
        c.corSecundaria = QStringLiteral("ff000000");
        c.formasPagamentoEntregaRetirada = {EnumCatalogoFormaPagamento::dinheiro};
        c.idDispositivoPolling = QStringLiteral("dev-1");
        return c;
    }
    // Turns a refusal into a comparable text: the message of an AppException, or an empty string
    // when nothing was thrown. Other exception types pass through and fail the test.
    template <class F>
    static QString falha(F &&f) {
        try {
            f();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }
    // Counts the stored rows directly in the table, bypassing the repository and whatever
    // filtering it does.
    int linhas() { return SQFLiteHelper::getDb()->query(QStringLiteral("SELECT 1 FROM config_catalogo")).size(); }

    std::unique_ptr<ScopedBaseDir> dir_;
    DominiosFalsos dominios_;
    bool nuvemAtiva_ = false;
    QString dispositivo_ = QStringLiteral("dev-1");
    DadosEmpresaDto empresa_;
    int avisosParados_ = 0;
    std::shared_ptr<PollingGravado> polling_ = std::make_shared<PollingGravado>();
    std::shared_ptr<NuvemCatalogo> nuvem_ = std::make_shared<NuvemCatalogo>();
    std::shared_ptr<ConfiguracaoCatalogoRepositoryLocal> repo_ = std::make_shared<ConfiguracaoCatalogoRepositoryLocal>();
    std::shared_ptr<ConfiguracaoCatalogoService> service_;
};

// Format rules are settled locally and in a fixed order; the server is asked only about names that
// pass them. An empty mensagem marks a name that must be accepted.
TEST_F(CatalogoServico, SubdomainRules) {
    dominios_.ocupados.insert("outraloja");
    const struct {
        QString subdominio;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("ab"), QStringLiteral("O subdomínio deve conter no mínimo 3 caracteres.")},
        {QStringLiteral("minha loja"), QStringLiteral("O subdomínio não pode conter caracter especiais ou espaços em branco.")},
        {QStringLiteral("loja.com"), QStringLiteral("O subdomínio não pode conter caracter especiais ou espaços em branco.")},
        {QStringLiteral("minha_loja"), QStringLiteral("O subdomínio não pode conter caracter especiais ou espaços em branco.")},
        {QStringLiteral("lojação"), QStringLiteral("O subdomínio não pode conter caracter especiais ou espaços em branco.")},
        {QStringLiteral("httploja"), QStringLiteral("URL inválida.")},
        {QStringLiteral("   "), QStringLiteral("Informe um subdomínio.")},
        {QStringLiteral("outraloja"), QStringLiteral("O subdomínio \"outraloja\" já está em uso.")},
        {QStringLiteral("lojadaana"), QString()},
    };
    // The subdomain is streamed into the assertion because the cases share one line and several
    // share one message.
    for (const auto &c : casos)
        EXPECT_EQ(falha([&] { service_->validarSubdominio(c.subdominio); }), c.mensagem) << c.subdominio.toStdString();
    // Only the last two reached the catalogue service, with its key.
    const auto pedidos = dominios_.servidor.requests();
    // Seven of the nine names fail on format and send nothing. An ASSERT is needed here since the
    // next lines index the list.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].path, "/v1/domains/available/outraloja");
    EXPECT_EQ(pedidos[0].header("key"), "chave-catalogo");

    // Valid JSON without the expected answer counts as a failed check, not as a free name; the
    // same lojadaana was accepted a moment ago with the usual reply.
    dominios_.respostaDisponivel = R"({"livre": true})";
    EXPECT_EQ(falha([&] { service_->validarSubdominio(QStringLiteral("lojadaana")); }),
              QStringLiteral("Não foi possível verificar a disponibilidade da página."));
}

TEST_F(CatalogoServico, NoPaymentMethodLeftIsRefusedBeforeAnyWrite) {
    auto c = registro(QStringLiteral("lojadaana"));
    c.formasPagamentoEntregaRetirada.clear();
    EXPECT_EQ(falha([&] { service_->saveOrUpdate(c); }), CatalogoFormasPagamentoException::texto());
    // The payment check has to come before both side effects: no row is written, and the domain
    // server has not even been asked about the name.
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(dominios_.servidor.requests().empty());

    // Stored with cash only: a PIX or digital-account save cannot take away the last method...
    service_->saveOrUpdate(registro(QStringLiteral("lojadaana")));
    auto db = SQFLiteHelper::getDb();
    // Written with SQL because the service itself refuses a record with no method, as shown above.
    // With the list empty, the catalogue depends entirely on what PIX or the digital account
    // offers.
    db->execute(QStringLiteral("UPDATE config_catalogo SET formas_pagamento_entrega_retirada = '[]'"));
    // The same check is handed to the PIX and digital-account services, which is how a save in
    // either of them can be refused on behalf of the catalogue.
    auto formas = std::make_shared<ConfiguracaoCatalogoFormasPagamentoService>(repo_);
    PixConfigService pix(std::make_shared<PixConfigRepositoryLocal>(), nullptr, formas);
    PixConfigDto semCatalogo;
    semCatalogo.chavePix = QStringLiteral("11222333000181");
    semCatalogo.titularConta = QStringLiteral("Ana");
    semCatalogo.cidade = QStringLiteral("Campinas");
    // PIX is enabled for the till but not for the catalogue, so this valid configuration still
    // adds no method there.
    semCatalogo.caixaHabilitado = true;
    EXPECT_EQ(falha([&] { pix.saveOrUpdate(semCatalogo); }), CatalogoFormasPagamentoException::texto());
    // The refusal comes before the write, so the table stays empty rather than holding a row to be
    // undone.
    EXPECT_TRUE(db->query(QStringLiteral("SELECT 1 FROM config_pix")).isEmpty());
    ContaDigitalConfigService conta(std::make_shared<ContaDigitalConfigRepositoryLocal>(), nullptr, formas);
    ContaDigitalConfigDto contaDesligada;
    EXPECT_EQ(falha([&] { conta.saveOrUpdateConfig(contaDesligada); }), CatalogoFormasPagamentoException::texto());
    EXPECT_TRUE(db->query(QStringLiteral("SELECT 1 FROM config_conta_digital")).isEmpty());
    // ... while one that offers a method is kept.
    PixConfigDto comCatalogo = semCatalogo;
    comCatalogo.catalogoHabilitado = true;
    EXPECT_EQ(falha([&] { pix.saveOrUpdate(comCatalogo); }), QString());

    // With the catalogue off the PIX save is never refused.
    db->execute(QStringLiteral("UPDATE config_catalogo SET catalogo_habilitado = 0"));
    // Removes the row just accepted, so the same semCatalogo that was refused earlier is saved
    // from the same starting point, with only the catalogue switch changed.
    db->execute(QStringLiteral("DELETE FROM config_pix"));
    EXPECT_EQ(falha([&] { pix.saveOrUpdate(semCatalogo); }), QString());
}

TEST_F(CatalogoServico, CompanyPhoneOnlyWhenOrdersGoByWhatsapp) {
    // Blanks alone count as no phone. The service reads empresa_ through its callback, so changing
    // it after SetUp is enough.
    empresa_.fone = QStringLiteral("   ");
    auto c = registro(QStringLiteral("lojadaana"));
    EXPECT_EQ(falha([&] { service_->saveOrUpdate(c); }), QStringLiteral("Informe o número de telefone nos dados da empresa."));
    // The record from registro() leaves this switch at its default, which is on, as the refusal
    // above shows.
    c.enviarPedidoPeloWhatsapp = false;
    EXPECT_EQ(falha([&] { service_->saveOrUpdate(c); }), QString());
}

TEST_F(CatalogoServico, TheSubdomainFollowsTheRecord) {
    auto salvo = service_->saveOrUpdate(registro(QStringLiteral("lojadaana")));
    EXPECT_EQ(dominios_.registrados, std::set<std::string>{"lojadaana"});
    // The registration is the last request of a first save, since there is no older name to free.
    const auto registro1 = dominios_.servidor.requests().back();
    ASSERT_EQ(registro1.method, "POST");
    const Json corpo = Json::parse(registro1.body);
    EXPECT_EQ(corpo["Subdominio"], "lojadaana");
    // The central base setting from SetUp with the version segment appended, so the catalogue page
    // knows which API to call.
    EXPECT_EQ(corpo["BaseUrl"], "https://nuvem.exemplo/api/v1");
    EXPECT_EQ(corpo["CpfCnpj"], "11222333000181");

    // The same subdomain and switches again: asked, but neither registered nor freed.
    const size_t antes = dominios_.servidor.requests().size();
    // A change that has nothing to do with the subdomain, to show that an ordinary edit costs one
    // availability request and no more.
    salvo.areasAtendidas = QStringLiteral("Centro");
    salvo = service_->saveOrUpdate(salvo);
    auto depois = dominios_.servidor.requests();
    ASSERT_EQ(depois.size(), antes + 1);
    EXPECT_EQ(depois.back().method, "GET");

    // A new one is registered and the old one freed, after the save.
    salvo.subdominio = QStringLiteral("anadelivery");
    salvo = service_->saveOrUpdate(salvo);
    EXPECT_EQ(dominios_.registrados, std::set<std::string>{"anadelivery"});
    depois = dominios_.servidor.requests();
    // The order matters: the new name is taken before the old one is released, so a failure in
    // between never leaves the shop without a page.
    EXPECT_EQ(depois[depois.size() - 2].method, "POST");
    EXPECT_EQ(depois.back().method, "DELETE");
    EXPECT_EQ(depois.back().path, "/v1/domains/lojadaana");
    // The extra parentheses keep the comma inside the braces from being read as a macro argument
    // separator.
    EXPECT_EQ(Json::parse(depois.back().body), (Json{{"CpfCnpj", "11222333000181"}}));
    EXPECT_EQ(repo_->getFirst()->subdominio, QStringLiteral("anadelivery"));

    // Both off: freed (an unknown one counts as freed) and the sound stops.
    dominios_.registrados.clear();
    salvo.catalogoHabilitado = false;
    EXPECT_EQ(falha([&] { salvo = service_->saveOrUpdate(salvo); }), QString());
    EXPECT_EQ(dominios_.servidor.requests().back().method, "DELETE");
    EXPECT_EQ(avisosParados_, 1);

    // The menu on again registers it.
    salvo.menuDigitalHabilitado = true;
    service_->saveOrUpdate(salvo);
    EXPECT_EQ(dominios_.registrados, std::set<std::string>{"anadelivery"});
}

// A subdomain registered by a save whose later step fails is freed again,
// and the old one stays registered and stored.
TEST_F(CatalogoServico, AFailureAfterTheRegistrationFreesIt) {
    auto salvo = service_->saveOrUpdate(registro(QStringLiteral("lojadaana")));

    // The local write refuses (a weekday missing on an interval).
    auto c = salvo;
    c.subdominio = QStringLiteral("novaloja");
    // A default interval has no weekday. The local write rejects it, which happens after the new
    // name has been registered and so exercises the undo.
    c.horarios = std::vector{CatalogoHorarioAtendimentoDto{}};
    EXPECT_EQ(falha([&] { service_->saveOrUpdate(c); }), QStringLiteral("Informe o dia da semana para o horário de atendimento."));
    EXPECT_EQ(dominios_.registrados, std::set<std::string>{"lojadaana"});
    EXPECT_EQ(repo_->getFirst()->subdominio, QStringLiteral("lojadaana"));

    // The cloud refuses, with sync on.
    nuvemAtiva_ = true;
    nuvem_->falhar = true;
    // Clears the bad interval so that the cloud is the sole reason for this failure.
    c.horarios.reset();
    EXPECT_EQ(falha([&] { service_->saveOrUpdate(c); }), QStringLiteral("Nuvem fora do ar."));
    EXPECT_EQ(dominios_.registrados, std::set<std::string>{"lojadaana"});
    EXPECT_EQ(repo_->getFirst()->subdominio, QStringLiteral("lojadaana"));

    // The registration itself fails: nothing stored, nothing to free.
    nuvem_->falhar = false;
    // The cloud works again here, leaving the domain server as the one that refuses.
    dominios_.recusarRegistro = true;
    EXPECT_EQ(falha([&] { service_->saveOrUpdate(c); }), QStringLiteral("Não foi possível configurar a sua página na Web."));
    EXPECT_EQ(repo_->getFirst()->subdominio, QStringLiteral("lojadaana"));
}

// Follows one record through its claims. Start and stop are expected on a change of state, not on
// every save: the totals end at two starts and two stops over six saves.
TEST_F(CatalogoServico, PollingRunsOnTheClaimingDeviceOnly) {
    nuvemAtiva_ = true;
    auto c = registro(QStringLiteral("lojadaana"));
    c.idDispositivoPolling = kIdDispositivoPollingNenhum;
    auto salvo = service_->saveOrUpdate(c);
    EXPECT_EQ(nuvem_->chamadas, 1) << "written to the cloud first";
    EXPECT_EQ(salvo.fields.id, QStringLiteral("da-nuvem"));
    EXPECT_EQ(polling_->inicios, 1) << "an unclaimed record starts it";

    salvo.idDispositivoPolling = QStringLiteral("dev-2");
    service_->saveOrUpdate(salvo);
    EXPECT_EQ(polling_->paradas, 1) << "claimed by another device";
    // Saving again under the same foreign claim must not start polling; the final total of two
    // stops also leaves no room for a second stop here.
    service_->saveOrUpdate(salvo);
    EXPECT_EQ(polling_->inicios, 1);

    salvo.idDispositivoPolling = QStringLiteral("dev-1");
    service_->saveOrUpdate(salvo);
    EXPECT_EQ(polling_->inicios, 2);
    // The record is still claimed by dev-1, so the sync state alone must be what stops polling.
    nuvemAtiva_ = false;
    service_->saveOrUpdate(salvo);
    EXPECT_EQ(polling_->paradas, 2) << "without cloud sync no device polls";
}

// The warning needs three things together: the catalogue on, blocking outside hours on, and no
// live interval. Each step below changes one of these conditions.
TEST_F(CatalogoServico, ShopThatWouldAlwaysLookClosed) {
    auto c = registro(QStringLiteral("lojadaana"));
    EXPECT_FALSE(service_->exibirMensagemLojaFechadaCatalogoOnline(c)) << "blocking outside hours off";
    c.bloquearPedidosForaDoHorario = true;
    EXPECT_TRUE(service_->exibirMensagemLojaFechadaCatalogoOnline(c));
    CatalogoHorarioAtendimentoDto h;
    h.diaDaSemana = EnumDiaAtendimento::sabado;
    // A deletion time marks the interval as removed although it is still in the list, so a plain
    // emptiness test on horarios would miss this case.
    h.fields.dataHoraDeletado = QDateTime::currentDateTime();
    c.horarios = std::vector{h};
    EXPECT_TRUE(service_->exibirMensagemLojaFechadaCatalogoOnline(c)) << "only deleted intervals";
    c.horarios->front().fields.dataHoraDeletado.reset();
    EXPECT_FALSE(service_->exibirMensagemLojaFechadaCatalogoOnline(c));
    // Blocking is still on and the intervals are gone again, so the catalogue switch alone
    // silences the warning.
    c.catalogoHabilitado = false;
    c.horarios.reset();
    EXPECT_FALSE(service_->exibirMensagemLojaFechadaCatalogoOnline(c));
}

}  // namespace
