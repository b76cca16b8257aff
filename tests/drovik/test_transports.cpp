#include "libs/drovik/src/bluetooth/conexao_com_limite.h"
#include "libs/drovik/src/bluetooth/printer_bluetooth.h"
#include "libs/drovik/src/exceptions/printer_exception.h"
#include "libs/drovik/src/network/printer_network.h"
#include "libs/drovik/src/usb/printer_usb_serial.h"
#include "libs/lumiset/src/lumiset.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"
#include "plugins/usb_printer/usb_printer_plugin.h"
#include "tests/support/pty_printer.h"
#include "tests/support/tcp_printer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

namespace {

// The content depends only on the length, so a test can call it again to get the expected bytes.
// The default 300 runs through 0 to 255 and then starts over with 0 to 43.
QByteArray receipt(int n = 300) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i) bytes.append(char(i % 256));  // every byte value, LF and NUL included
    return bytes;
}

// Turns the outcome of a print into text that can be compared. Success gives "<no error>", so a
// missing failure shows up as a mismatch, and an exception of an unrelated type passes through and
// fails the test.
QString printError(IPrinterPlugin &plugin, const PrintParams &params) {
    try {
        plugin.print(params);
    } catch (const PrinterException &e) {
        // The catch also accepts derived exceptions; typeid looks at the actual type, so a
        // transport's own subclass getting out is reported here.
        EXPECT_EQ(typeid(e), typeid(PrinterException)) << "leaves as a plain PrinterException";
        return e.message();
    }
    return QStringLiteral("<no error>");
}

TEST(PrinterNetwork, DeliversTheBytesToHostAndPortIgnoringBlanks) {
    TcpPrinter printer;
    PrinterNetwork network;
    network.print({QStringLiteral(" 127.0.0.1 : %1 ").arg(printer.port()), receipt()});
    const auto jobs = printer.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], receipt());
}

TEST(PrinterNetwork, FailuresNameTheConfiguredAddress) {
    SilentTcpPort silent;
    const QString refused = QStringLiteral("127.0.0.1:%1").arg(closedTcpPort());
    const QString hanging = QStringLiteral("127.0.0.1:%1").arg(silent.port());
    const QString formato = QStringLiteral("O IP da impressora não está no formato correto.");
    // "host" has no port and still ends in the general communication message, not the format one.
    // The format message is for a port that is not a number, a blank host, and a port above 65535
    // such as 70000.
    struct Case {
        std::optional<QString> address;
        QString message;
    } cases[] = {
        {refused, "A impressora recusou a comunicação. Verifique o IP configurado."},
        {hanging, "O tempo limite de conexão foi alcançado. Verifique a sua impressora."},
        {QString("host"), "Não foi possível realizar a comunicação com a impressora."},
        {QString("host:x"), formato},
        {QString(" :9100"), formato},
        {QString("127.0.0.1:70000"), formato},
        {std::nullopt, "O IP da impressora não foi informado."},
    };
    PrinterNetwork network(300);
    for (const auto &c : cases) {
        // The address is repeated exactly as configured, leading blank included, and an absent one
        // is shown as the word null.
        const QString shown = c.address ? *c.address : QStringLiteral("null");
        EXPECT_EQ(printError(network, {c.address, receipt(10)}), c.message + "\nIP configurado: \"" + shown + "\"");
    }
}

// The Bluetooth printer's connect and write, told by a TCP peer on this
// machine: a refusal answers at once, a peer that never completes the
// handshake or never reads ends at the limit, not when the kernel gives up.
TEST(ConexaoComLimite, RefusedAtOnceSilentAtTheLimit) {
    SilentTcpPort silent;
    TcpPrinter printer;
    // Port and address go into the structure in network byte order, hence htons and htonl.
    const auto endereco = [](int porta) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(porta));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    };
    const struct {
        const char *oQue;
        int porta;
        int erro;
    } casos[] = {
        {"closed port", closedTcpPort(), ECONNREFUSED},
        {"handshake unanswered", silent.port(), ETIMEDOUT},
        {"listening printer", printer.port(), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oQue);
        // Each case gets a socket of its own, because one that has been through a failed connect
        // cannot be relied on for another attempt.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        const sockaddr_in a = endereco(c.porta);
        const auto antes = std::chrono::steady_clock::now();
        // The outcome is the returned error number, with 0 for success, so errno is not consulted.
        EXPECT_EQ(drovik::conectarComLimite(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a, std::chrono::milliseconds(400)),
                  c.erro);
        const auto levou = std::chrono::steady_clock::now() - antes;
        // Only the unanswered handshake has to use up its 400 ms; a result before that would mean
        // the limit was cut short. The 30 second bound applies to every case and is wide enough
        // for a slow machine.
        if (c.erro == ETIMEDOUT) {
            EXPECT_GE(levou, std::chrono::milliseconds(400));
        }
        EXPECT_LT(levou, std::chrono::seconds(30)) << "never the kernel's own minutes";
        if (c.erro == 0) {
            const QByteArray bytes = receipt();
            // The write uses the descriptor just connected, so this also shows that the connect
            // leaves it fit for writing.
            EXPECT_EQ(drovik::escreverComLimite(fd, bytes.constData(), size_t(bytes.size()), std::chrono::seconds(5)), 0);
        }
        ::close(fd);
        // Read after the close, when the printer has been sent the end of the stream.
        if (c.erro == 0) {
            const auto jobs = printer.jobs();
            ASSERT_EQ(jobs.size(), 1u);
            EXPECT_EQ(jobs[0], receipt());
        }
    }
}

TEST(ConexaoComLimite, AWriteNobodyReadsEndsAtTheLimit) {
    // A pair whose other end never reads: the buffers fill, then the limit.
    int par[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par), 0);
    // Adds O_NONBLOCK to the flags already set, on the writing end only. On a blocking descriptor
    // a plain write could itself wait for room, outside any limit.
    ASSERT_EQ(::fcntl(par[0], F_SETFL, ::fcntl(par[0], F_GETFL, 0) | O_NONBLOCK), 0);
    // 8 << 20 is 8 MiB, chosen to be more than the socket buffers take, so the write cannot
    // complete.
    const QByteArray muito(8 << 20, 'x');
    EXPECT_EQ(drovik::escreverComLimite(par[0], muito.constData(), size_t(muito.size()), std::chrono::milliseconds(300)),
              ETIMEDOUT);
    ::close(par[1]);
    // With the other end closed, a write normally raises SIGPIPE, whose default action ends the
    // process. The failure has to come back as a non-zero code instead; which code is left open.
    EXPECT_NE(drovik::escreverComLimite(par[0], "x", 1, std::chrono::milliseconds(300)), 0) << "a peer gone fails";
    ::close(par[0]);
}

// The refusal comes from getPrinter itself, before there is a printer to print with.
TEST(PrinterPlugin, SdkHasNoTransport) {
    try {
        IPrinterPlugin::getPrinter(EnumPrinterType::sdk);
        FAIL();
    } catch (const PrinterException &e) {
        EXPECT_EQ(e.message(), "Para o tipo SDK, utilize o Ferrit.");
    }
}

// Registers the real plug-in before each test and shuts the engine down after it, so a handler
// installed by one test does not answer in the next.
class UsbTest : public ::testing::Test {
protected:
    void SetUp() override {
        UsbSerialPrinterPluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("UsbSerialPrinterPlugin"));
    }
    void TearDown() override { engine::Engine::instance().shutdown(); }

    // Replaces the plug-in by a handler of the test.
    void fakeHandler(engine::MethodChannel::Handler handler) {
        // Setting a handler on the same channel name displaces the plug-in's. The channel object
        // is a temporary, while the handler must stay in force for the calls that follow.
        engine::MethodChannel(engine::Engine::instance().messenger(), Lumiset::kChannelName)
            .setMethodCallHandler(std::move(handler));
    }
};

TEST_F(UsbTest, DeliversToTheDeviceInBothSendingModes) {
    PtyPrinter printer;
    PrinterUsbSerial usb;
    const auto devices = usb.getPrintersDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0], (PrinterDevice{"Impressora USB", printer.path(), EnumPrinterType::usbSerial}));

    // The last argument selects the sending mode: true sends the data whole, false byte by byte.
    // The two jobs make 300 + 40 = 340 bytes, which must arrive in order and without a gap.
    usb.print({printer.path(), receipt(), true});
    usb.print({printer.path(), receipt(40), false});
    EXPECT_EQ(printer.received(340), receipt() + receipt(40));
}

TEST_F(UsbTest, ByteByByteModeWritesOneByteAtATime) {
    std::vector<size_t> writes;
    fakeHandler([&](const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
        // The fake has to list the path being printed to, as a device that is not listed is
        // refused before anything is written.
        if (call.method == "listPrinters") {
            result->success(engine::EncodableValue(engine::EncodableList{
                engine::EncodableValue(engine::EncodableMap{{engine::EncodableValue("path"), engine::EncodableValue("/tmp")}})}));
            return;
        }
        const auto *data = call.arguments["data"].getIf<engine::EncodableBytes>();
        writes.push_back(data->size());
        // Reports the full count as written; a smaller number would be taken as a failed print.
        result->success(engine::EncodableValue(int64_t(data->size())));
    });
    // Three bytes give three calls of size 1 in this mode, and a single call of size 3 in the
    // other.
    PrinterUsbSerial().print({QStringLiteral("/tmp"), QByteArray("abc"), false});
    EXPECT_EQ(writes, (std::vector<size_t>{1, 1, 1}));
    writes.clear();
    PrinterUsbSerial().print({QStringLiteral("/tmp"), QByteArray("abc"), true});
    EXPECT_EQ(writes, (std::vector<size_t>{3}));
}

TEST_F(UsbTest, ListsOneDevicePerInterfacePrefix) {
    fakeHandler([](const engine::MethodCall &, std::unique_ptr<engine::MethodResult> result) {
        engine::EncodableList list;
        // The part before the brace identifies the device: the first two paths share it and differ
        // only in {a} and {b}. One entry is kept for them, the first, with its path whole.
        for (const char *p : {"\\\\?\\usb#vid_1{a}", "\\\\?\\usb#vid_1{b}", "\\\\?\\usb#vid_2{a}"})
            list.push_back(engine::EncodableValue(engine::EncodableMap{{engine::EncodableValue("path"), engine::EncodableValue(p)}}));
        result->success(engine::EncodableValue(std::move(list)));
    });
    EXPECT_EQ(Lumiset().getUsbPrinters(), (QStringList{"\\\\?\\usb#vid_1{a}", "\\\\?\\usb#vid_2{a}"}));
}

TEST_F(UsbTest, FailedOrShortWritesAreNotSuccess) {
    PtyPrinter printer;
    struct Case {
        // Receives the size of the data sent, so a case can answer relative to it. For 10 bytes
        // the second case reports 9, a successful call that must still end as an error.
        std::function<void(engine::MethodResult &, size_t)> answer;
        QString message;
    } cases[] = {
        {[](engine::MethodResult &r, size_t) { r.error("PRINTER_ERROR", "Falha ao enviar para a impressora: I/O error"); },
         "Falha ao enviar para a impressora: I/O error"},
        {[](engine::MethodResult &r, size_t n) { r.success(engine::EncodableValue(int64_t(n - 1))); },
         "A impressora recebeu só 9 de 10 bytes."},
    };
    for (const auto &c : cases) {
        // The handler holds references to the current case and is replaced in each round before
        // the next print.
        fakeHandler([&](const engine::MethodCall &call, std::unique_ptr<engine::MethodResult> result) {
            if (call.method == "listPrinters") {
                result->success(engine::EncodableValue(engine::EncodableList{engine::EncodableValue(
                    engine::EncodableMap{{engine::EncodableValue("path"), engine::EncodableValue(printer.path().toStdString())}})}));
                return;
            }
            c.answer(*result, call.arguments["data"].getIf<engine::EncodableBytes>()->size());
        });
        PrinterUsbSerial usb;
        EXPECT_EQ(printError(usb, {printer.path(), receipt(10), true}), c.message);
    }
}

TEST_F(UsbTest, MissingOrUnknownDeviceFails) {
    PtyPrinter printer;
    PrinterUsbSerial usb;
    EXPECT_EQ(printError(usb, {std::nullopt, receipt(1)}), "A porta serial não foi informada.");
    // The path lies in the same directory as the existing printer but is not one of the listed
    // devices.
    EXPECT_EQ(printError(usb, {printer.dir() + "/lp7", receipt(1)}), "A conexão serial não foi iniciada.");
}

TEST_F(UsbTest, PrinterUnpluggedMidJobFailsInTheCaller) {
    PtyPrinter printer(false);  // nobody reads: the write blocks once the pty is full
    // std::launch::async forces a separate thread; a deferred job would not start until get(). The
    // 1 MiB receipt is far more than a pty buffers, so the write stays blocked.
    auto job = std::async(std::launch::async, [&] {
        PrinterUsbSerial usb;
        return printError(usb, {printer.path(), receipt(1 << 20), true});
    });
    // Still running after 300 ms shows the job is stuck in the write, so the unplugging really
    // happens in the middle of it.
    ASSERT_EQ(job.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    printer.unplug();
    ASSERT_EQ(job.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // Only the beginning is compared, since the rest of the message depends on the error reported
    // for the lost device.
    EXPECT_TRUE(job.get().startsWith("Falha ao enviar para a impressora"));
}

// Bluetooth over a pty per address: what the printer at an address received.
class PtyBluetooth : public IBluetoothSerialService {
public:
    // The owner is a plain pointer used in close(), so the service must outlive its connections.
    struct Connection : IBluetoothConnection {
        int fd;
        PtyBluetooth *owner;
        QString address;
        void writeAll(const QByteArray &bytes) override {
            // A partial write counts as a failure too, as nothing here sends the remainder.
            if (::write(fd, bytes.constData(), bytes.size()) != bytes.size())
                throw BluetoothPlatformException("write_error", "falha");
        }
        void close() override {
            ::close(fd);
            owner->closed << address;
        }
    };
    BluetoothState state() override {
        // Missing hardware is told by an exception, not by a state value.
        if (!hardware) throw BluetoothMissingException();
        return BluetoothState::ligado;
    }
    void requestEnable() override {}
    std::vector<BluetoothDevice> bondedDevices() override {
        // The second device has an empty name, which brings out the replacement name checked in
        // the test below.
        return {{"MPT-II", "00:11:22:33:44:55"}, {"", "66:77:88:99:AA:BB"}};
    }
    std::unique_ptr<IBluetoothConnection> connect(const QString &address) override {
        // Thrown before anything is recorded, so a refused address leaves no entry in the list of
        // opened links.
        if (!printers.count(address)) throw BluetoothPlatformException("connect_error", "refused");
        auto c = std::make_unique<Connection>();
        // O_NOCTTY keeps the pty from becoming the controlling terminal of the test process.
        c->fd = ::open(QFile::encodeName(printers.at(address)->slaveName()).constData(), O_WRONLY | O_NOCTTY);
        c->owner = this;
        c->address = address;
        opened << address;
        return c;
    }
    bool hardware = true;
    // The printers belong to the test; the map only points to them.
    std::map<QString, PtyPrinter *> printers;
    QStringList opened, closed;
};

TEST(PrinterBluetooth, ReusesTheLinkAndSwitchesAddresses) {
    PtyPrinter a, b;
    auto service = std::make_shared<PtyBluetooth>();
    service->printers = {{"00:11:22:33:44:55", &a}, {"66:77:88:99:AA:BB", &b}};
    BluetoothInstance::instance().setService(service);
    PrinterBluetooth bt;
    bt.print({QString("00:11:22:33:44:55"), "um"});
    bt.print({QString("00:11:22:33:44:55"), "dois"});
    bt.print({QString("66:77:88:99:AA:BB"), "tres"});
    // Both jobs to the first address arrive one after the other, "um" and "dois" making 6 bytes.
    EXPECT_EQ(a.received(6), "umdois");
    EXPECT_EQ(b.received(4), "tres");
    // Three prints open two links: the second print reuses the first link, and the third closes it
    // before or after opening its own. The link to the second address is still open here, so it is
    // absent from the closed list.
    EXPECT_EQ(service->opened, (QStringList{"00:11:22:33:44:55", "66:77:88:99:AA:BB"}));
    EXPECT_EQ(service->closed, QStringList{"00:11:22:33:44:55"});

    const auto devices = bt.getPrintersDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[1].nome, "Nome não encontrado");
    EXPECT_EQ(devices[1].tipo, EnumPrinterType::bluetooth);

    EXPECT_EQ(printError(bt, {QString("AA:AA:AA:AA:AA:AA"), "x"}), "Não foi possível conectar à impressora.");
    EXPECT_EQ(printError(bt, {std::nullopt, "x"}), "Conexão bluetooth não informado.");
    service->hardware = false;
    // The earlier prints may have left a known state in the shared instance. Resetting it makes
    // the next print ask the service again and meet the missing hardware.
    BluetoothInstance::instance().state = BluetoothState::indeterminado;
    EXPECT_EQ(printError(bt, {QString("00:11:22:33:44:55"), "x"}), "Este dispositivo não possui hardware para bluetooth.");
    // The instance is shared by the whole process, so the fake service is taken out before the
    // printers it points to are destroyed.
    BluetoothInstance::instance().setService(nullptr);
}

}  // namespace
