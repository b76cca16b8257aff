/*
 * Checks AppController's state against fakes: each test fills an AppFixture, builds the controller
 * and reads what its loads and setters left behind. Tests that need other services or platform
 * functions change the fixture's structures first and call the constructor themselves.
 * Table-driven tests build a new fixture for each row, so no row sees another's state, and print
 * the row's name on failure. Errors of load() do not reach the caller but go to the ErrorZone, so
 * a test that provokes one installs a ZoneCapture before it builds the controller.
 */
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/i_sincronizacao_ifood_repository_local.h"
#include "app/modules/administrativo/dados_empresa/exceptions/dados_empresa_incompleto_exception.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "platform/async/error_zone.h"
#include "tests/controller/fakes.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

// nfc has three states: a missing value is not the same as false, and the certificate test relies
// on the difference.
NfeConfigDto nfe(std::optional<bool> nfc, EnumAmbiente ambiente = EnumAmbiente::producao,
                 EnumTipoEmissaoNfce emissao = EnumTipoEmissaoNfce::normal) {
    NfeConfigDto n;
    n.isNfcHabilitada = nfc;
    n.ambiente = ambiente;
    n.tipoEmissaoNfce = emissao;
    return n;
}

// Answers the decoded value of one query parameter, or <ausente> when the key is not there, which
// keeps a missing parameter apart from an empty one. The first match of key= wins, so a key that
// is the tail of an earlier one, such as app for new-app, would find the wrong value.
QString decoded(const QString &url, const QString &key) {
    const int at = url.indexOf(key + '=');
    if (at < 0) return QStringLiteral("<ausente>");
    QString value = url.mid(at + key.size() + 1);
    // The value runs to the next & or to the end of the address; = is no limit, because Base64
    // padding belongs to the value.
    value = value.left(value.indexOf('&') < 0 ? value.size() : value.indexOf('&'));
    return QString::fromUtf8(QByteArray::fromBase64(value.toLatin1(), QByteArray::Base64UrlEncoding));
}

// Errors of the start-up loads go to the error zone; the tests read them here.
struct ZoneCapture {
    QStringList errors;
    ErrorZone::Handler previous;
    ZoneCapture() {
        // setHandler() hands back the handler it replaces, and the destructor restores it so that
        // later tests are unaffected. The lambda holds this object's address, so a ZoneCapture
        // must not be copied or moved.
        previous = ErrorZone::setHandler([this](std::exception_ptr e, const std::optional<QString> &) {
            errors << currentExceptionText(e);
        });
    }
    ~ZoneCapture() { ErrorZone::setHandler(previous); }
};

}  // namespace

TEST(AppController, FiscalFlagsAndPafFollowSettingsAndCompanyState) {
    struct Case {
        const char *name;
        std::optional<NfeConfigDto> settings;
        std::optional<QString> uf;
        bool homologacao, offline, paf;
    };
    // PAF needs both NFC-e switched on and a company in SC: SC with NFC-e off gives false, and so
    // does PR with it on. The last row shows that homologation and contingency do not turn it off.
    const Case cases[] = {
        {"sem configuração", std::nullopt, QString("SC"), false, false, false},
        {"SC com NFC-e desligada", nfe(false), QString("SC"), false, false, false},
        {"SC com NFC-e ligada", nfe(true), QString("SC"), false, false, true},
        {"PR com NFC-e ligada", nfe(true), QString("PR"), false, false, false},
        {"sem empresa", nfe(true), std::nullopt, false, false, false},
        {"homologação em contingência", nfe(true, EnumAmbiente::homologacao, EnumTipoEmissaoNfce::contingencia),
         QString("SC"), true, true, true},
    };
    for (const Case &c : cases) {
        AppFixture f;
        f.nfe->record = c.settings;
        if (c.uf) f.empresa->record = empresaEm(*c.uf);
        auto app = f.criar();
        app->load();
        EXPECT_EQ(app->modoHomologacao.value(), c.homologacao) << c.name;
        EXPECT_EQ(app->modoOffline.value(), c.offline) << c.name;
        EXPECT_EQ(app->isPAFNFCe(), c.paf) << c.name;
    }
}

// Nothing is loaded here: the two setters alone must bring the flag up to date. With NFC-e on, SC
// turns it on and RS turns it off again while the settings stay the same.
TEST(AppController, PafFollowsLaterChangesOfSettingsAndCompany) {
    AppFixture f;
    auto app = f.criar();
    EXPECT_FALSE(app->isPAFNFCe());
    app->setNfeConfigDto(nfe(true));
    app->setDadosEmpresa(empresaEm("SC"));
    EXPECT_TRUE(app->isPAFNFCe());
    app->setDadosEmpresa(empresaEm("RS"));
    EXPECT_FALSE(app->isPAFNFCe());
}

TEST(AppController, SavedFiscalSettingsSwitchHomologationAtOnce) {
    AppFixture f;
    auto app = f.criar();
    app->load();
    EXPECT_FALSE(app->modoHomologacao.value());
    app->setNfeConfigDto(nfe(true, EnumAmbiente::homologacao));
    EXPECT_TRUE(app->modoHomologacao.value());
    app->setNfeConfigDto(nfe(true));
    EXPECT_FALSE(app->modoHomologacao.value());
}

TEST(AppController, DigitalAccountPanelAddress) {
    AppFixture f;
    auto app = f.criar();
    EXPECT_EQ(app->contaDigitalPainelUrl(), "https://conta.exemplo.test/");

    // Without a CPF/CNPJ there is nothing to register.
    EXPECT_THROW(app->contaDigitalPainelUrl(true), DadosEmpresaIncompletoException);
    // Blanks count as missing: three spaces are refused just like the company that was never set.
    DadosEmpresaDto blank = empresaEm("SC", "   ");
    app->setDadosEmpresa(blank);
    try {
        app->contaDigitalPainelUrl(true);
        FAIL();
    } catch (const DadosEmpresaIncompletoException &e) {
        EXPECT_EQ(e.message(), "CPF/CNPJ não preenchido nos dados da empresa.");
    }

    DadosEmpresaDto d = empresaEm("SC");
    d.email = QStringLiteral("contato@bar.test");
    d.fone = QStringLiteral("48999990000");
    app->setDadosEmpresa(d);
    const QString full = app->contaDigitalPainelUrl(true);
    EXPECT_TRUE(full.startsWith("https://conta.exemplo.test/admin/register?new-app=")) << full.toStdString();
    EXPECT_EQ(decoded(full, "new-app"), "Zantrel");
    EXPECT_EQ(decoded(full, "cpf-cnpj"), "12345678000195");
    EXPECT_EQ(decoded(full, "nome"), "Bar do Zé");
    EXPECT_EQ(decoded(full, "email"), "contato@bar.test");
    EXPECT_EQ(decoded(full, "fone"), "48999990000");
    // Zantrel has seven bytes, two groups of three and one left over, so it is encoded as
    // WmFudHJlbA== and, followed by another parameter, puts =& into the address.
    EXPECT_TRUE(full.contains("=&") || full.endsWith('=')) << "Base64 keeps its padding";

    // A blank phone and an absent e-mail are treated alike: the parameter is left out, not sent
    // with an empty value.
    d.fone = QStringLiteral(" ");
    d.email.reset();
    app->setDadosEmpresa(d);
    const QString sparse = app->contaDigitalPainelUrl(true);
    EXPECT_FALSE(sparse.contains("&fone="));
    EXPECT_FALSE(sparse.contains("&email="));
    EXPECT_TRUE(sparse.contains("&nome="));
}

// The first call fails without letting the exception out and leaves the flag off, the second sends
// and sets it, and the third finds it set and sends nothing, so the count stays at 1.
TEST(AppController, UsageSummaryIsRetriedOnlyAfterAFailure) {
    AppFixture f;
    auto app = f.criar();
    f.falhaEnvioLog = [] { throw std::runtime_error("servidor fora do ar"); };
    app->enviarLogsApi();
    EXPECT_FALSE(app->logsEnviados());
    EXPECT_EQ(f.enviosLog, 0);

    f.falhaEnvioLog = {};
    app->enviarLogsApi();
    EXPECT_TRUE(app->logsEnviados());
    EXPECT_EQ(f.enviosLog, 1);
    app->enviarLogsApi();
    EXPECT_EQ(f.enviosLog, 1);
}

TEST(AppController, CertificateExpiryMessages) {
    struct Case {
        const char *name;
        qint64 secondsLeft;
        std::optional<bool> nfc;
        QString expected;  // "" when nothing is thrown
    };
    const qint64 day = 24 * 3600;
    // With the clock at 10/03/2027 12:00, 29 days and 23 hours end on 09/04/2027 at 11:00, inside
    // the limit, while exactly 30 days end one hour later and are not announced. Sixty seconds in
    // the past give the other message. An explicit false for NFC-e silences the check; a missing
    // value still warns, here for 15/03/2027.
    const Case cases[] = {
        {"29 d 23 h", 29 * day + 23 * 3600, true, "O certificado digital irá vencer em 09/04/2027."},
        {"exatamente 30 d", 30 * day, true, ""},
        {"vencido há um minuto", -60, true, "Certificado digital está vencido."},
        {"NFC-e desligada", -60, false, ""},
        {"NFC-e sem valor", 5 * day, std::nullopt, "O certificado digital irá vencer em 15/03/2027."},
    };
    for (const Case &c : cases) {
        AppFixture f;
        NfeConfigDto n = nfe(c.nfc);
        n.certificadoDigital = CertificadoDigitalDto{};
        n.certificadoDigital->vencimento = f.agora.addSecs(c.secondsLeft);
        f.nfe->record = n;
        auto app = f.criar();
        QString got;
        try {
            // No load() comes first, so the check has to obtain the settings by itself.
            app->verificaValidadeCertificado();
        } catch (const ExpiredCertificateException &e) {
            got = e.message();
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }

    AppFixture semCertificado;
    semCertificado.nfe->record = nfe(true);
    EXPECT_NO_THROW(semCertificado.criar()->verificaValidadeCertificado());
}

TEST(AppController, ContingencyDaysCountOnlyWhileOffline) {
    AppFixture f;
    NfeConfigDto n = nfe(true);
    // The start lies 721 hours back, which is 30 whole days and one hour. Setting the clock back
    // two hours further down leaves 719 hours, and the unfinished day is dropped, giving 29.
    n.dataHoraEntradaEmContingencia = f.agora.addSecs(-(30 * 24 + 1) * 3600);
    f.nfe->record = n;
    auto app = f.criar();
    app->carregarConfigNfe();
    EXPECT_EQ(app->verificarContingencia(), -1);  // a stored start alone does not count
    EXPECT_EQ(app->diasEmContingencia(), -1);

    // The sales' count reads the stored settings and the clock at each call.
    n.tipoEmissaoNfce = EnumTipoEmissaoNfce::contingencia;
    f.nfe->record = n;
    // The controller has not been told to load the settings again, yet this count already sees the
    // contingency. verificarContingencia() is asked again only after carregarConfigNfe() below.
    EXPECT_EQ(app->diasEmContingencia(), 30);
    f.agora = f.agora.addSecs(-2 * 3600);
    EXPECT_EQ(app->diasEmContingencia(), 29);
    app->carregarConfigNfe();
    EXPECT_EQ(app->verificarContingencia(), 29);
    EXPECT_EQ(app->nfeConfigDto(), n);
}

TEST(AppController, CertificateFailureOnlyReachesTheLogAndTheOtherLoadsComplete) {
    ZoneCapture zone;
    AppFixture f;
    NfeConfigDto n = nfe(true);
    n.certificadoDigital = CertificadoDigitalDto{};
    n.certificadoDigital->certificadoDigitalArquivo = QByteArray("pfx");
    n.certificadoDigital->senha = QStringLiteral("errada");
    f.nfe->record = n;
    f.empresa->record = empresaEm("SC");
    f.dispositivo->record = ConfigDispositivoDto{};
    f.dispositivo->record->manterTelaSempreAtiva = true;
    f.abrirCertificado = [](const QByteArray &, const QString &) -> ostrel::Certificate {
        throw AppException(QStringLiteral("Senha do certificado inválida."));
    };
    auto app = f.criar();
    app->load();
    EXPECT_FALSE(app->certificadoDigital().has_value());
    // Comparing the whole list also proves that no other load reported an error.
    EXPECT_EQ(zone.errors, QStringList{"Senha do certificado inválida."});
    EXPECT_TRUE(app->dadosEmpresa.value().has_value());
    EXPECT_TRUE(app->clienteHub().has_value());
    EXPECT_EQ(f.telaAtiva, std::vector<bool>{true});

    // The platform function built by the fixture looks this member up at each call, so the new
    // reader reaches the controller that already exists.
    f.abrirCertificado = [](const QByteArray &arquivo, const QString &senha) {
        return ostrel::Certificate(arquivo, senha, QStringLiteral("CN=Bar"), std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt);
    };
    app->atualizarInstanciaCertificadoDigital();
    ASSERT_TRUE(app->certificadoDigital().has_value());
    EXPECT_EQ(app->certificadoDigital()->password(), "errada");
}

TEST(AppController, FailedCompanyLoadFailsTheHubIdentityUntilALaterLoadSucceeds) {
    ZoneCapture zone;
    AppFixture f;
    f.empresa->falha = [] { throw AppException(QStringLiteral("disco cheio")); };
    auto app = f.criar();
    // With no identity yet the call answers empty, and the id is not kept for later: the identity
    // built below has an empty conexaoId, not c1.
    EXPECT_FALSE(app->atualizarConexaoIdCliente("c1").has_value());

    app->load();  // the company load fails: the identity load must not wait for ever
    EXPECT_TRUE(zone.errors.contains("disco cheio")) << zone.errors.join('|').toStdString();
    EXPECT_EQ(zone.errors.count("disco cheio"), 2);  // once by the company load, once by the identity waiting for it
    EXPECT_FALSE(app->clienteHub().has_value());

    f.empresa->falha = {};
    f.empresa->record = empresaEm("SC");
    // The identity carries the company's name and document and the program's version, so both are
    // loaded before it.
    app->carregarDadosEmpresa();
    app->loadAppVersion();
    app->carregarClienteWebsocket();
    ASSERT_TRUE(app->clienteHub().has_value());
    const auto json = app->clienteHub()->toJson();
    EXPECT_EQ(json["nome"], "Caixa 1");
    EXPECT_EQ(json["cpfCnpj"], "12345678000195");
    EXPECT_EQ(json["empresa"], "Bar do Zé");
    EXPECT_EQ(json["conexaoId"], "");
    EXPECT_EQ(json["pdv"]["nome"], "Zantrel");
    EXPECT_EQ(json["pdv"]["versao"], "16.4.0");
    EXPECT_EQ(f.pagamento->saves, 1);
    // An unreadable serial would become a null QUuid, whose version is not Random, so this covers
    // the format as well as the kind of identifier.
    EXPECT_EQ(QUuid::fromString(json["serial"].get<std::string>().c_str()).version(), QUuid::Random);

    // Later calls only refresh the company name; the device's settings stay.
    DadosEmpresaDto renamed = *f.empresa->record;
    renamed.nome = QStringLiteral("Bar Novo");
    f.empresa->record = renamed;
    app->carregarClienteWebsocket();
    EXPECT_EQ(app->clienteHub()->empresa, "Bar Novo");
    EXPECT_EQ(f.pagamento->saves, 1);
    EXPECT_EQ(app->atualizarConexaoIdCliente("c9"), QString("c9"));
    EXPECT_EQ(app->clienteHub()->conexaoId, "c9");
}

TEST(AppController, CompanyLoadPutsItsDocumentIntoTheDeviceInformation) {
    AppFixture f;
    f.empresa->record = empresaEm("SC");
    auto app = f.criar();
    EXPECT_EQ(app->deviceInfo()["cnpj"], "");
    app->carregarDadosEmpresa();
    EXPECT_EQ(app->deviceInfo()["cnpj"], "12345678000195");
    // Without a company the document becomes null: the previous one must not remain, and null is
    // also not the empty string of the start.
    f.empresa->record.reset();
    app->carregarDadosEmpresa();
    EXPECT_TRUE(app->deviceInfo()["cnpj"].is_null());
}

TEST(AppController, FailedDeviceInformationAnswersItsErrorForTheWholeRun) {
    ZoneCapture zone;
    AppFixture f;
    AppController::Plataforma p = f.plataforma();
    // Replaced before the controller is built, because its constructor already asks for the device
    // information and reports the failure to the zone.
    p.deviceInfo = []() -> AppController::Json { throw AppException(QStringLiteral("Serial do dispositivo não gerado")); };
    AppController app(f.servicos(), p);
    EXPECT_EQ(zone.errors, QStringList{"Serial do dispositivo não gerado"});
    EXPECT_THROW(app.deviceInfo(), AppException);
    // The company load puts its document into the device information, so it fails too instead of
    // passing the error over.
    EXPECT_THROW(app.carregarDadosEmpresa(), AppException);
}

TEST(AppController, CloudStateFollowsTheStoredRecord) {
    AppFixture f;
    f.base->record->ativada = true;
    f.base->record->idDispositivo = QStringLiteral("dev-7");
    auto app = f.criar();
    EXPECT_TRUE(app->baseCentralizada.ativada.value());  // read by the constructor
    EXPECT_EQ(app->baseCentralizada.idDispositivo.value(), "dev-7");

    app->verificarServicoSincronizacao();
    EXPECT_EQ(f.base->starts, 1);
    app->limparDadosCloud();
    EXPECT_EQ(f.base->stops, 1);
    EXPECT_FALSE(app->baseCentralizada.ativada.value());
    EXPECT_EQ(app->baseCentralizada.idDispositivo.value(), "00000000-0000-0000-0000-000000000000");

    // A missing record is reported as an error and not taken for a synchronisation that is
    // switched off.
    f.base->record.reset();
    try {
        app->atualizarInstanciaBaseCentralizada();
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Configuração da sincronização com a nuvem não encontrada.");
    }
}

TEST(AppController, TextFormListsTheObservableFieldsInOrder) {
    AppFixture f;
    auto app = f.criar();
    app->setOperador(operadorCom(EnumFuncaoOperador::caixa));
    const QString text = app->toString();
    EXPECT_TRUE(text.startsWith("customizacaoApp: Zantrel,\nbaseCentralizada: ")) << text.toStdString();
    // Fields without a value print as null, and the operator appears by login alone.
    EXPECT_TRUE(text.contains(",\noperador: ana,\nnfeConfigDto: null,\nisPAFNFCe: false,\nconfigMesasComandas: null"));
    EXPECT_TRUE(text.endsWith("\n    "));
    EXPECT_FALSE(text.contains("senha"));
}

TEST(AppController, WhatsNewNoteOnlyForTheRunningVersion) {
    struct Case {
        const char *name;
        AppController::Json record;
        bool expected;
    };
    // A note appears only when the record's version equals the running one. A record without a
    // version, or with a number in data where the others have text, gives no note and no
    // exception.
    const Case cases[] = {
        {"desta versão", {{"versao", "16.4.0"}, {"data", "1 de Março de 2027"}, {"melhorias", {{{"texto", "PIX"}}}}}, true},
        {"de outra versão", {{"versao", "16.3.9"}, {"data", "x"}}, false},
        {"sem versão", {{"data", "x"}}, false},
        {"ilegível", {{"versao", "16.4.0"}, {"data", 7}}, false},
    };
    for (const Case &c : cases) {
        AppFixture f;
        AppController::Plataforma p = f.plataforma();
        // The lambda returns a reference to this object, so it is declared before the controller
        // and outlives it. The return type is written out because a deduced one would return a
        // copy.
        const AppController::Json record = c.record;
        p.novidadesDaVersao = [&record]() -> const AppController::Json & { return record; };
        AppController app(f.servicos(), p);
        app.carregarNovidadesVersao();
        EXPECT_EQ(app.versaoApp(), "16.4.0") << c.name;
        EXPECT_EQ(app.novidadesVersao().has_value(), c.expected) << c.name;
    }
}

TEST(AppController, IFoodQueueOnlyWhileLinkedWithAToken) {
    struct FakeIFood : IConfiguracaoIFoodService {
        std::vector<ConfiguracaoIFoodDto> rows;
        std::optional<ConfiguracaoIFoodDto> getFirst() const override {
            return rows.empty() ? std::nullopt : std::optional(rows.front());
        }
        std::vector<ConfiguracaoIFoodDto> getAll(Transaction *) const override { return rows; }
        ConfiguracaoIFoodDto saveOrUpdate(ConfiguracaoIFoodDto r) override { return r; }
    };
    struct FakeFila : ISincronizacaoIFoodRepositoryLocal {
        std::vector<SincronizacaoIFoodDto> saved;
        // The queue's answer to whether an entry may be stored; false plays the entry that is
        // already waiting.
        bool permite = true;
        bool podeSalvarSincronizacao(const SincronizacaoIFoodDto &, Transaction *) const override { return permite; }
        qint64 save(SincronizacaoIFoodDto &r, Transaction *) override {
            saved.push_back(r);
            return static_cast<qint64>(saved.size());
        }
        std::vector<SincronizacaoIFoodDto> getAll() const override { return saved; }
        void remove(const SincronizacaoIFoodDto &) override {}
        int count() const override { return static_cast<int>(saved.size()); }
    };
    struct Case {
        const char *name;
        std::optional<ConfiguracaoIFoodDto> ifood;
        bool permite;
        size_t queued;
    };
    auto ifood = [](bool habilitado, std::optional<QString> token) {
        ConfiguracaoIFoodDto c;
        c.iFoodHabilitado = habilitado;
        c.accessToken = std::move(token);
        return c;
    };
    // An entry is queued only with the integration on, a token that is not empty and the queue's
    // consent; the first five rows each fail one of these, the first for want of any
    // configuration.
    const Case cases[] = {
        {"sem configuração", std::nullopt, true, 0},
        {"desligado", ifood(false, QString("tok")), true, 0},
        {"ligado sem token", ifood(true, std::nullopt), true, 0},
        {"ligado com token vazio", ifood(true, QString("")), true, 0},
        {"já na fila", ifood(true, QString("tok")), false, 0},
        {"ligado com token", ifood(true, QString("tok")), true, 1},
    };
    for (const Case &c : cases) {
        AppFixture f;
        auto s = f.servicos();
        auto config = std::make_shared<FakeIFood>();
        if (c.ifood) config->rows.push_back(*c.ifood);
        auto fila = std::make_shared<FakeFila>();
        fila->permite = c.permite;
        s.configuracaoIFood = config;
        s.sincronizacaoIFood = fila;
        AppController app(s, f.plataforma());
        app.gerarSincronizacaoIFood("produto", "p-1");
        // ASSERT and not EXPECT, because the lines below read saved[0], which does not exist when
        // nothing was queued.
        ASSERT_EQ(fila->saved.size(), c.queued) << c.name;
        if (c.queued) {
            EXPECT_EQ(fila->saved[0].nomeEntidade, "produto");
            EXPECT_EQ(fila->saved[0].idEntidade, "p-1");
        }
    }
}
