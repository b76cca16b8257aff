/*
 * Tests the app's plugins and the helpers beside them by calling the real classes and replacing
 * what surrounds them: a temporary directory stands in for the system root, lambdas answer the
 * dialogs, and small fakes supply the device and configuration. Much of this goes through
 * process-wide state, such as the testing setters, the main window and RemoteContext. A test that
 * points such state at its own members or locals therefore has to undo that before it ends.
 */
#include "app/modules/app_config/services/app_config_service.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/data_loader/device_info_loader.h"
#include "app/shared/data_loader/log_info_loader.h"
#include "app/shared/database/sqlite_connection.h"
#include "app/shared/aws/bucket/dialogs/aws_download_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/plugins/device_info/device_info_plugin_linux.h"
#include "app/shared/plugins/plugin_manager.h"
#include "libs/sondril/src/linux_device.h"
#include "platform/engine/engine.h"
#include "platform/os/desktop.h"
#include "platform/os/installation_settings.h"
#include "platform/os/main_window.h"
#include "plugins/full_screen/full_screen_plugin.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {

// The parent folders are made first because QFile does not create them. An existing file is
// truncated, and the bytes are flushed when f is destroyed on return, so a caller can read the
// file at once.
QFileInfo writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return QFileInfo(path);
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Addresses are compared, so the test fails if the manager holds copies instead of the shared
// instances.
TEST(PluginManager, OneManagerHoldingTheInterfacesOwnInstances) {
    PluginManager &a = PluginManager::getInstance();
    EXPECT_EQ(&a, &PluginManager::getInstance());
    EXPECT_EQ(&a.deviceInfo, &DeviceInfoPluginBase::instance());
    EXPECT_EQ(&a.autoUpdate, &AutoUpdatePlugin::instance());
    EXPECT_EQ(&a.share, &SharePlugin::instance());
    EXPECT_EQ(&a.fullscreen, &FullscreenPlugin::instance());
    EXPECT_EQ(&a.beep, &BeepPlugin::instance());
}

TEST(DeviceInfoPluginLinux, DescriptionAndNeverThrows) {
    // The argument is in megabytes and is divided by 1024 with no rounding: 8063 / 1024 =
    // 7.8740234375. Whole results keep one decimal, as in 16.0.
    EXPECT_EQ(DeviceInfoPluginLinux::memoryText(16384), "16.0");
    EXPECT_EQ(DeviceInfoPluginLinux::memoryText(8063), "7.8740234375");
    EXPECT_EQ(DeviceInfoPluginLinux::memoryText(0), "0.0");

    QTemporaryDir root;
    sondril::LinuxDevice::setRootForTesting(root.path());
    DeviceInfoPluginLinux plugin;
    EXPECT_EQ(plugin.serial(), "");
    // The root is still empty, so each missing source leaves its own placeholder in the text and
    // the memory falls to 0.0, with nothing thrown.
    EXPECT_EQ(plugin.device(), "board_vendor not found board_name not found - model name not found - 0.0 GB");
    writeFile(root.filePath("sys/class/dmi/id/board_vendor"), "Fábrica Ltda\n");
    writeFile(root.filePath("sys/class/dmi/id/board_name"), "Placa-Mãe X\n");
    writeFile(root.filePath("sys/class/dmi/id/sys_vendor"), "Fabricante\n");
    writeFile(root.filePath("proc/cpuinfo"), "model name\t: Processador Genérico\n");
    writeFile(root.filePath("proc/meminfo"), "MemTotal: 8256512 kB\n");
    // 8256512 kB / 1024 = 8063 MB, and 8063 / 1024 = 7.8740234375 GB. Accents are stripped and the
    // trailing newlines trimmed. The same plugin object answered with placeholders above, so this
    // also shows that device() does not keep its first answer.
    EXPECT_EQ(plugin.device(), "Fabrica Ltda Placa-Mae X - Processador Generico - 7.8740234375 GB");
    EXPECT_EQ(plugin.model(), plugin.device());
    EXPECT_EQ(plugin.manufacturer(), "Fabricante");
    EXPECT_EQ(plugin.appVersion(), os::appVersion());
    // The root is static state that later tests would see, and the directory it names is deleted
    // when this test returns.
    sondril::LinuxDevice::setRootForTesting(QString());
}

// Records what the share plugin would have shown: names offered by the save dialog go to proposals
// and links to links, while answer is the path the user would have picked, or no value for a
// cancelled dialog. The dialog lambdas capture this, so TearDown must remove them before the
// fixture is destroyed.
class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharePluginFilePicker::setSaveDialogForTesting([this](QWidget *, const QString &proposed) {
            proposals << proposed;
            return answer;
        });
        SharePluginFilePicker::setLinkDialogForTesting(
            [this](QWidget *, const QString &link, const QString &) { links << link; });
    }
    void TearDown() override {
        SharePluginFilePicker::setSaveDialogForTesting({});
        SharePluginFilePicker::setLinkDialogForTesting({});
    }
    ScopedBaseDir base;
    QTemporaryDir dir;
    QStringList proposals, links;
    std::optional<QString> answer;
};

TEST_F(ShareTest, LocalModeSavesOneFileOrAZip) {
    auto &share = SharePlugin::instance();
    EXPECT_FALSE(share.shareFiles({}, "x", EnumSharingMode::SO).has_value());
    EXPECT_TRUE(proposals.isEmpty());

    QFileInfo a = writeFile(dir.filePath("a.txt"), "AAA");
    QFileInfo b = writeFile(dir.filePath("b.txt"), "BBB");
    answer = dir.filePath("saida/copia.txt");
    QDir().mkpath(dir.filePath("saida"));
    auto r = share.shareFiles({a}, "Texto", EnumSharingMode::SO);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mode, EnumSharingMode::SO);
    EXPECT_EQ(r->location, answer);
    EXPECT_EQ(proposals.back(), "a.txt");
    EXPECT_EQ(readAll(*answer), "AAA");

    answer = dir.filePath("saida/pacote.zip");
    r = share.shareFiles({a, b}, "QR Codes", EnumSharingMode::SO);
    // Several files are packed into one archive, offered under the title plus .zip, where a single
    // file is offered under its own name.
    EXPECT_EQ(proposals.back(), "QR Codes.zip");
    QProcess unzip;
    // -Z1 prints one entry name per line. The expected names carry no folder, so the temporary
    // path must not end up in the archive. The unzip program has to be installed for this check.
    unzip.start("unzip", {"-Z1", *answer});
    unzip.waitForFinished(10000);
    EXPECT_EQ(unzip.readAllStandardOutput(), "a.txt\nb.txt\n");

    answer.reset();  // cancelled
    r = share.shareFiles({a}, "Texto", EnumSharingMode::SO);
    // Cancelling still returns a result, only without a location, which lets a caller tell it from
    // the empty list above.
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->location.has_value());
}

TEST_F(ShareTest, CloudModeWithoutStorageSaysWhyAndShowsNoDialog) {
    // The upload runs on a worker; its own text reaches the caller, which
    // shows it (the sale summary, the last-sale card, the reports).
    os::InstallationSettings::setForTesting("AWS_BUCKET_URL", QString());
    QString erro;
    try {
        SharePlugin::instance().shareFiles({writeFile(dir.filePath("a.txt"), "A")}, "T", EnumSharingMode::AWS);
    } catch (const std::exception &e) {
        erro = exceptionText(e);
    }
    EXPECT_EQ(erro, QStringLiteral("Armazenamento em nuvem não configurado nesta instalação."));
    EXPECT_TRUE(links.isEmpty());
}

TEST(Fullscreen, FirstToggleEntersSecondLeaves) {
    FullScreenPluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("FullScreenPlugin"));
    FullscreenPlugin plugin;
    os::setMainWindow(nullptr);
    QWidget window;
    os::setMainWindow(&window);
    window.show();
    plugin.toggle();
    EXPECT_TRUE(plugin.isFullscreen());
    EXPECT_TRUE(os::isFullScreen());
    EXPECT_TRUE(window.findChild<QWidget *>("toast"));
    plugin.toggle();
    EXPECT_FALSE(plugin.isFullscreen());
    EXPECT_FALSE(os::isFullScreen());
    // window is a local, so the global pointer to it is cleared before it is destroyed.
    os::setMainWindow(nullptr);
    engine::Engine::instance().shutdown();
}

TEST(AwsDownloadDialog, MessageAndSendLink) {
    RemoteContext::instance().dadosEmpresa = [] {
        return DadosEmpresaRemoto{"Bar & Cia", "12.345.678/0001-95", 1, "Rua A, 10 - Centro"};
    };
    QString m = AwsDownloadDialog::mensagem("https://b/x.pdf", "Cupom");
    EXPECT_EQ(m, "Olá,\n\nSegue o link para download do documento *Cupom*:\n\n🔗 Baixe o comprovante aqui: "
                 "https://b/x.pdf\n\nAtenciosamente,\nBar & Cia\nCNPJ: 12.345.678/0001-95\nEndereço: Rua A, 10 - Centro");
    // This document number has 11 digits against 14 above, which turns the label from CNPJ to CPF.
    // The empty address drops the Endereço line, so the CPF line ends the message.
    RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Zé", "123.456.789-09", 1, ""}; };
    EXPECT_TRUE(AwsDownloadDialog::mensagem("l", "d").endsWith("\nCPF: 123.456.789-09"));

    os::InstallationSettings::setForTesting("WHATSAPP_SEND_URL", "https://api.whatsapp.com/send");
    QUrl url(AwsDownloadDialog::linkEnvio("11987654321", "a & b"));
    QUrlQuery q(url);
    EXPECT_EQ(q.queryItemValue("phone"), "5511987654321");
    // The & has to be percent-encoded in the link; left raw it would end the text parameter after
    // "a ".
    EXPECT_EQ(q.queryItemValue("text", QUrl::FullyDecoded), "a & b");
    EXPECT_EQ(AwsDownloadDialog::validarTelefone("(11) 9876-543"), QString("Telefone inválido"));
    EXPECT_FALSE(AwsDownloadDialog::validarTelefone("(11) 9876-5432").has_value());
    // The dialog: copying puts the link on the clipboard and shows the copied face.
    AwsDownloadDialog dialog("https://b/x.pdf", "Cupom");
    dialog.copiar()->click();
    EXPECT_EQ(os::clipboardText(), "https://b/x.pdf");
    EXPECT_EQ(dialog.copiar()->text(), "Código copiado!");
    // Resetting the shared context drops the company callback, so the last call has no company
    // data and must throw. It also keeps the callback from reaching later tests.
    RemoteContext::instance() = RemoteContext();
    EXPECT_THROW(AwsDownloadDialog::mensagem("l", "d"), AppException);
}

namespace {
// getFirst returns whatever a test puts in record; the save methods store nothing, so they never
// change it.
class FakeAppConfig : public IAppConfigService {
public:
    std::optional<AppConfigDto> record;
    std::optional<AppConfigDto> getFirst() const override { return record; }
    AppConfigDto saveOrUpdate(AppConfigDto r) override { return r; }
    void saveExibirProdutosPDVEmGrid(bool) override {}
};
class FakeDevice : public DeviceInfoPluginBase {
public:
    QString serial() override { return "SN1"; }
    QString manufacturer() override { return "Fab"; }
    QString model() override { return ""; }
    QString device() override { return "Placa - CPU - 8.0 GB"; }
    QString appVersion() override { return "16.4.0"; }
};
}  // namespace

TEST(DeviceInfoLoader, MapKeysAndFailures) {
    FakeAppConfig config;
    FakeDevice device;
    DeviceInfoLoader loader(config, device, [] { return std::optional<QString>(); });
    try {
        loader.fetch();
        // Reached only if fetch() returns; without a record in config there is no application
        // serial and it must throw.
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Serial do dispositivo não gerado");
    }
    config.record = AppConfigDto();
    config.record->serialAplicativo = "APP-SERIAL";
    auto map = loader.fetch();
    QStringList keys;
    for (auto it = map.begin(); it != map.end(); ++it) keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, QStringList({"operationalSystem", "operationalSystemVersion", "accessFrom", "appVersion", "cnpj",
                                 "regimeTributario", "manufacturer", "model", "serial", "serialDispositivo"}));
    EXPECT_EQ(map["cnpj"], "");
    EXPECT_EQ(map["regimeTributario"], 0);
    EXPECT_EQ(map["model"], "Unidentified");
    EXPECT_EQ(map["serial"], "APP-SERIAL");
    EXPECT_EQ(map["serialDispositivo"], "SN1");
    EXPECT_EQ(map["accessFrom"], "Placa - CPU - 8.0 GB");
}

TEST(LogInfoLoader, UsageSummaryFromTheDatabase) {
    QTemporaryDir dir;
    SqlConnection db(dir.filePath("t.db"));
    db.executeScript(
        "CREATE TABLE dados_empresa (cpf_cnpj TEXT);"
        "CREATE TABLE config_nfe (nfc_habilitada INTEGER, ultimo_numero_nfe INTEGER);"
        "CREATE TABLE config_ifood (ifood_habilitado INTEGER);"
        "CREATE TABLE config_pix (caixa_habilitado INTEGER);"
        "CREATE TABLE impressora_config (impressora_habilitada INTEGER);"
        "CREATE TABLE config_mesas_comandas (habilitado INTEGER, tipo_atendimento INTEGER);"
        "CREATE TABLE mesa_config (data_hora_deletado TEXT);"
        "CREATE TABLE comanda_config (data_hora_deletado TEXT);"
        "CREATE TABLE venda (tipo_venda INTEGER, data_hora_criado TEXT);"
        "CREATE TABLE venda_forma_pagamento (forma_pagamento INTEGER, data_hora_criado TEXT);");
    Json device{{"appVersion", "16.4.0"}, {"operationalSystem", "Linux"}, {"serial", "S1"}};

    LogInfoLoader loader(db);
    Json m = loader.fetch(device);
    // The tables are empty, so flags are false, dates are empty text and no qtd count appears.
    // Comparing the dump fixes the key order too. The device's serial comes out as
    // serialDispositivo.
    EXPECT_EQ(m.dump(),
              R"({"appVersion":"16.4.0","operationalSystem":"Linux","serialDispositivo":"S1","cnpj":"",)"
              R"("nfceHabilitado":false,"nfeConfigurado":false,"ifoodHabilitado":false,"qrCodePixHabilitado":false,)"
              R"("impressoraHabilitado":false,"deliveryUltimo":"","pixUltimo":"","atendimentoUltimaVenda":"",)"
              R"("mesasComandasHabilitado":false})");

    db.executeScript(
        "INSERT INTO config_nfe VALUES (0, 50);"
        "INSERT INTO config_mesas_comandas VALUES (1, 0);"
        "INSERT INTO mesa_config VALUES (NULL); INSERT INTO mesa_config VALUES (NULL);"
        "INSERT INTO mesa_config VALUES ('2024-01-01T00:00:00.000');"
        "INSERT INTO venda VALUES (2, '2024-03-05T10:00:00.000'); INSERT INTO venda VALUES (2, '2024-03-06T11:30:00.250');"
        "INSERT INTO venda VALUES (1, '2025-01-01T00:00:00.000');");
    m = loader.fetch(device);
    EXPECT_FALSE(m["nfeConfigurado"]);  // NFC-e off: never configured, whatever the NF-e number
    // Three rows went in and one has a deletion time, so 3 - 1 = 2.
    EXPECT_EQ(m["qtdMesasCadastradas"], 2);
    EXPECT_FALSE(m.contains("qtdComandasCadastradas"));
    // The later of the two sales with tipo_venda 2 wins; the 2025 sale has type 1 and does not
    // count. The text has no offset, so Qt reads it as local time and the result is "2024-03-06
    // 11:30:00.250".
    EXPECT_EQ(m["deliveryUltimo"], QDateTime::fromString("2024-03-06T11:30:00.250", Qt::ISODateWithMs)
                                      .toLocalTime().toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString());
    EXPECT_TRUE(m["mesasComandasHabilitado"]);

    // A settings table not created yet (iFood): the summary still goes, with iFood off.
    db.executeScript("DROP TABLE config_ifood;");
    ASSERT_NO_THROW(m = loader.fetch(device));
    EXPECT_FALSE(m["ifoodHabilitado"]);
    EXPECT_TRUE(m["mesasComandasHabilitado"]);
}
