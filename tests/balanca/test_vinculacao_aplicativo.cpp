// Companion-app links against a local fake of the linking service; the cloud
// side through fakes of the sync services.
#include "app/modules/busca_preco/busca_preco_controller.h"
#include "app/modules/busca_preco/pages/busca_preco_page.h"
#include "app/shared/components/form/form_field.h"
#include "tests/balanca/shots.h"
#include "tests/components/dialog_driver.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTest>
#include <QTimer>
#include "app/modules/busca_preco/services/busca_preco_vinculacao_service.h"
#include "app/modules/busca_preco/utils/encrypter_aes_cbc.h"
#include "app/modules/pesagem_automatica/services/pesagem_automatica_vinculacao_service.h"
#include "app/modules/pesagem_automatica/utils/pesagem_automatica_encrypter_aes.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Stands in for either sync service: the two aliases below pair each DTO with its interface. Both
// verbs run through answer(), so a test learns from enviados which verb was used, in which order,
// and what each record held at that moment.
template <class Dto, class Base>
class Sinc : public Base {
public:
    Dto post(const Dto &r) override { return answer(r, "POST"); }
    Dto put(const Dto &r) override { return answer(r, "PUT"); }
    std::vector<std::pair<std::string, Dto>> enviados;
    // Runs while the cloud holds the request.
    std::function<void()> aoEnviar;

private:
    // The record is taken by value and copied into enviados before generateInitialFields() runs,
    // so enviados shows what the service sent, while the caller gets back the filled-in copy. The
    // hook runs first: at that point the current request is not yet in enviados. An empty hook is
    // skipped.
    Dto answer(Dto r, const char *m) {
        if (aoEnviar) aoEnviar();
        enviados.emplace_back(m, r);
        r.fields.generateInitialFields();
        return r;
    }
};
using SincBuscaPreco = Sinc<BuscaPrecoVinculacaoDto, IBuscaPrecoVinculacaoSincService>;
using SincPesagem = Sinc<PesagemAutomaticaVinculacaoDto, IPesagemAutomaticaVinculacaoSincService>;

// Raw bytes, without text mode, so line endings and spacing count in the comparison. A file that
// can't be opened reads as an empty array, which no real request body equals.
QByteArray golden(const char *name) {
    QFile f(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/balanca/golden/") + QLatin1String(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class VinculacaoTest : public ::testing::Test {
protected:
    // The base directory is set up before the code under test can open a database. The handler
    // captures this and reads status and resposta on each request, so a test changes the next
    // reply by assigning those members, without registering the route again.
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        fake.Post("/api/v1/vinculacao-aplicativo", [this](const httplib::Request &, httplib::Response &res) {
            res.status = status;
            // A 204 reply has no body, so the client is left without any JSON to read.
            if (status != 204) res.set_content(resposta, "application/json");
        });
        fake.start();
        // The setting ends in "api/" and the client adds the rest: the path that arrives is
        // "/api/v1/vinculacao-aplicativo". The address is read from the server after start().
        os::InstallationSettings::setForTesting("VINCULACAO_API_URL", fake.base() + "api/");
        os::InstallationSettings::setForTesting("VINCULACAO_API_KEY", QString(32, 'k'));
        ConnectivityUtils::setOnlineForTesting(true);
        // A query, not a value: flipping sincronizando in the middle of a test takes effect at the
        // next check.
        BaseDtoFields::setCloudSyncActiveQuery([this] { return sincronizando; });
    }
    // The server stops first, so its handler no longer reads the fixture's members. The query and
    // the settings live outside the fixture and would reach the next test if they stayed. The
    // database is closed before the base directory is released.
    void TearDown() override {
        fake.stop();
        BaseDtoFields::setCloudSyncActiveQuery({});
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        os::InstallationSettings::setForTesting("VINCULACAO_API_URL", std::nullopt);
        os::InstallationSettings::setForTesting("VINCULACAO_API_KEY", std::nullopt);
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    // Counts the POSTs that reached the fake server. Zero shows that a refusal came before any
    // network traffic, which the exception message alone can't tell.
    int posts() {
        int n = 0;
        for (auto &r : fake.requests()) n += r.method == "POST";
        return n;
    }
    // Returns the message of whatever f throws, or an empty string when it throws nothing.
    // Comparing with an empty string is therefore the check for success.
    QString falha(const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    FakeHttpServer fake;
    int status = 200;
    std::string resposta = R"({"idVinculacaoAplicativo":"vinc-1"})";
    bool sincronizando = true;
    std::optional<qint64> idCliente = 321;
    // Optional so that a test can take the company away with reset(). That is a different case
    // from a company that is present with blank fields, which still passes the presence check.
    std::optional<DadosEmpresaDto> empresa = [] {
        DadosEmpresaDto e;
        e.nome = QStringLiteral("Bar do Zé");
        e.cpfCnpj = QStringLiteral("12345678000199");
        return e;
    }();
    // The lambdas read the members when a service calls them, so one context serves both services
    // and follows later changes such as idCliente.reset().
    VinculacaoKdsContexto contexto{[this] { return empresa; }, [this] { return idCliente; },
                                   [] { return QStringLiteral("Zantrel Consulta Preço"); }};
    std::shared_ptr<SincBuscaPreco> sincBusca = std::make_shared<SincBuscaPreco>();
    std::shared_ptr<SincPesagem> sincPesagem = std::make_shared<SincPesagem>();
    // Members are built in declaration order, and both services take the fakes and contexto in
    // their initialisers, so those have to stay declared above.
    BuscaPrecoVinculacaoService busca{std::make_shared<BuscaPrecoVinculacaoRepository>(), sincBusca, contexto};
    PesagemAutomaticaVinculacaoService pesagem{std::make_shared<PesagemAutomaticaVinculacaoRepository>(), sincPesagem,
                                               contexto};
};

// The two calls differ on purpose: the first has spaces around the code, a client id and a flat
// reply; the second has no client id and the reply nested under "data". Both reply shapes must
// yield the link id.
TEST_F(VinculacaoTest, BodiesMatchTheServiceContractByteForByte) {
    const auto b = busca.vincularBuscaPreco(QStringLiteral(" ab12c "));
    EXPECT_EQ(b.buscaPrecoIdVinculacao, QStringLiteral("vinc-1"));
    EXPECT_TRUE(b.nomeDispositivo.isEmpty());
    // The result is a draft: it has an id of its own, but no creation time and no device name, and
    // it has to go through saveOrUpdate() to be kept.
    EXPECT_TRUE(b.fields.id.has_value());
    EXPECT_FALSE(b.fields.dataHoraCriado);

    idCliente.reset();
    resposta = R"({"data":{"idVinculacaoAplicativo":"vinc-2"}})";
    EXPECT_EQ(pesagem.vincularPesagemAutomatica(QStringLiteral("xy9")).pesagemAutomaticaIdVinculacao,
              QStringLiteral("vinc-2"));

    const auto pedidos = fake.requests();
    // Stops the test here if a request is missing, since the lines below index both.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].path, "/api/v1/vinculacao-aplicativo");
    EXPECT_EQ(pedidos[0].headers.find("Chave")->second, std::string(32, 'k'));
    EXPECT_FALSE(pedidos[0].hasHeader("Authorization"));
    // Compared as bytes, not as parsed JSON, so a change in key order, spacing or accent encoding
    // fails too.
    EXPECT_EQ(QByteArray::fromStdString(pedidos[0].body), golden("vinculacao_busca_preco.json"));
    EXPECT_EQ(QByteArray::fromStdString(pedidos[1].body), golden("vinculacao_pesagem_automatica.json"));
    EXPECT_TRUE(busca.getAll().empty());  // nothing stored by the request
}

// The first half covers refusals made before sending, the second half replies that can't be used.
// Each step changes one condition and restores it, so every refusal has a single cause.
TEST_F(VinculacaoTest, RefusalsAndBadRepliesSendOrStoreNothing) {
    EXPECT_EQ(falha([&] { busca.vincularBuscaPreco(QStringLiteral("   ")); }), QStringLiteral("Informe o código de vinculação."));
    sincronizando = false;
    EXPECT_EQ(falha([&] { pesagem.vincularPesagemAutomatica(QStringLiteral("abc")); }),
              QStringLiteral("Sincronização com o cloud não está ativada."));
    sincronizando = true;
    empresa.reset();
    EXPECT_EQ(falha([&] { busca.vincularBuscaPreco(QStringLiteral("abc")); }), QStringLiteral("Dados da empresa não encontrados."));
    // One count covers all three refusals above: blank code, sync off, no company.
    EXPECT_EQ(posts(), 0);
    // Present again, though with default fields, so the calls below get past the company check and
    // reach the server.
    empresa = DadosEmpresaDto{};

    // A success status isn't enough: without a body there is no link id, so the call must fail.
    status = 204;
    EXPECT_FALSE(falha([&] { busca.vincularBuscaPreco(QStringLiteral("abc")); }).isEmpty());
    status = 400;
    // The service's own reason has to show up in the message the user gets.
    resposta = R"({"errors":["Código de vinculação expirado."]})";
    EXPECT_TRUE(falha([&] { pesagem.vincularPesagemAutomatica(QStringLiteral("abc")); }).contains(QStringLiteral("expirado")));
    status = 200;
    // The id must be a JSON string. A number is refused and isn't turned into "42".
    resposta = R"({"idVinculacaoAplicativo":42})";
    EXPECT_FALSE(falha([&] { busca.vincularBuscaPreco(QStringLiteral("abc")); }).isEmpty());
    EXPECT_TRUE(busca.getAll().empty());
    EXPECT_TRUE(pesagem.getAll().empty());
}

// Follows one link of each kind through draft, save and removal, and compares what stays in the
// local database with what the cloud was sent.
TEST_F(VinculacaoTest, StoringAndRemovingDevices) {
    auto b = busca.vincularBuscaPreco(QStringLiteral("abc"));
    b.nomeDispositivo = QStringLiteral("Terminal da entrada");
    const auto bSalvo = busca.saveOrUpdate(b);
    auto p = pesagem.vincularPesagemAutomatica(QStringLiteral("abc"));
    p.nomeDispositivo = QStringLiteral("Balança do buffet");
    const auto pSalvo = pesagem.saveOrUpdate(p);
    ASSERT_EQ(sincBusca->enviados.size(), 1u);
    EXPECT_EQ(sincBusca->enviados[0].first, "POST");
    EXPECT_EQ(busca.getAll().size(), 1u);
    EXPECT_EQ(busca.getAll()[0].nomeDispositivo, QStringLiteral("Terminal da entrada"));

    busca.deleteRecord(bSalvo);
    pesagem.deleteRecord(pSalvo);
    EXPECT_EQ(sincBusca->enviados.size(), 1u);  // a price-checker removal stays local
    // One POST for the save and one PUT for the removal. The removal travels as an update of the
    // same kind of record, with dataHoraDeletado set.
    ASSERT_EQ(sincPesagem->enviados.size(), 2u);
    EXPECT_EQ(sincPesagem->enviados[1].first, "PUT");
    EXPECT_TRUE(sincPesagem->enviados[1].second.fields.dataHoraDeletado.has_value());
    EXPECT_TRUE(busca.getAll().empty());
    EXPECT_TRUE(pesagem.getAll().empty());

    // Cloud sync off: nothing reaches the cloud.
    sincronizando = false;
    // Built by hand, since with sync off the linking request itself would be refused.
    auto local = PesagemAutomaticaVinculacaoDto::novo();
    local.pesagemAutomaticaIdVinculacao = QStringLiteral("v");
    local.nomeDispositivo = QStringLiteral("n");
    pesagem.deleteRecord(pesagem.saveOrUpdate(local));
    // Still the two from before: neither the save nor the removal added one.
    EXPECT_EQ(sincPesagem->enviados.size(), 2u);
}

// Uses the openssl program as the reference, so the test needs it on the PATH. The key is 32 ASCII
// characters and the IV 16, which gives the 32 and 16 bytes that AES-256-CBC takes.
TEST_F(VinculacaoTest, PasswordEncryptionEqualsOpensslAndRoundTrips) {
    const QString key = QStringLiteral("0123456789abcdef0123456789ABCDEF");
    const QString iv = QStringLiteral("fedcba9876543210");
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, key);
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, iv);
    // openssl takes -K and -iv as hex digits, while the settings hold plain text: the 32 key
    // characters become 64 digits.
    auto hex = [](const QString &s) { return QString::fromLatin1(s.toUtf8().toHex()); };
    // One password fits in a single 16-byte block. The other has 33 bytes and needs three, so the
    // chaining between blocks is tested too.
    for (const QString &senha : {QStringLiteral("1234"), QStringLiteral("uma senha mais longa que um bloco")}) {
        QProcess openssl;
        // -a asks for base64 and -A keeps it on one line, the form the encrypters return.
        openssl.start(QStringLiteral("openssl"), {"enc", "-aes-256-cbc", "-a", "-A", "-K", hex(key), "-iv", hex(iv)});
        ASSERT_TRUE(openssl.waitForStarted());
        openssl.write(senha.toUtf8());
        // Signals the end of the input. Without it openssl would go on waiting for more and
        // waitForFinished() would time out.
        openssl.closeWriteChannel();
        ASSERT_TRUE(openssl.waitForFinished());
        const QString esperado = QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
        const QString cifrado = BuscaPrecoEncrypterAes().encrypt(senha);
        EXPECT_EQ(cifrado, esperado);
        // Both modules give the same text for the same settings, so a value written by one can be
        // read by the other.
        EXPECT_EQ(PesagemAutomaticaEncrypterAes().encrypt(senha), cifrado);
        EXPECT_EQ(PesagemAutomaticaEncrypterAes().decrypt(cifrado), senha);
    }
    // Four bytes are padded to one block of 16, and 16 bytes in base64 take 24 characters.
    EXPECT_EQ(BuscaPrecoEncrypterAes().encrypt(QStringLiteral("1234")).size(), 24);
    EXPECT_THROW(BuscaPrecoEncrypterAes().decrypt(QStringLiteral("não é base64")), AppException);
    // Unlike the text above this is well-formed base64, so the refusal has to come from the
    // decryption and not from the decoding.
    EXPECT_THROW(BuscaPrecoEncrypterAes().decrypt(QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA==")), AppException);
    // Cleared here because TearDown() resets just the two linking settings.
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, std::nullopt);
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, std::nullopt);
}

}  // namespace

namespace {

// Like Sinc, it keeps the record as sent and answers with a filled-in copy. The verb isn't
// recorded, so a test can count the saves but can't tell a POST from a PUT.
class SincConfig : public IBuscaPrecoConfigSincService {
public:
    BuscaPrecoConfigDto post(const BuscaPrecoConfigDto &r) override { return answer(r); }
    BuscaPrecoConfigDto put(const BuscaPrecoConfigDto &r) override { return answer(r); }
    std::vector<BuscaPrecoConfigDto> enviados;

private:
    BuscaPrecoConfigDto answer(BuscaPrecoConfigDto r) {
        enviados.push_back(r);
        r.fields.generateInitialFields();
        return r;
    }
};

// Follows the password through the layers: plain in the store, left out of the store's text form,
// encrypted in the column, and plain again when read through the service.
TEST_F(VinculacaoTest, PriceCheckerPasswordIsStoredEncryptedAndNeverInTheTextForm) {
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, QString(32, 'c'));
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, QString(16, 'i'));
    auto sincConfig = std::make_shared<SincConfig>();
    auto config = std::make_shared<BuscaPrecoConfigService>(std::make_shared<BuscaPrecoConfigRepository>(), sincConfig);
    // Built with an empty owner, so this pointer doesn't own what it points to: busca is a member
    // of the fixture and must not be deleted by the controller. The fixture outlives the
    // controller, so the pointer stays valid.
    auto links = std::shared_ptr<IBuscaPrecoService>(std::shared_ptr<void>(), &busca);
    bool fechou = false;
    BuscaPrecoController controller(links, config, [&] { fechou = true; });
    controller.load();
    EXPECT_TRUE(controller.configStore->senha.value().isEmpty());
    EXPECT_TRUE(controller.dispositivos.value().empty());

    // Blank input gets its own message; "123" fails on length and "12a4" on the letter. "0420"
    // passes, so a leading zero counts as a digit like the others.
    EXPECT_EQ(BuscaPrecoController::validarSenha(QStringLiteral("  ")), QStringLiteral("Campo obrigatório"));
    EXPECT_EQ(BuscaPrecoController::validarSenha(QStringLiteral("123")), QStringLiteral("A senha deve conter 4 dígitos numéricos."));
    EXPECT_EQ(BuscaPrecoController::validarSenha(QStringLiteral("12a4")), QStringLiteral("A senha deve conter 4 dígitos numéricos."));
    EXPECT_FALSE(BuscaPrecoController::validarSenha(QStringLiteral("0420")));

    controller.setSenha(QStringLiteral("0420"));
    EXPECT_FALSE(controller.configStore->toString().contains(QStringLiteral("0420")));
    controller.save();
    EXPECT_TRUE(fechou);
    ASSERT_EQ(sincConfig->enviados.size(), 1u);
    // Read straight from the table, because the service would hand back the decrypted value.
    const QString coluna =
        SQFLiteHelper::getDb()->query(QStringLiteral("SELECT senha FROM busca_preco_config")).first().first().toString();
    // The length of one encrypted block in base64, as for any four-digit password.
    EXPECT_EQ(coluna.size(), 24);
    EXPECT_NE(coluna, QStringLiteral("0420"));
    EXPECT_EQ(config->getFirst()->senha, QStringLiteral("0420"));

    // Link, then unlink: the list follows, the cloud hears only the link.
    auto d = controller.vincularDispositivo(QStringLiteral("abc"));
    d.nomeDispositivo = QStringLiteral("Entrada");
    controller.salvarVinculacao(d);
    ASSERT_EQ(controller.dispositivos.value().size(), 1u);
    controller.desvincularBuscaPreco(controller.dispositivos.value()[0]);
    EXPECT_TRUE(controller.dispositivos.value().empty());
    EXPECT_EQ(sincBusca->enviados.size(), 1u);
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, std::nullopt);
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, std::nullopt);
}

}  // namespace

namespace {

// Drives the whole path from the page: dialog, linking request, cloud save, local list. The
// handlers are set up before vincularDispositivo() is called, because that call returns after the
// dialog and the save are done.
TEST_F(VinculacaoTest, PriceCheckerPageLinksADeviceTypedInLowerCase) {
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, QString(32, 'c'));
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, QString(16, 'i'));
    auto config = std::make_shared<BuscaPrecoConfigService>(std::make_shared<BuscaPrecoConfigRepository>(),
                                                            std::make_shared<SincConfig>());
    auto links = std::shared_ptr<IBuscaPrecoService>(std::shared_ptr<void>(), &busca);
    auto controller = std::make_shared<BuscaPrecoController>(links, config, [] {});
    BuscaPrecoPage page(controller);
    page.resize(480, 560);
    page.show();
    testing_ui::waitFor([&] { return !controller->loading.value(); });
    QTest::qWait(50);
    page.grab().save(shotPath("busca_preco_vazia"));

    bool viuDialogo = false;
    auto *timer = new QTimer(&page);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        QWidget *d = QApplication::activeModalWidget();
        // Each tick gives up until the expected dialog is active and visible, so opening it may
        // take any number of ticks.
        if (!d || d->objectName() != QStringLiteral("VinculacaoBuscaPreco") || !d->isVisible()) return;
        // Stopped before the typing, so the form is filled in and submitted once.
        timer->stop();
        viuDialogo = true;
        auto campos = d->findChildren<FormTextField *>();
        ASSERT_EQ(campos.size(), 2);
        QTest::keyClicks(campos[0]->edit(), QStringLiteral("ab12c"));
        QTest::keyClicks(campos[1]->edit(), QStringLiteral("Terminal da entrada"));
        EXPECT_EQ(campos[0]->text(), QStringLiteral("AB12C"));
        d->grab().save(shotPath("busca_preco_vincular"));
        // click() doesn't move the focus as a real user's action would, so the focus is taken off
        // the name field by hand.
        d->findChild<QWidget *>(QStringLiteral("VINCULAR"))->setFocus();
        for (auto *b : d->findChildren<QPushButton *>())
            if (b->objectName() == QStringLiteral("VINCULAR")) b->click();
    });
    timer->start();
    // The link's cloud save runs behind "Conectando dispositivo...": on the
    // progress dialog's worker, while the screen keeps drawing.
    bool salvoForaDaTela = false, progressoVisto = false;
    // Runs inside the fake's answer, on whichever thread does the save, and compares it with the
    // thread of the application object.
    sincBusca->aoEnviar = [&] { salvoForaDaTela = QThread::currentThread() != qApp->thread(); };
    // This timer belongs to the page and so ticks on the interface thread. Seeing the label from
    // here shows that events are still handled during the save. The flag stays set, since the
    // progress dialog is gone by the time it is checked.
    auto *progresso = new QTimer(&page);
    progresso->setInterval(5);
    QObject::connect(progresso, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            for (auto *l : w->findChildren<QLabel *>())
                if (w->isVisible() && l->text() == QStringLiteral("Conectando dispositivo...")) progressoVisto = true;
    });
    progresso->start();
    page.vincularDispositivo();
    EXPECT_TRUE(viuDialogo);
    EXPECT_TRUE(progressoVisto);
    EXPECT_TRUE(salvoForaDaTela);
    ASSERT_EQ(sincBusca->enviados.size(), 1u);
    ASSERT_EQ(controller->dispositivos.value().size(), 1u);
    EXPECT_EQ(controller->dispositivos.value()[0]->nomeDispositivo.value(), QStringLiteral("Terminal da entrada"));
    // The code reaches the service in upper case too, not just the field on the screen.
    EXPECT_TRUE(QByteArray::fromStdString(fake.requests().back().body).contains("\"Codigo\":\"AB12C\""));
    EXPECT_FALSE(controller->formChanged);  // linking alone is no unsaved change
    QTest::qWait(20);
    page.grab().save(shotPath("busca_preco_vinculado"));
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, std::nullopt);
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, std::nullopt);
}

}  // namespace
