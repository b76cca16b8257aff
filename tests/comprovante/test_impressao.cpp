// Receipts end to end: the printer test receipt laid out, printed through the
// print job to a TCP listener and to a pty offered as a USB printer, its QR
// band read back; the cash drawer; the pause after a mode-1 receipt.
#include "app/shared/comprovante/documentos/comprovante_teste.h"
#include "app/shared/comprovante/impressao_comprovante_service.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/plugins/printer_plugin_base/printer_plugin_base.h"
#include "libs/caspero/src/printer_elgin.h"
#include "libs/marquel/src/comprovante.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"
#include "plugins/usb_printer/usb_printer_plugin.h"
#include "tests/comprovante/escpos_raster.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/pty_printer.h"
#include "tests/support/tcp_printer.h"

#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// The length of the document decides which name the header prints. Both names contain "Preço", so
// the tests also see that the accent is gone from the bytes sent.
DadosEmpresaDto empresa(bool cnpj) {
    DadosEmpresaDto e;
    e.razaoSocial = QStringLiteral("Mercado Bom Preço Ltda");
    e.nome = QStringLiteral("Bom Preço");
    e.cpfCnpj = cnpj ? QStringLiteral("12345678000199") : QStringLiteral("12345678909");
    e.fone = QStringLiteral("(11) 3333-4444");
    e.endereco.logradouro = QStringLiteral("Rua das Flores");
    e.endereco.numero = QStringLiteral("10");
    return e;
}

// The connection goes into the field that belongs to the transport. For a type other than network
// and usbSerial it is dropped and both fields stay unset.
ImpressoraConfigDto impressora(EnumPrinterType tipo, const QString &conexao, int colunas,
                               EnumPrinterMode modo = EnumPrinterMode::desabilitado) {
    ImpressoraConfigDto i;
    i.impressoraHabilitada = true;
    i.tipoComunicacaoImpressora = tipo;
    if (tipo == EnumPrinterType::network) i.ipComunicacao = conexao;
    if (tipo == EnumPrinterType::usbSerial) i.portaComunicacao = conexao;
    i.numeroColunas = colunas;
    i.configuracao = modo;
    return i;
}

// Path in the output folder for the pictures that a test leaves behind to be looked at.
QString output(const QString &name) {
    return pastaDeSaida() + QLatin1Char('/') + name;
}

// The clock and the sleeper are static, shared by the whole process. SetUp replaces them and
// TearDown puts the defaults back, so that one test cannot change the time or the pauses of the
// next.
class ImpressaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The receipt prints its date and time, so two layouts are equal byte for byte just
        // because the clock stands still.
        ComprovanteDocumento::setRelogio([] { return QDateTime(QDate(2026, 12, 24), QTime(18, 30, 5)); });
        // Pauses are written down instead of waited for. The lambda holds this fixture's address,
        // so it must be removed before the fixture is destroyed.
        ImpressaoComprovanteService::setSleeper([this](std::chrono::milliseconds ms) { sleeps.push_back(ms.count()); });
        // Done for each test, since TearDown shuts the engine down.
        UsbSerialPrinterPluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("UsbSerialPrinterPlugin"));
    }
    void TearDown() override {
        ComprovanteDocumento::setRelogio({});
        ImpressaoComprovanteService::setSleeper({});
        // Also ends the channel handlers of a test, which may refer to its local variables.
        engine::Engine::instance().shutdown();
    }
    std::vector<long> sleeps;
};

// The same receipt laid out without printing.
QByteArray expected(const DadosEmpresaDto &e, const ImpressoraConfigDto &i) {
    // Uses layout() where the printing path uses build(), so nothing is sent and the bytes serve
    // as the reference.
    ComprovanteTeste teste(e, i, false);
    return teste.layout().getBytes();
}

// Network and USB must carry the same bytes for both kinds of document and both paper widths. The
// network job is compared with the layout first and then serves as the reference for USB.
TEST_F(ImpressaoTest, TestReceiptReachesNetworkAndUsbPrintersByteForByte) {
    struct Case {
        bool cnpj;
        int colunas;
    } cases[] = {{true, 48}, {false, 48}, {true, 42}, {false, 42}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "cnpj " << c.cnpj << " colunas " << c.colunas);
        TcpPrinter rede;
        const auto ir = impressora(EnumPrinterType::network, QStringLiteral("127.0.0.1:%1").arg(rede.port()), c.colunas);
        ComprovanteTeste(empresa(c.cnpj), ir, false).build();
        // at() throws when no job has arrived, which ends the test here instead of comparing
        // nothing.
        const QByteArray bytes = rede.jobs().at(0);
        EXPECT_EQ(bytes, expected(empresa(c.cnpj), ir));

        PtyPrinter usb;
        const auto iu = impressora(EnumPrinterType::usbSerial, usb.path(), c.colunas);
        ComprovanteTeste(empresa(c.cnpj), iu, false).build();
        // The length of the network job tells how many bytes to expect on the pty.
        EXPECT_EQ(usb.received(bytes.size()), bytes);

        // What the header and the layout depend on.
        EXPECT_EQ(bytes.contains("CNPJ: 12345678000199"), c.cnpj);
        // The bytes hold "Preco" where the data says "Preço": the accent is dropped on the way to
        // the printer.
        EXPECT_TRUE(bytes.contains(c.cnpj ? "Mercado Bom Preco Ltda" : "Bom Preco"));
        // The two-line sample appears on paper narrower than 48 columns, so it is expected at 42
        // and must be absent at 48.
        EXPECT_EQ(bytes.contains("Impressao em duas linhas"), c.colunas < 48);
        EXPECT_TRUE(bytes.contains("Data/Hora: 24/12/26 18:30:05"));
        EXPECT_TRUE(bytes.contains("NAO E DOCUMENTO FISCAL"));
        // The paper is fed five lines before the closing command, so the last text has moved on by
        // the time that command is carried out.
        EXPECT_TRUE(bytes.endsWith(QByteArray("\n\n\n\n\n\x1B\x6D")));
    }
}

TEST_F(ImpressaoTest, QrBandOfTheTestReceiptReads) {
    // The receipt is laid out and not printed, so nothing needs to listen at this address.
    const auto i = impressora(EnumPrinterType::network, "127.0.0.1:1", 48);
    const auto images = bitImages(expected(empresa(true), i));
    // Without a logo the QR code is the one picture in the job.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width(), 399);
    // Reading the code back shows that the picture rebuilt from the printer bytes has its bands in
    // the right order and its dots intact.
    EXPECT_EQ(zbarRead(images[0], output("qr_band_48.png")), "QR Code de exemplo.");
}

TEST_F(ImpressaoTest, LogoHeaderPrintsAsBitImage) {
    DadosEmpresaDto e = empresa(true);
    // A real PNG is needed here, because the logo is decoded and drawn on the way to the bit
    // image.
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    e.logoEmpresa = png;
    // The last argument turns the logo header on; the other receipts of these tests pass false.
    ComprovanteTeste teste(e, impressora(EnumPrinterType::network, "127.0.0.1:1", 32), true);
    const auto images = bitImages(teste.layout().getBytes());
    ASSERT_EQ(images.size(), 2u);  // the logo with its caption, then the QR code
    EXPECT_EQ(images[0].width(), 385);
    images[0].save(output("logo_header_32.png"));
    EXPECT_FALSE(teste.comprovante().getBytes().contains("Mercado Bom Preco Ltda\n"));  // drawn, not written
}

// In pos mode the job is one PNG file and not a stream of printer commands. It must load as a
// picture, keep the paper width and hold a QR code that can still be read.
TEST_F(ImpressaoTest, PictureModeDeliversOnePng) {
    TcpPrinter rede;
    const auto i = impressora(EnumPrinterType::network, QStringLiteral("127.0.0.1:%1").arg(rede.port()), 48,
                              EnumPrinterMode::pos);
    ComprovanteTeste(empresa(true), i, false).build();
    const QByteArray bytes = rede.jobs().at(0);
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage picture = QImage::fromData(bytes, "PNG");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 400);
    EXPECT_EQ(zbarRead(picture, output("comprovante_teste_pos.png")), "QR Code de exemplo.");
}

// One job is expected per table row, in the order of the calls. A command given as decimal numbers
// becomes bytes: "27, 112, 48" is 1b 70 30, and blanks after the commas do not matter.
TEST_F(ImpressaoTest, DrawerCommandPerModel) {
    TcpPrinter rede;
    auto i = impressora(EnumPrinterType::network, QStringLiteral("127.0.0.1:%1").arg(rede.port()), 48);
    i.gavetaDinheiroHabilitado = true;
    struct Case {
        std::optional<EnumGavetaDinheiroImpressora> modelo;
        // A given command wins over the model: the last row names a model whose own bytes are
        // 1b768c, yet 1b70 is sent. Two of the rows without a command expect a single zero byte.
        std::optional<QString> command;
        const char *bytes;
    } cases[] = {
        {EnumGavetaDinheiroImpressora::bematech, std::nullopt, "1b768c"},
        {EnumGavetaDinheiroImpressora::daruma, std::nullopt, "1b70"},
        {EnumGavetaDinheiroImpressora::epson, std::nullopt, "1b700019fa"},
        {EnumGavetaDinheiroImpressora::elgin, std::nullopt, "00"},
        {EnumGavetaDinheiroImpressora::personalizado, std::nullopt, "00"},
        {EnumGavetaDinheiroImpressora::personalizado, QString("27, 112, 48"), "1b7030"},
        {EnumGavetaDinheiroImpressora::bematech, QString("27,112"), "1b70"},
    };
    // The same settings are reused and just the model changes, so a difference between jobs comes
    // from the table.
    for (const auto &c : cases) {
        i.gavetaModeloImpressora = c.modelo;
        ImpressaoComprovanteService::abrirGaveta(i, c.command);
    }
    const auto jobs = rede.jobs(std::size(cases));
    ASSERT_EQ(jobs.size(), std::size(cases));
    for (size_t k = 0; k < jobs.size(); ++k) EXPECT_EQ(jobs[k].toHex(), QByteArray(cases[k].bytes)) << k;
    // Opening the drawer does not pause as a mode-1 receipt does.
    EXPECT_TRUE(sleeps.empty());
}

// The settings have no connection at all, so these messages can come just from the checks made
// before connecting. The printer is checked before the drawer: with both off, the message names
// the printer.
TEST_F(ImpressaoTest, DrawerRefusalsComeBeforeAnyTransport) {
    ImpressoraConfigDto off;
    // Returns the message of the refusal, or an empty string if nothing was thrown, which then
    // fails the comparison.
    auto message = [](const ImpressoraConfigDto &i) {
        try {
            ImpressaoComprovanteService::abrirGaveta(i);
        } catch (const AppException &e) {
            // current_exception() gives the exception being handled, so it has to be called inside
            // the catch.
            EXPECT_TRUE(PrinterErrorDialog::isSettingsError(std::current_exception()));
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(message(off), "Impressora não habilitada.");
    off.impressoraHabilitada = true;
    EXPECT_EQ(message(off), "Gaveta de dinheiro não habilitada");
    EXPECT_TRUE(PrinterErrorDialog::isSettingsError(std::make_exception_ptr(PrinterNotConfiguredException())));
    // A plain PrinterException is a failure of the device or the connection and does not count as
    // a settings error.
    EXPECT_FALSE(PrinterErrorDialog::isSettingsError(std::make_exception_ptr(PrinterException("x"))));
}

// With isElginMiniPdv set, the drawer opens through the method channel and not through the network
// address, where nothing listens. The handler below plays the device: it records the method names
// and replies with a code, 0 for success.
TEST_F(ImpressaoTest, ElginMiniPdvOpensItsOwnDrawer) {
    std::vector<std::string> calls;
    // The handler captures these by reference, so a change here alters the next reply without
    // registering it again. They must outlive the handler.
    int answer = 0;
    bool silent = false;
    engine::MethodChannel(engine::Engine::instance().messenger(), PrinterElgin::kChannelName)
        .setMethodCallHandler([&](const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
            calls.push_back(call.method);
            // Success without a value: the caller gets no code and must turn that into 9999.
            if (silent) result->success();
            else result->success(engine::EncodableValue(answer));
        });
    ImpressoraConfigDto i = impressora(EnumPrinterType::network, "127.0.0.1:1", 48);
    i.gavetaDinheiroHabilitado = true;
    i.isElginMiniPdv = true;
    i.gavetaModeloImpressora = EnumGavetaDinheiroImpressora::elgin;
    ImpressaoComprovanteService::abrirGaveta(i);
    EXPECT_EQ(calls, std::vector<std::string>{"elginCashier"});
    silent = true;
    EXPECT_EQ(PrinterElgin::instance().elginCashier(), 9999);
    silent = false;
    // A known negative code becomes an exception that carries the code, its type and a readable
    // message.
    answer = -21;
    try {
        ImpressaoComprovanteService::abrirGaveta(i);
        FAIL();
    } catch (const PrinterException &e) {
        EXPECT_EQ(e.message(), "Elgin error code: -21, type: DISPOSITIVO_NAO_ENCONTRADO, message: O dispositivo não foi encontrado.");
    }
    // The internal printer starts once, then prints raw bytes.
    answer = 0;
    // Cleared so that the list below starts with the first print and not with the drawer calls.
    calls.clear();
    PrinterElgin::instance().print({std::nullopt, "ab"});
    PrinterElgin::instance().print({std::nullopt, "cd"});
    // Two prints give one start and two pairs of reset and printRaw: the started state is kept
    // between calls, and the reset comes before the bytes.
    EXPECT_EQ(calls, (std::vector<std::string>{"startInternalPrinter", "reset", "printRaw", "reset", "printRaw"}));
    // A code without an entry of its own still has to reach the user, so the general message
    // quotes the number.
    answer = -500;
    try {
        PrinterElgin::instance().print({std::nullopt, "x"});
        FAIL();
    } catch (const PrinterException &e) {
        EXPECT_EQ(e.message(), "Erro desconhecido ou não capturado (-500)");
    }
    // Removes the handler, so the call below finds nobody to answer it. TearDown shuts the engine
    // down once more.
    engine::Engine::instance().shutdown();
    EXPECT_THROW(Elgin::elginCashier(), PrinterException);  // no handler on the desktop
}

// The pause is 140 ms for each line feed plus 700 ms, and 600 ms more above 5000 bytes. So 30
// feeds give 140 * 30 + 700 = 4900, and 40 feeds in 6000 bytes give 5600 + 700 + 600 = 6900.
TEST_F(ImpressaoTest, PauseAfterAModeOneReceipt) {
    ImpressoraConfigDto modo1 = impressora(EnumPrinterType::network, "x", 48, EnumPrinterMode::modo1);
    const ImpressoraConfig config(1);
    // Builds a job with an exact number of feeds and an exact size. The total must not be smaller
    // than the number of feeds, or the second length turns negative.
    auto bytes = [](int linhas, int total) { return QByteArray(linhas, '\n') + QByteArray(total - linhas, 'A'); };
    using ms = std::chrono::milliseconds;
    EXPECT_EQ(ImpressaoComprovanteService::smartDelay(bytes(30, 2000), modo1, config), ms(4900));
    EXPECT_EQ(ImpressaoComprovanteService::smartDelay(bytes(40, 6000), modo1, config), ms(6900));
    // The limit itself still counts as small: 5000 bytes add nothing, 5001 add the 600 ms.
    EXPECT_EQ(ImpressaoComprovanteService::smartDelay(bytes(30, 5000), modo1, config), ms(4900));
    EXPECT_EQ(ImpressaoComprovanteService::smartDelay(bytes(30, 5001), modo1, config), ms(5500));
    ImpressoraConfigDto modo2 = modo1;
    modo2.configuracao = EnumPrinterMode::modo2;
    EXPECT_EQ(ImpressaoComprovanteService::smartDelay(bytes(30, 2000), modo2, ImpressoraConfig(2)), ms(0));

    // A printed receipt waits after it; mode 2 does not.
    TcpPrinter rede;
    const QString addr = QStringLiteral("127.0.0.1:%1").arg(rede.port());
    for (auto modo : {EnumPrinterMode::modo1, EnumPrinterMode::modo2}) {
        // The builder and the service both get the mode's number, so the bytes and the pause
        // follow the same mode.
        auto c = std::make_shared<Comprovante>(48, ImpressoraConfig(EnumPrinterModeInfo::value(modo)));
        for (int k = 0; k < 10; ++k) c->text("linha");
        ImpressaoComprovanteService(c, impressora(EnumPrinterType::network, addr, 48, modo),
                                    ImpressoraConfig(EnumPrinterModeInfo::value(modo)))
            .imprimir();
    }
    // Mode 1 opens with LF and each text line ends with one: 11 feeds.
    EXPECT_EQ(sleeps, std::vector<long>{140 * 11 + 700});
}

// A failure inside the USB job must come out of imprimir() as an exception with its message, and
// not be lost in the plugin.
TEST_F(ImpressaoTest, UsbJobFailureReachesTheCaller) {
    PtyPrinter usb;
    // Another name in the pty's folder, not the path it is offered under, so the connection cannot
    // start.
    auto i = impressora(EnumPrinterType::usbSerial, usb.dir() + "/lp9", 48);
    auto c = std::make_shared<Comprovante>(48, ImpressoraConfig(0));
    ImpressaoComprovanteService job(c, i, ImpressoraConfig(0));
    try {
        job.imprimir();
        FAIL();
    } catch (const PrinterException &e) {
        EXPECT_EQ(e.message(), "A conexão serial não foi iniciada.");
    }
    // An unset flag counts as disabled, just as false would. The refusal has its own exception
    // type, so callers can tell it from a failed connection.
    i.impressoraHabilitada.reset();
    EXPECT_THROW(ImpressaoComprovanteService(c, i, ImpressoraConfig(0)).imprimir(), PrinterDisabledException);
}

// Looking up a plugin fails with an exception, not a null result, both for a missing type and for
// one without a plugin.
TEST(PrinterPluginBase, LookupAndDeviceRecords) {
    try {
        PrinterPluginBase::instance().getPluginByPrinterType(std::nullopt);
        FAIL();
    } catch (const PrinterException &e) {
        EXPECT_EQ(e.message(), "Comunicação com a impressora não suportada.");
    }
    EXPECT_THROW(PrinterPluginBase::instance().getPluginByPrinterType(EnumPrinterType::sdk), PrinterException);
    // The device's address goes into the field of its transport, and the fields of the other
    // transports stay empty. Width and mode start from defaults: 58, 32 columns and desabilitado.
    const auto r = PrinterPluginBase::parseFromPrinterDevice({"Caixa", QString("10.0.0.5:9100"), EnumPrinterType::network});
    EXPECT_EQ(r.ipComunicacao, "10.0.0.5:9100");
    EXPECT_FALSE(r.portaComunicacao);
    EXPECT_FALSE(r.serialImpressora);
    EXPECT_EQ(r.tamanhoBobinaImpressora, 58);
    EXPECT_EQ(r.numeroColunas, 32);
    EXPECT_EQ(r.configuracao, EnumPrinterMode::desabilitado);
    // The record has an id but no creation date: it is ready to be edited and has not been stored
    // yet.
    EXPECT_TRUE(r.fields.id);
    EXPECT_FALSE(r.fields.dataHoraCriado);
    // A device that was merely found does not become an enabled printer.
    EXPECT_FALSE(r.impressoraHabilitada.value_or(false));
}

}  // namespace
