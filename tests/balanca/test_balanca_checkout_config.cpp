/*
 * Tests the settings of the checkout scale from the stored row up to the page, including a reading
 * over a pseudo-terminal. The fixture gives a test its own base folder and database, a fake list
 * of serial ports and shortened serial waits. Rows are usually saved through the service first,
 * then the page is opened on them and its widgets are driven as a user would. Handlers for modal
 * dialogs have to be armed before the action that opens the dialog.
 */
#include "app/modules/administrativo/balanca_checkout_config/pages/balanca_checkout_config_page.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "libs/pivelle/src/serial/dispositivo/dispositivo_serial.h"
#include "libs/pivelle/src/serial/serial_plugin.h"
#include "tests/balanca/shots.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/pty_balanca.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pivelle;
using testing_ui::waitFor;
using testing_ui::whenModal;

namespace {

class BalancaCheckoutConfigTest : public ::testing::Test {
protected:
    // The base folder is set up before the database is opened. The port lister reads portas_ when
    // it is called, so a test can add a port before opening the page.
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        db_ = SQFLiteHelper::getDb();
        plugin().setListador([this] { return portas_; });
        // Caps a serial wait at 30 ms: a wait of 3000 sleeps 30, a wait of 10 still sleeps 10.
        DispositivoSerial::setEsperaParaTeste([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 30))); });
    }
    // The plugin is a shared instance and its lister captured this fixture, so the hook is removed
    // before the fixture dies. Then the fixture's handle to the database goes, then the shared
    // connection, and the folder last.
    void TearDown() override {
        plugin().setListador(nullptr);
        DispositivoSerial::setEsperaParaTeste(nullptr);
        db_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    // The cast is unchecked and relies on the instance being a SerialPluginImpl, which has the
    // lister hook.
    static SerialPluginImpl &plugin() { return static_cast<SerialPluginImpl &>(SerialPlugin::instance()); }
    // A complete, enabled row that passes validation. Its rate of 19200 is not among the four the
    // page offers by default, which the test of the odd baud rate relies on.
    static BalancaCheckoutConfigDto habilitada(const QString &porta) {
        BalancaCheckoutConfigDto d;
        d.habilitada = true;
        d.modeloBalanca = EnumModeloBalanca::toledo;
        d.porta = porta;
        d.baudRate = 19200;
        d.bits = 8;
        d.parity = EnumParity::none;
        d.stopBits = EnumStopBits::one;
        d.sleep = 100;
        d.tempoLimite = 3000;
        return d;
    }
    // Returns the message of an AppException, or an empty string when the save succeeds. Another
    // kind of exception escapes and fails the test.
    QString erroAoSalvar(BalancaCheckoutConfigDto d) {
        try {
            service_->saveOrUpdate(std::move(d));
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }
    std::unique_ptr<BalancaCheckoutConfigPage> abrir(std::function<void()> fechar = [] {}) {
        auto controller = std::make_shared<BalancaCheckoutConfigController>(service_, std::move(fechar));
        auto page = std::make_unique<BalancaCheckoutConfigPage>(controller);
        page->resize(480, 760);
        page->show();
        waitFor([&] { return !controller->portasDisponiveis.value().isEmpty() || !portas_.isEmpty() ? true : false; }, 200);
        QTest::qWait(50);
        return page;
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    // Built together with the fixture, before SetUp has chosen the base folder.
    std::shared_ptr<BalancaCheckoutConfigService> service_ =
        std::make_shared<BalancaCheckoutConfigService>(std::make_shared<BalancaCheckoutConfigRepositoryLocal>());
    QStringList portas_{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
};

TEST_F(BalancaCheckoutConfigTest, StoredRowReadsBackAndEnabledRowIsCheckedInOrder) {
    EXPECT_FALSE(service_->getFirst());
    const auto salvo = service_->saveOrUpdate(habilitada(QStringLiteral("/dev/ttyUSB0")));
    auto lido = service_->getFirst();
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, salvo);

    // Unknown codes read back as nothing; a disabled row is not checked.
    db_->execute(QStringLiteral("UPDATE balanca_checkout_config SET habilitada = 0, modelo_balanca = NULL, parity = 9"));
    lido = service_->getFirst();
    EXPECT_FALSE(lido->habilitada);
    EXPECT_FALSE(lido->modeloBalanca);
    EXPECT_FALSE(lido->parity);
    EXPECT_EQ(lido->stopBits, EnumStopBits::one);
    // The model and parity are missing here, yet the save passes because the row is disabled.
    EXPECT_EQ(erroAoSalvar(*lido), QString());

    struct Caso {
        std::function<void(BalancaCheckoutConfigDto &)> tirar;
        QString mensagem;
    };
    // The first two cases clear two fields at once to pin the order of the checks: model before
    // baud rate, baud rate before port. The third shows that a port of blanks counts as missing.
    const std::vector<Caso> casos{
        {[](auto &d) { d.modeloBalanca.reset(); d.baudRate.reset(); }, QStringLiteral("Selecione o modelo da balança.")},
        {[](auto &d) { d.baudRate.reset(); d.porta.reset(); }, QStringLiteral("Informe a velocidade da comunicação (\"baud rate\").")},
        {[](auto &d) { d.porta = QStringLiteral("  "); }, QStringLiteral("Informe a porta de comunicação.")},
        {[](auto &d) { d.bits.reset(); }, QStringLiteral("Informe os bits de dados da comunicação.")},
        {[](auto &d) { d.parity.reset(); }, QStringLiteral("Selecione a forma de paridade da comunicação.")},
        {[](auto &d) { d.stopBits.reset(); }, QStringLiteral("Selecione os bits de parada da comunicação (\"stop bits\").")},
        {[](auto &d) { d.sleep.reset(); }, QStringLiteral("Informe o sleep da comunicação.")},
        {[](auto &d) { d.tempoLimite.reset(); }, QStringLiteral("Informe o tempo limite da comunicação.")},
    };
    for (const Caso &c : casos) {
        // A fresh valid row for each case, so a field removed by one case cannot cause the message
        // of the next.
        auto d = habilitada(QStringLiteral("/dev/ttyS0"));
        c.tirar(d);
        EXPECT_EQ(erroAoSalvar(d), c.mensagem);
    }

    BalancaCheckoutConfigController controller(service_, [] {});
    try {
        controller.deleteRecord();
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é permitido deletar a configuração de balança."));
    }
    EXPECT_FALSE(controller.canDelete());
}

// Nothing is stored, so the values come from the defaults. An invalid QVariant from modelo() or
// porta() means that nothing is chosen.
TEST_F(BalancaCheckoutConfigTest, NewInstallationShowsTheDefaultsDisabled) {
    auto page = abrir();
    page->grab().save(shotPath("balanca_checkout_padrao"));
    EXPECT_FALSE(page->habilitar()->isChecked());
    EXPECT_FALSE(page->modelo()->isEnabled());
    EXPECT_FALSE(page->testar()->isEnabled());
    EXPECT_FALSE(page->modelo()->value().isValid());
    EXPECT_FALSE(page->porta()->value().isValid());
    EXPECT_EQ(page->baudRate()->value().toInt(), 4800);
    EXPECT_EQ(page->bits()->value().toInt(), 8);
    EXPECT_EQ(page->parity()->combo()->currentText(), QStringLiteral("None"));
    EXPECT_EQ(page->stopBits()->combo()->currentText(), QStringLiteral("One"));
    EXPECT_EQ(page->sleep()->text(), QStringLiteral("100"));
    EXPECT_EQ(page->tempoLimite()->text(), QStringLiteral("3000"));
    EXPECT_EQ(page->baudRate()->combo()->count(), 4);
}

// The lister returns two ports and the row names a third, which must be added after them, or the
// page would lose the saved choice. The rate works alike: the four default rates take indexes 0 to
// 3, so 19200 lands at index 4.
TEST_F(BalancaCheckoutConfigTest, StoredPortNoLongerListedAndOddBaudRateAreStillOffered) {
    service_->saveOrUpdate(habilitada(QStringLiteral("/dev/ttyUSB7")));
    auto page = abrir();
    page->avancadas()->tap();
    QTest::qWait(300);
    page->grab().save(shotPath("balanca_checkout_salva"));
    QStringList portas;
    for (int i = 0; i < page->porta()->combo()->count(); ++i) portas << page->porta()->combo()->itemText(i);
    EXPECT_EQ(portas, (QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB7"}));
    EXPECT_EQ(page->porta()->value().toString(), QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(page->baudRate()->combo()->itemText(4), QStringLiteral("19200"));
    EXPECT_EQ(page->baudRate()->value().toInt(), 19200);
    EXPECT_TRUE(page->modelo()->isEnabled());
    // Passes both when the page has no delete button and when it has a hidden one.
    EXPECT_FALSE(page->scaffold()->deleteButton() && page->scaffold()->deleteButton()->isVisible());
}

TEST_F(BalancaCheckoutConfigTest, TypedPortIsKeptAsTypedAndListed) {
    service_->saveOrUpdate(habilitada(QStringLiteral("/dev/ttyS0")));
    auto page = abrir();
    whenModal([](QWidget *opcoes) {
        opcoes->grab().save(shotPath("balanca_checkout_opcoes"));
        opcoes->findChild<QPushButton *>(QStringLiteral("Informar a porta manualmente"))->click();
    });
    // Set when the second dialog appears, so the test fails if the options button opens nothing.
    bool porta = false;
    auto *timer = new QTimer(page.get());
    timer->setInterval(5);
    // Polls for the manual port dialog by its object name, which ignores the options dialog while
    // that is still the active one. The timer stops before typing so that the dialog is filled in
    // once.
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        QWidget *dialogo = QApplication::activeModalWidget();
        if (!dialogo || dialogo->objectName() != QStringLiteral("PortaManual") || !dialogo->isVisible()) return;
        timer->stop();
        porta = true;
        dialogo->grab().save(shotPath("balanca_checkout_porta_manual"));
        auto *campo = dialogo->findChild<FormTextField *>();
        QTest::keyClicks(campo->edit(), QStringLiteral("/dev/ttyACM0"));
        QTest::keyClick(campo->edit(), Qt::Key_Return);
    });
    timer->start();
    // The results are read right after this call, so it has to return only when both dialogs are
    // done.
    page->abrirOpcoesPorta();
    EXPECT_TRUE(porta);
    EXPECT_EQ(page->porta()->value().toString(), QStringLiteral("/dev/ttyACM0"));
    // The two listed ports plus the typed one.
    EXPECT_EQ(page->porta()->combo()->count(), 3);
}

TEST_F(BalancaCheckoutConfigTest, TestButtonReadsWithTheValuesOnScreen) {
    PtyBalanca balanca;
    // The literal is split because a hex escape takes every hex digit that follows it: "\x0200150"
    // would not be the byte 2 and then five digits. The digits 00150 are thousandths, so the
    // dialog shows 0.15.
    balanca.responder({}, QByteArray("\x02" "00150" "\x03"));
    // Added before the page opens, so that the combo box lists the pseudo-terminal.
    portas_ << balanca.porta();
    BalancaCheckoutConfigDto d = habilitada(QStringLiteral("/dev/ttyS0"));
    d.baudRate = 4800;
    service_->saveOrUpdate(d);
    auto page = abrir();
    // Chosen on screen, not saved.
    const int indice = page->porta()->combo()->findText(balanca.porta());
    page->porta()->combo()->setCurrentIndex(indice);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    emit page->porta()->combo()->activated(indice);
    QString sucesso;
    whenModal([&](Guardado<QWidget> w) {
        w->grab().save(shotPath("balanca_checkout_teste_ok"));
        sucesso = textosDe(w);
        w->close();
    });
    page->testar()->click();
    // The result arrives after click() has returned, so the test waits for the dialog handler to
    // fill the text.
    EXPECT_TRUE(waitFor([&] { return !sucesso.isEmpty(); }));
    EXPECT_TRUE(sucesso.contains(QStringLiteral("Comunicação realizada com sucesso!\nPeso: 0.15"))) << sucesso.toStdString();
    // The reading used the port on screen, and the stored row still names the old one.
    EXPECT_EQ(service_->getFirst()->porta, QStringLiteral("/dev/ttyS0"));

    // Silence: the no-weight message after four requests.
    balanca.responder({}, std::nullopt);
    QString erro;
    whenModal([&](Guardado<QWidget> w) {
        erro = textosDe(w);
        w->close();
    });
    page->testar()->click();
    EXPECT_TRUE(waitFor([&] { return !erro.isEmpty(); }));
    EXPECT_TRUE(erro.contains(QStringLiteral("Não foi possível obter o peso da balança."))) << erro.toStdString();
}

}  // namespace
