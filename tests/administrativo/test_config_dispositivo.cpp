// Device settings: the default row, the switch page and the screen-saver
// inhibition over a private session bus.
#include "app/modules/administrativo/config_dispositivo/config_dispositivo_module.h"
#include "app/modules/administrativo/config_dispositivo/pages/config_dispositivo_page.h"
#include "platform/modular/injector.h"
#include "app/modules/administrativo/config_dispositivo/services/config_dispositivo_service.h"
#include "tests/administrativo/administrativo_fixture.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// Stands in for the screen switch and records each request in order, so tests can check both the
// values and how many calls were made.
struct TelaFalsa : ITelaSempreAtiva {
    QList<bool> chamadas;
    bool falhar = false;
    void ativar(bool ligada) override {
        // Recorded before the throw, so a failing request still counts as made.
        chamadas << ligada;
        if (falhar) throw AppException(QStringLiteral("sem serviço"));
    }
    bool ativa() const override { return !chamadas.isEmpty() && chamadas.last(); }
};

using ConfigDispositivo = AdministrativoFixture;

TEST_F(ConfigDispositivo, NewDatabaseHasOneRowOff) {
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM config_dispositivo").toInt(), 1);
    ConfigDispositivoService service;
    ASSERT_TRUE(service.getFirst());
    EXPECT_FALSE(service.getFirst()->manterTelaSempreAtiva);
    TelaFalsa tela;
    aplicarConfigDispositivo(service, tela);
    // The default row leads to an explicit request for off, not to silence; with no row at all no
    // request is made, as WithoutRowFirstToggleInserts checks.
    EXPECT_EQ(tela.chamadas, QList<bool>{false});
}

// Cloud sync never routes these settings to the cloud.
TEST_F(ConfigDispositivo, ToggleAppliesAtOnceAndIsAppliedAtNextStart) {
    // With sync reported as active, the direct SQL reads below prove that the change still landed
    // in the local table.
    cloud_ = true;
    auto service = std::make_shared<ConfigDispositivoService>();
    auto tela = std::make_shared<TelaFalsa>();
    {
        // The inner block destroys the page and the controller before the next start is imitated,
        // so only the saved row can carry the setting over.
        auto controller = std::make_shared<ConfigDispositivoController>(service, tela);
        ConfigDispositivoPage page(controller);
        page.resize(600, 300);
        page.show();
        // Lets the event loop run so that the page can show itself and finish loading before it is
        // checked.
        QTest::qWait(50);
        EXPECT_FALSE(controller->loading.value());
        EXPECT_FALSE(page.manterTelaSwitch()->isChecked());
        // Clicks near the corner, since a check box stretched by its layout may not react at its
        // centre, away from the box and its text.
        QTest::mouseClick(page.manterTelaSwitch(), Qt::LeftButton, {}, QPoint(5, 5));
        AdministrativoFixture::screenshot(&page, QStringLiteral("config_dispositivo_page"));
    }
    EXPECT_EQ(tela->chamadas, QList<bool>{true});
    EXPECT_EQ(scalar("SELECT manter_tela_sempre_ativa FROM config_dispositivo").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM config_dispositivo").toInt(), 1);
    // A fresh recorder plays the part of the next start: its single true can only come from the
    // stored setting.
    TelaFalsa reinicio;
    aplicarConfigDispositivo(*service, reinicio);
    EXPECT_EQ(reinicio.chamadas, QList<bool>{true});
}

// After the tables were cleared: the switch shows off, the first toggle
// inserts a row, and a failing screen service does not stop the save.
TEST_F(ConfigDispositivo, WithoutRowFirstToggleInserts) {
    db_->execute(QStringLiteral("DELETE FROM config_dispositivo"));
    auto service = std::make_shared<ConfigDispositivoService>();
    auto tela = std::make_shared<TelaFalsa>();
    // Makes both toggles below hit a throwing screen service, while the row checks show that
    // saving goes on regardless.
    tela->falhar = true;
    ConfigDispositivoController controller(service, tela);
    controller.load();
    EXPECT_FALSE(controller.configStore.value()->manterTelaSempreAtiva.value());
    controller.onManterTelaSempreAtivaChanged(true);
    // The second toggle must update the row that the first one inserted: the count stays 1 and the
    // stored value goes from 1 back to 0. Inserting each time would leave two rows.
    controller.onManterTelaSempreAtivaChanged(false);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM config_dispositivo").toInt(), 1);
    EXPECT_EQ(scalar("SELECT manter_tela_sempre_ativa FROM config_dispositivo").toInt(), 0);
    TelaFalsa nada;
    db_->execute(QStringLiteral("DELETE FROM config_dispositivo"));
    aplicarConfigDispositivo(*service, nada);
    EXPECT_TRUE(nada.chamadas.isEmpty());
}

// A module that imports this one gets the service and the screen switch
// (one switch for the whole process), not the page's controller.
TEST_F(ConfigDispositivo, ModuleExportsServiceAndScreenSwitch) {
    // A root that does nothing but import the module, so whatever the injector finds here has come
    // through its exports.
    struct Raiz : modular::Module {
        std::vector<std::shared_ptr<modular::Module>> imports() override { return {std::make_shared<ConfigDispositivoModule>()}; }
    };
    modular::Injector injector;
    auto raiz = std::make_shared<Raiz>();
    injector.start(raiz);
    ASSERT_TRUE(injector.tryGet<IConfigDispositivoService>());
    EXPECT_TRUE(injector.get<IConfigDispositivoService>()->getFirst());
    // Compares identity, not just presence: the injector must hand out the same object as the
    // process-wide function.
    EXPECT_EQ(injector.get<ITelaSempreAtiva>(), telaSempreAtivaDoSistema());
    EXPECT_FALSE(injector.tryGet<ConfigDispositivoController>());
    injector.stop(raiz);
}

// A screen-saver service of our own on a private bus records the calls.
class ScreenSaverFalso : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList chamadas;
public slots:
    // Answers with a fixed cookie. The 42 must come back in UnInhibit, which shows that the switch
    // keeps the cookie it was given. The second argument is ignored.
    uint Inhibit(const QString &app, const QString &) {
        chamadas << QStringLiteral("Inhibit ") + app;
        return 42;
    }
    void UnInhibit(uint cookie) { chamadas << QStringLiteral("UnInhibit %1").arg(cookie); }
};

// Runs the real D-Bus switch against a private daemon, so neither the desktop's bus nor its screen
// saver is touched. The test's own connection plays the service, and the recorded calls are
// compared at the end.
TEST(TelaSempreAtivaDbus, InhibitsAndReleasesOverTheSessionBus) {
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address")});
    // A machine without the daemon skips the test instead of failing it.
    if (!daemon.waitForStarted(3000) || !daemon.waitForReadyRead(3000)) GTEST_SKIP() << "dbus-daemon indisponível";
    // The daemon prints its address as one line on standard output; the line break has to go
    // before the address is used.
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    {
        QDBusConnection servidor = QDBusConnection::connectToBus(address, QStringLiteral("servidor"));
        ASSERT_TRUE(servidor.isConnected());
        ScreenSaverFalso falso;
        ASSERT_TRUE(servidor.registerService(QStringLiteral("org.zantrel.TesteScreenSaver")));
        ASSERT_TRUE(servidor.registerObject(QStringLiteral("/ScreenSaver"), &falso, QDBusConnection::ExportAllSlots));
        // Set before the switch is created, so that a session bus connection first opened from
        // here on reaches the private daemon.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        {
            TelaSempreAtivaDbus tela(QStringLiteral("org.zantrel.TesteScreenSaver"), QStringLiteral("/ScreenSaver"));
            // The calls block on the bus while our service answers on this
            // same thread: run them from a helper thread.
            auto chamar = [&](bool ligada) {
                // An exception leaving the thread function would end the process, so it is carried
                // over here and thrown again on the test's thread.
                std::exception_ptr erro;
                std::atomic<bool> pronto = false;
                std::thread t([&] {
                    try {
                        tela.ativar(ligada);
                    } catch (...) {
                        erro = std::current_exception();
                    }
                    // Set last, after any exception is stored, and on both paths; otherwise the
                    // loop below would never end.
                    pronto = true;
                });
                while (!pronto) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                // Joined before anything can be thrown, because destroying a thread that is still
                // joinable terminates the program.
                t.join();
                if (erro) std::rethrow_exception(erro);
            };
            chamar(true);
            EXPECT_TRUE(tela.ativa());
            chamar(true);  // already on: nothing more is asked
            chamar(false);
            EXPECT_FALSE(tela.ativa());
        }
        // Three requests give two bus calls: on sends Inhibit, the repeated on sends nothing, and
        // off sends UnInhibit with the cookie.
        EXPECT_EQ(falso.chamadas, (QStringList{QStringLiteral("Inhibit Zantrel"), QStringLiteral("UnInhibit 42")}));
        // The object lives on this block's stack, so it is taken off the bus before it goes out of
        // scope.
        servidor.unregisterObject(QStringLiteral("/ScreenSaver"));
    }
    // Runs after the block, when the local connection object is gone, and before the daemon is
    // killed, so the connection is closed while its bus still exists.
    QDBusConnection::disconnectFromBus(QStringLiteral("servidor"));
    daemon.kill();
    daemon.waitForFinished();
}

}  // namespace

#include "test_config_dispositivo.moc"
