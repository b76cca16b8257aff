/*
 * Drives the desktop plug-ins through their channels, as an application would, and checks the
 * effects on a pseudo-terminal, temporary files, a real widget and the list of opened URLs. The
 * fixture registers the plug-ins anew before each test and shuts the engine down after it.
 * Requests go through call(), which wraps the arguments in a map and waits for the reply; the
 * audio events travel the other way, from the plug-in to a handler the test installs. Failures are
 * expected as error codes in the reply, not as exceptions.
 */
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"
#include "platform/os/main_window.h"
#include "plugins/audio/audio_plugin.h"
#include "plugins/full_screen/full_screen_plugin.h"
#include "plugins/permissions/permissions_plugin.h"
#include "plugins/serial_port/serial_port_plugin.h"
#include "plugins/share/share_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"
#include "plugins/usb_printer/usb_printer_plugin.h"
#include "tests/support/url_recorder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace engine;

namespace {

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto reg = [](const char *name) { return ZantrelEngineGetPluginRegistrar(name); };
        SerialPortPluginRegisterWithRegistrar(reg("SerialPortPlugin"));
        UsbSerialPrinterPluginRegisterWithRegistrar(reg("UsbSerialPrinterPlugin"));
        FullScreenPluginRegisterWithRegistrar(reg("FullScreenPlugin"));
        AudioPluginRegisterWithRegistrar(reg("AudioPlugin"));
        PermissionsPluginRegisterWithRegistrar(reg("PermissionsPlugin"));
        SharePluginRegisterWithRegistrar(reg("SharePlugin"));
        UrlLauncherPluginRegisterWithRegistrar(reg("UrlLauncherPlugin"));
    }
    void TearDown() override {
        Engine::instance().shutdown();
    }

    // Uses the synchronous form, so a plug-in may answer after its handler has returned. Arguments
    // left out go as an empty map, not as null.
    MethodReply call(const char *channel, const std::string &method, const EncodableMap &args = {}) {
        return MethodChannel(Engine::instance().messenger(), channel).invokeMethodSync(method, EncodableValue(args));
    }

    UrlRecorder recorder;
};

// The length comes from strlen, so the text must hold no zero byte; one would cut it short.
EncodableValue bytes(const char *text) {
    return EncodableValue(EncodableBytes(text, text + strlen(text)));
}

// Waits up to two seconds for the first bytes and then reads once, up to 256 of them. Timeout,
// error and end of file come back alike as an empty string.
std::string readMaster(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) return {};
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

}  // namespace

TEST_F(PluginTest, SerialPortTalksOverAPtyPair) {
    int master = -1, slave = -1;
    char name[256];
    // The plug-in opens the slave by its name; the test plays the device on the master. Its own
    // slave descriptor stays open to the end, so the pair survives the plug-in closing its side.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios raw{};
    tcgetattr(master, &raw);
    // Raw mode turns off echo, line buffering, signal characters and newline translation, which
    // would otherwise alter or hold back the bytes checked below.
    cfmakeraw(&raw);
    tcsetattr(master, TCSANOW, &raw);

    const char *ch = serial_port::kChannelName;
    MethodReply open = call(ch, "open", {{EncodableValue("name"), EncodableValue(name)},
                                         {EncodableValue("baudRate"), EncodableValue(int32_t(9600))},
                                         {EncodableValue("parity"), EncodableValue("even")},
                                         {EncodableValue("dataBits"), EncodableValue(int32_t(7))}});
    ASSERT_TRUE(open.isSuccess()) << open.errorMessage;
    const EncodableValue handle = open.value;

    // Bytes written through the channel reach the other end unchanged.
    MethodReply w = call(ch, "write", {{EncodableValue("handle"), handle}, {EncodableValue("data"), bytes("\x05P\r\n")}});
    ASSERT_TRUE(w.isSuccess()) << w.errorMessage;
    // Four bytes: 0x05, P, CR and LF. With output translation on, the LF would have arrived as CR
    // LF and made five.
    EXPECT_EQ(w.value.toInt(), 4);
    EXPECT_EQ(readMaster(master), "\x05P\r\n");

    // What the device sends comes back as bytes; nothing pending times out empty.
    ASSERT_EQ(::write(master, "0,250kg\x03", 8), 8);
    MethodReply r = call(ch, "read", {{EncodableValue("handle"), handle}, {EncodableValue("timeoutMs"), EncodableValue(int32_t(2000))}});
    ASSERT_TRUE(r.isSuccess()) << r.errorMessage;
    EXPECT_EQ(r.value.toByteArray(), QByteArray("0,250kg\x03"));
    r = call(ch, "read", {{EncodableValue("handle"), handle}, {EncodableValue("timeoutMs"), EncodableValue(int32_t(20))}});
    ASSERT_TRUE(r.isSuccess());
    EXPECT_TRUE(r.value.toByteArray().isEmpty());

    EXPECT_TRUE(call(ch, "close", {{EncodableValue("handle"), handle}}).isSuccess());
    r = call(ch, "read", {{EncodableValue("handle"), handle}});
    EXPECT_EQ(r.errorCode, "SERIAL_ERROR");
    EXPECT_EQ(r.errorMessage, "A porta serial não está aberta.");

    struct Bad { EncodableMap args; std::string message; };
    const std::vector<Bad> bad = {
        {{{EncodableValue("name"), EncodableValue("/dev/nao-existe")}}, "Não foi possível abrir a porta serial /dev/nao-existe"},
        {{{EncodableValue("name"), EncodableValue(name)}, {EncodableValue("baudRate"), EncodableValue(int32_t(12345))}},
         "Velocidade não suportada pela porta serial: 12345"},
        {{{EncodableValue("name"), EncodableValue("/dev/null")}}, "Não é uma porta serial: /dev/null"},
    };
    for (const auto &b : bad) {
        MethodReply e = call(ch, "open", b.args);
        EXPECT_EQ(e.errorCode, "SERIAL_ERROR");
        // rfind from position 0 makes this a prefix test, so the plug-in may append more detail,
        // such as the system's reason, after the message.
        EXPECT_EQ(e.errorMessage.rfind(b.message, 0), 0u) << e.errorMessage;
    }
    // Only the kind is checked, since the ports found depend on the machine.
    EXPECT_TRUE(call(ch, "listPorts").value.is<EncodableList>());
    ::close(master);
    ::close(slave);
}

TEST_F(PluginTest, UrlLauncherOpensOnlyAllowedSchemes) {
    const char *ch = url_launcher::kChannelName;
    for (const char *url : {"https://zantrel.com.br/ajuda", "http://127.0.0.1:8080/", "mailto:suporte@example.com",
                            "tel:+5511999999999", "file:///tmp/relatorio.pdf"}) {
        EXPECT_TRUE(call(ch, "canLaunch", {{EncodableValue("url"), EncodableValue(url)}}).value.toBool()) << url;
        MethodReply r = call(ch, "launch", {{EncodableValue("url"), EncodableValue(url)}});
        ASSERT_TRUE(r.isSuccess()) << url;
        EXPECT_TRUE(r.value.toBool());
    }
    // Five URLs, each asked about and then launched, leave five entries: canLaunch opens nothing.
    EXPECT_EQ(recorder.opened.size(), 5);

    for (const char *url : {"javascript:alert(1)", "ftp://example.com/x", "smb://servidor/share", "", "não é url",
                            "data:text/html,<b>x</b>", "x-scheme-handler://run"}) {
        EXPECT_FALSE(call(ch, "canLaunch", {{EncodableValue("url"), EncodableValue(url)}}).value.toBool()) << url;
        MethodReply r = call(ch, "launch", {{EncodableValue("url"), EncodableValue(url)}});
        // launch checks the URL itself and refuses with an error, so it does not rely on callers
        // asking canLaunch first.
        EXPECT_EQ(r.errorCode, "URL_REFUSED") << url;
    }
    EXPECT_EQ(recorder.opened.size(), 5);
}

TEST_F(PluginTest, PermissionsAreAlwaysGranted) {
    for (const char *method : {"checkPermission", "requestPermission"}) {
        MethodReply r = call(permissions::kChannelName, method, {{EncodableValue("permission"), EncodableValue("storage")}});
        ASSERT_TRUE(r.isSuccess());
        EXPECT_EQ(r.value.toQString(), "granted");
    }
    EXPECT_TRUE(call(permissions::kChannelName, "openSettings").isNotImplemented());
}

TEST_F(PluginTest, UsbPrinterWritesOnlyToItsDevices) {
    QTemporaryDir dev;
    // Set after the plug-in was registered in SetUp, so the plug-in has to read the variable when
    // a request comes. Plain files in this folder then play the devices.
    qputenv("ZANTREL_USB_PRINTER_DIR", dev.path().toUtf8());
    QFile lp(dev.filePath("lp0"));
    ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
    lp.close();
    QFile other(dev.filePath("outro"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    const char *ch = usb_printer::kChannelName;
    MethodReply list = call(ch, "listPrinters");
    ASSERT_TRUE(list.isSuccess());
    // Both files exist, but only lp0 has a printer's name; outro must not be listed.
    ASSERT_EQ(list.value.getIf<EncodableList>()->size(), 1u);
    const EncodableValue path = (*list.value.getIf<EncodableList>())[0]["path"];
    EXPECT_EQ(path.toQString(), dev.filePath("lp0"));

    MethodReply w = call(ch, "write", {{EncodableValue("path"), path}, {EncodableValue("data"), bytes("\x1b@Ol\xc3\xa1\n")}});
    ASSERT_TRUE(w.isSuccess()) << w.errorMessage;
    // Counted in bytes, not characters: ESC, @, O, l, two for the UTF-8 á, and LF make 7.
    EXPECT_EQ(w.value.toInt(), 7);
    ASSERT_TRUE(lp.open(QIODevice::ReadOnly));
    EXPECT_EQ(lp.readAll(), QByteArray("\x1b@Ol\xc3\xa1\n"));

    // One is in the folder under a wrong name, one is an absolute path elsewhere, one ends in lp0
    // but climbs out of the folder, and the last is empty.
    for (const QString &p : {dev.filePath("outro"), QString("/etc/passwd"), dev.filePath("../lp0"), QString()}) {
        MethodReply e = call(ch, "write", {{EncodableValue("path"), EncodableValue(p)}, {EncodableValue("data"), bytes("x")}});
        EXPECT_EQ(e.errorCode, "PRINTER_ERROR") << p.toStdString();
    }
    qunsetenv("ZANTREL_USB_PRINTER_DIR");
}

TEST_F(PluginTest, ShareOpensTheFileOrItsFolder) {
    QTemporaryDir dir;
    const QString file = dir.filePath("venda.pdf");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const char *ch = share::kChannelName;
    ASSERT_TRUE(call(ch, "shareFile", {{EncodableValue("path"), EncodableValue(file)}}).isSuccess());
    ASSERT_TRUE(call(ch, "openFile", {{EncodableValue("path"), EncodableValue(file)}}).isSuccess());
    ASSERT_EQ(recorder.opened.size(), 2);
    // Sharing opens the folder that holds the file; opening hands over the file itself.
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(QDir(dir.path()).absolutePath()));
    EXPECT_EQ(recorder.opened[1], QUrl::fromLocalFile(file));
    EXPECT_EQ(call(ch, "shareFile", {{EncodableValue("path"), EncodableValue(dir.filePath("nao.pdf"))}}).errorCode,
              "FILE_NOT_FOUND");
}

TEST_F(PluginTest, FullScreenOfTheMainWindow) {
    const char *ch = full_screen::kChannelName;
    os::setMainWindow(nullptr);
    EXPECT_EQ(call(ch, "setFullScreen", {{EncodableValue("fullScreen"), EncodableValue(true)}}).errorCode, "NO_WINDOW");
    QWidget window;
    window.show();
    os::setMainWindow(&window);
    ASSERT_TRUE(call(ch, "setFullScreen", {{EncodableValue("fullScreen"), EncodableValue(true)}}).isSuccess());
    EXPECT_TRUE(call(ch, "isFullScreen").value.toBool());
    ASSERT_TRUE(call(ch, "setFullScreen", {{EncodableValue("fullScreen"), EncodableValue(false)}}).isSuccess());
    EXPECT_FALSE(call(ch, "isFullScreen").value.toBool());
    // The window is a local, so the global pointer is cleared before it is destroyed.
    os::setMainWindow(nullptr);
}

TEST_F(PluginTest, AudioRefusesSoundsOutsideTheAssets) {
    const char *ch = audio::kChannelName;
    for (const char *asset : {"", "../CMakeLists.txt", "/etc/passwd", "sons/nao_existe.mp3"}) {
        EXPECT_EQ(call(ch, "play", {{EncodableValue("asset"), EncodableValue(asset)}}).errorCode, "AUDIO_ERROR") << asset;
    }
    EXPECT_TRUE(call(ch, "stop").isSuccess());
    EXPECT_FALSE(call(ch, "isPlaying").value.toBool());
}

// The shipped alert plays through and tells its end on the events channel
// (without a sound device the failed playback counts as its end).
TEST_F(PluginTest, AudioTellsTheEndOfASoundPlayedOnce) {
    std::vector<std::string> fins;
    MethodChannel(Engine::instance().messenger(), audio::kEventsChannelName)
        .setMethodCallHandler([&fins](const MethodCall &c, std::unique_ptr<MethodResult> r) {
            if (c.method == "completed") fins.push_back(c.arguments["asset"].toQString().toStdString());
            r->success();
        });
    ASSERT_TRUE(call(audio::kChannelName, "play", {{EncodableValue("asset"), EncodableValue("sounds/aviso_sonoro.wav")}})
                    .isSuccess());
    // The end arrives through the event loop, so events are pumped until it is there or 20 seconds
    // have passed.
    QElapsedTimer relogio;
    relogio.start();
    while (fins.empty() && relogio.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(fins, std::vector<std::string>{"sounds/aviso_sonoro.wav"});

    // A sound that is stopped, and one in a loop, send nothing.
    ASSERT_TRUE(call(audio::kChannelName, "play",
                     {{EncodableValue("asset"), EncodableValue("sounds/aviso_sonoro.wav")}, {EncodableValue("loop"), EncodableValue(true)}})
                    .isSuccess());
    // The loop runs for 1.5 seconds, then 300 ms more pass after the stop, so a late event would
    // still be caught; the count stays at the one from the first sound.
    relogio.restart();
    while (relogio.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(call(audio::kChannelName, "stop").isSuccess());
    relogio.restart();
    while (relogio.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(fins.size(), 1u);
    // The handler holds a reference to the local fins, so it is removed before fins goes out of
    // scope.
    MethodChannel(Engine::instance().messenger(), audio::kEventsChannelName).setMethodCallHandler({});
}
