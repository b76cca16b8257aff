#include "app/modules/administrativo/impressora_config/components/impressora_link_widgets.h"
#include "app/modules/administrativo/impressora_config/components/tamanho_bobina_impressora_widget.h"
#include "app/modules/administrativo/impressora_config/impressora_config_module.h"
#include "app/modules/administrativo/impressora_config/pages/impressora_config_page.h"
#include "app/modules/administrativo/impressora_config/services/impressao_teste_service.h"
#include "app/modules/administrativo/impressora_config/services/impressora_config_service.h"
#include "app/shared/comprovante/comprovante_documento.h"
#include "app/shared/comprovante/comprovante_service.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "dialog_driver.h"
#include "libs/drovik/src/bluetooth/printer_bluetooth.h"
#include "platform/engine/engine.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "plugins/usb_printer/usb_printer_plugin.h"
#include "tests/impressora_config/telas_impressao.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace telas_impressao;
using Empresa = EmpresaFake;

// Root module of the test application. It supplies the company service and mounts the printer
// module under the path that abrir() pushes.
struct Root : modular::Module {
    // binds() copies this pointer, so it has to be set before the application is built from the
    // module.
    std::shared_ptr<Empresa> empresa;
    void binds(modular::Binds &b) override {
        // The factory runs later, on first use, so it captures its own shared reference and does
        // not depend on this module object.
        auto e = empresa;
        b.lazySingleton<Empresa, IDadosEmpresaService>([e](modular::Injector &) { return e; });
    }
    void routes(modular::RouteTable &r) override {
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/configuracoes/impressora_config"), std::make_shared<ImpressoraConfigModule>());
    }
};

// Paired devices of the Bluetooth fake.
struct Pareados : IBluetoothSerialService {
    BluetoothState state() override { return BluetoothState::ligado; }
    void requestEnable() override {}
    std::vector<BluetoothDevice> bondedDevices() override {
        // The second device has no name, which makes the list show its substitute text.
        return {{"MPT-II", "00:11:22:33:44:55"}, {"", "66:77:88:99:AA:BB"}};
    }
    // Listing and choosing a device needs no connection. An attempt to open one fails with a
    // platform error.
    std::unique_ptr<IBluetoothConnection> connect(const QString &) override {
        throw BluetoothPlatformException("connect_error", "refused");
    }
};

class ImpressoraPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        db_ = SQFLiteHelper::getDb();
        DadosEmpresaDto e;
        e.nome = QStringLiteral("Padaria Estrela");
        e.razaoSocial = QStringLiteral("Padaria Estrela Ltda");
        e.cpfCnpj = QStringLiteral("11222333000181");
        empresa_->dados = e;
        // The receipt clock is pinned, so what is printed does not depend on when the test runs.
        ComprovanteDocumento::setRelogio([] { return QDateTime(QDate(2026, 12, 24), QTime(18, 30, 5)); });
    }
    // Takes things down in the reverse order of abrir(): the navigator was given a raw pointer to
    // the host and the root of the application, so it goes before both. The clock is then put
    // back, and the database is closed before its directory is released.
    void TearDown() override {
        nav_.reset();
        host_.reset();
        app_.reset();
        ComprovanteDocumento::setRelogio({});
        db_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    // Opens the settings page over the current database content and returns it once its form is
    // visible. The expectations here only record a failure and do not stop the test, so the result
    // can be null and callers check it with ASSERT_TRUE before using it.
    ImpressoraConfigPage *abrir() {
        auto root = std::make_shared<Root>();
        root->empresa = empresa_;
        app_ = std::make_unique<modular::ModularApp>(root);
        host_ = std::make_unique<QStackedWidget>();
        host_->resize(480, 1000);
        nav_ = std::make_unique<modular::Navigator>(host_.get(), app_->root(), modular::Modular::injector());
        // A blank start page lies under the settings page, so that closing the latter leaves a
        // page to return to.
        nav_->navigate("/");
        host_->show();
        nav_->push(QStringLiteral("/configuracoes/impressora_config"));
        auto *page = dynamic_cast<ImpressoraConfigPage *>(nav_->currentPage());
        EXPECT_TRUE(page);
        EXPECT_TRUE(testing_ui::waitFor([&] { return page && page->scaffold()->form()->isVisible(); }));
        return page;
    }
    ImpressoraConfigDto guardar(ImpressoraConfigDto r) { return service_.saveOrUpdate(std::move(r)); }
    // A network printer on this machine at the given port. Tests that do not print pass a port as
    // plain data; those that do need one where a TcpPrinter listens.
    static ImpressoraConfigDto rede(int porta) {
        ImpressoraConfigDto r;
        r.tipoComunicacaoImpressora = EnumPrinterType::network;
        r.impressoraHabilitada = true;
        r.ipComunicacao = QStringLiteral("127.0.0.1:%1").arg(porta);
        r.numeroColunas = 48;
        r.tamanhoBobinaImpressora = 80;
        r.configuracao = EnumPrinterMode::desabilitado;
        r.gavetaModeloImpressora = EnumGavetaDinheiroImpressora::personalizado;
        r.gavetaComandoAbertura = QStringLiteral("0");
        return r;
    }
    // Counts rows in the table itself, so a save that quietly did nothing can be told from one
    // that stored.
    int linhas() { return db_->query(QStringLiteral("SELECT 1 FROM impressora_config")).size(); }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    std::shared_ptr<Empresa> empresa_ = std::make_shared<Empresa>();
    ImpressoraConfigService service_{std::make_shared<ImpressoraConfigRepositoryLocal>()};
    std::unique_ptr<modular::ModularApp> app_;
    std::unique_ptr<QStackedWidget> host_;
    std::unique_ptr<modular::Navigator> nav_;
};

// A controller without a page, for rules that need no widgets. It works on the same table as the
// fixture's service_, so what it saves can be read back there. The receipt service gets only the
// company service; its other three collaborators are null, and the test print works without them.
std::shared_ptr<ImpressoraConfigController> controlador(std::shared_ptr<IDadosEmpresaService> empresa) {
    return std::make_shared<ImpressoraConfigController>(
        std::make_shared<ImpressoraConfigService>(std::make_shared<ImpressoraConfigRepositoryLocal>()),
        std::make_shared<ImpressaoTesteService>(std::make_shared<ComprovanteService>(
            std::move(empresa), nullptr, nullptr, nullptr, ComprovanteService::Contexto{})));
}

// Gives the text of the exception that f throws, or an empty string when it returns normally. It
// catches std::exception, so it covers controller, repository and printing errors alike.
QString erroDe(const std::function<void()> &f) {
    try {
        f();
    } catch (const std::exception &e) {
        return exceptionText(e);
    }
    return {};
}

}  // namespace

TEST(FormatPrinterName, PortNamesAsShown) {
    struct Caso {
        QString porta, texto;
    };
    // Device paths such as /dev/usb/lp0 are cut to their last part. A USB path is split at # and
    // shown by its third part, here 5&1a2b3c; the shorter path, with three parts instead of four,
    // is shown whole after the USB prefix. A plain name passes unchanged.
    for (const Caso &c : {
             Caso{"\\\\.\\COM3", "COM3"},
             Caso{"\\??\\USB#VID_0519&PID_2013#5&1a2b3c#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}", "USB - 5&1a2b3c"},
             Caso{"\\??\\USB#VID_0519#x", "USB - \\??\\USB#VID_0519#x"},
             Caso{"/dev/usb/lp0", "lp0"},
             Caso{"/dev/ttyUSB0", "ttyUSB0"},
             Caso{"COM1", "COM1"},
         })
        EXPECT_EQ(ImpressoraConfigController::formatPrinterName(c.porta), c.texto) << c.porta.toStdString();
}

TEST_F(ImpressoraPageTest, ControllerLoadAndSaveRules) {
    auto c = controlador(empresa_);
    int depois = 0;
    c->setOnAfterLoad([&] { ++depois; });
    // The loading flag is up from construction, before load() is called, and load() lowers it
    // before it returns.
    EXPECT_TRUE(c->isLoading().value());
    c->load();
    EXPECT_FALSE(c->isLoading().value());
    EXPECT_EQ(depois, 1);
    // With an empty table load() supplies start values: printing off, 58 mm paper, 32 columns, no
    // compatibility mode and a personalised drawer model.
    const auto &s = *c->impressora;
    EXPECT_EQ(s.impressoraHabilitada.value(), false);
    EXPECT_EQ(s.tamanhoBobinaImpressora.value(), EnumTamanhoBobinaImpressora::bobina58MM);
    EXPECT_EQ(s.numeroColunas.value(), 32);
    EXPECT_EQ(s.configuracao.value(), EnumPrinterMode::desabilitado);
    EXPECT_EQ(s.gavetaModeloImpressora.value(), EnumGavetaDinheiroImpressora::personalizado);
    EXPECT_FALSE(s.gavetaDinheiroHabilitado.value());
    c->save();  // new and switched off: nothing stored
    EXPECT_EQ(linhas(), 0);

    c->impressora->setImpressoraHabilitada(true);
    // Once printing is on, a new record is no longer skipped but checked. A refusal must leave the
    // table as empty as it was.
    EXPECT_EQ(erroDe([&] { c->save(); }), "Selecione o tipo de comunicação com a impressora.");
    EXPECT_EQ(linhas(), 0);
    c->impressora->setTipoComunicacaoImpressora(EnumPrinterType::network);
    EXPECT_FALSE(erroDe([&] { c->save(); }).isEmpty());  // the repository wants the address
    c->impressora->setIpComunicacao(QStringLiteral("10.0.0.9:9100"));
    c->impressora->setGavetaComandoAbertura(QStringLiteral("0"));
    c->save();
    EXPECT_EQ(linhas(), 1);

    // A stored record with printing off is not new: it is saved again.
    c->impressora->setImpressoraHabilitada(false);
    c->save();
    EXPECT_EQ(service_.getFirst()->impressoraHabilitada, false);

    // Stored off without any address: loads off (no guess for a stored row).
    db_->execute(QStringLiteral("UPDATE impressora_config SET ip_comunicacao = NULL, impressora_habilitada = 0"));
    // A second controller is used so that the values come from the row and not from what the first
    // one still holds.
    auto d = controlador(empresa_);
    d->load();
    EXPECT_EQ(d->impressora->impressoraHabilitada.value(), false);
    EXPECT_EQ(d->impressora->tamanhoBobinaImpressora.value(), EnumTamanhoBobinaImpressora::bobina58MM);
}

TEST_F(ImpressoraPageTest, TestPrintOpensTheDrawerWithTheCommandOfTheModel) {
    struct Caso {
        EnumGavetaDinheiroImpressora modelo;
        std::optional<QString> comando;
        QByteArray bytes;
    };
    // The personalised model sends the command passed in, 27,112,0,25,250, which is 1b 70 00 19 fa
    // in hexadecimal. Bematech gets no command from the caller and must send its own, 27,118,140,
    // which is 1b 76 8c.
    for (const Caso &caso : {Caso{EnumGavetaDinheiroImpressora::personalizado, QStringLiteral("27,112,0,25,250"),
                                  QByteArray::fromHex("1b700019fa")},
                             Caso{EnumGavetaDinheiroImpressora::bematech, std::nullopt, QByteArray::fromHex("1b768c")}}) {
        // Each case has its own printer, so the jobs of one cannot be counted for the other.
        TcpPrinter printer;
        auto c = controlador(empresa_);
        ImpressoraConfigDto r = rede(printer.port());
        r.gavetaDinheiroHabilitado = true;
        r.gavetaModeloImpressora = caso.modelo;
        // For Bematech the record holds "0". Sending this field in place of the model's command
        // would put out a single zero byte and fail the comparison of the second job.
        r.gavetaComandoAbertura = caso.comando.value_or(QStringLiteral("0"));
        c->impressora->fromDto(r);
        c->imprimirTeste(caso.comando);
        EXPECT_FALSE(c->imprimindo.value());
        // The receipt and the drawer command arrive as separate jobs, in that order. The size is
        // asserted before the jobs are indexed.
        const auto jobs = printer.jobs(2);
        ASSERT_EQ(jobs.size(), 2u);
        // The text stops short of the accented letter, whose bytes depend on the encoding used for
        // the printer.
        EXPECT_TRUE(jobs[0].contains("TESTE DE IMPRESS"));
        EXPECT_TRUE(jobs[0].contains("Padaria Estrela"));
        EXPECT_EQ(jobs[1], caso.bytes);
    }
    // Without a company record, and with printing off.
    auto c = controlador(std::make_shared<Empresa>());
    // The missing company record is reported although no printer listens on port 1, so this check
    // comes before the connection.
    c->impressora->fromDto(rede(1));
    EXPECT_EQ(erroDe([&] { c->imprimirTeste(); }), "Dados da empresa não encontrados.");
    // The printing flag has to come down after a failure as well.
    EXPECT_FALSE(c->imprimindo.value());
    // Nothing was loaded or set in this controller, and printing counts as off.
    auto d = controlador(empresa_);
    EXPECT_EQ(erroDe([&] { d->imprimirTeste(); }), "Impressora não habilitada.");
}

TEST_F(ImpressoraPageTest, PrintingOffDisablesTheCardsAndTheDrawer) {
    ImpressoraConfigDto r = rede(9100);
    r.impressoraHabilitada = false;
    r.gavetaDinheiroHabilitado = true;
    guardar(r);
    auto *p = abrir();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->cartaoImpressora()->isVisible());  // no built-in printer here
    EXPECT_FALSE(p->controller()->formChanged);  // opening is no edit
    EXPECT_FALSE(p->habilitarImpressao()->isChecked());
    EXPECT_FALSE(p->viaRede()->isEnabled());
    // The stored link type stays selected while its button is disabled, so the user still sees
    // what was configured.
    EXPECT_TRUE(p->viaRede()->isChecked());
    EXPECT_FALSE(p->tamanhoBobina()->dropDown()->combo()->isEnabled());
    EXPECT_FALSE(p->modoCompatibilidade()->combo()->isEnabled());
    EXPECT_FALSE(p->aumentarFonte()->isEnabled());
    EXPECT_FALSE(p->colunas()->slider()->isEnabled());
    EXPECT_FALSE(p->campoRede()->servidor()->edit()->isEnabled());
    EXPECT_EQ(p->campoRede()->servidor()->labelText(), "Habilite a impressão");
    EXPECT_FALSE(p->habilitarGaveta()->isChecked());  // stored on, shown off
    EXPECT_FALSE(p->habilitarGaveta()->isEnabled());
    screenshot(host_.get(), QStringLiteral("impressora_desligada"));

    // Switching printing on brings back the stored drawer setting, which was only hidden, and
    // shows the stored address split into host and port.
    p->habilitarImpressao()->click();
    EXPECT_TRUE(p->viaRede()->isEnabled());
    EXPECT_EQ(p->campoRede()->servidor()->text(), "127.0.0.1");
    EXPECT_EQ(p->campoRede()->porta()->text(), "9100");
    EXPECT_EQ(p->campoRede()->servidor()->labelText(), "* Servidor");
    EXPECT_TRUE(p->habilitarGaveta()->isChecked());
    // Switching off by hand differs from opening a record that is off: it clears the drawer
    // setting, so after the next switch on the box is available but unticked.
    p->habilitarImpressao()->click();  // off again switches the drawer off
    p->habilitarImpressao()->click();
    EXPECT_FALSE(p->habilitarGaveta()->isChecked());
    EXPECT_TRUE(p->habilitarGaveta()->isEnabled());
}

TEST_F(ImpressoraPageTest, WidthColumnsModeAndDrawerModel) {
    ImpressoraConfigDto r = rede(9100);
    // The combo shows the disabled entry for this record. The save at the end proves that what is
    // shown does not overwrite the stored mode.
    r.configuracao = EnumPrinterMode::pos;
    // Choosing 58 mm on the page sets 32 columns. Opening a record is not such a choice, so the
    // stored 40 must be shown.
    r.numeroColunas = 40;
    r.tamanhoBobinaImpressora = 58;
    guardar(r);
    auto *p = abrir();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->modoCompatibilidade()->combo()->currentText(), "Desabilitado (Padrão)");
    EXPECT_FALSE(p->modoCompatibilidade()->combo()->isEnabled());
    EXPECT_EQ(p->colunas()->valor()->text(), "40");

    // The eleven values match steps of 1.6 from 48 to 64, rounded to the nearest whole number:
    // 49.6 gives 50, 51.2 gives 51, 52.8 gives 53.
    EXPECT_EQ(NumeroColunasWidget::opcoes(EnumTamanhoBobinaImpressora::bobina80MM, NumeroColunasWidget::Arredondamento::maisProximo),
              (QList<int>{48, 50, 51, 53, 54, 56, 58, 59, 61, 62, 64}));
    auto *combo = p->tamanhoBobina()->dropDown()->combo();
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the tests
    // send the signal themselves after moving the index.
    combo->setCurrentIndex(1);
    emit combo->activated(1);  // 80MM
    EXPECT_EQ(p->colunas()->valor()->text(), "48");
    // The slider holds a position in the list of widths, counted from 0: position 6 is 58 columns.
    p->colunas()->slider()->setValue(6);
    EXPECT_EQ(p->colunas()->valor()->text(), "58");
    combo->setCurrentIndex(0);
    emit combo->activated(0);  // 58MM: 32 whatever was set
    EXPECT_EQ(p->colunas()->valor()->text(), "32");

    p->habilitarGaveta()->click();
    auto *modelo = p->modeloGaveta()->combo();
    const int bematech = modelo->findText(QStringLiteral("Bematech"));
    modelo->setCurrentIndex(bematech);
    emit modelo->activated(bematech);
    // A fixed model fills in its command and locks the field. Going back to the personalised one
    // unlocks it and keeps that text as a start for editing.
    EXPECT_EQ(p->comandoGaveta()->text(), "27,118,140");
    EXPECT_FALSE(p->comandoGaveta()->edit()->isEnabled());
    modelo->setCurrentIndex(0);
    emit modelo->activated(0);  // Personalizado
    EXPECT_EQ(p->comandoGaveta()->text(), "27,118,140");
    EXPECT_TRUE(p->comandoGaveta()->edit()->isEnabled());
    // findText gives -1 for an entry that does not exist: this model is not offered here.
    EXPECT_EQ(modelo->findText(QStringLiteral("Elgin")), -1);
    screenshot(host_.get(), QStringLiteral("impressora_rede"));

    ASSERT_TRUE(p->scaffold()->saveProcedure());
    const auto salvo = service_.getFirst();
    EXPECT_EQ(salvo->configuracao, EnumPrinterMode::pos);  // a mode the page cannot offer is kept
    EXPECT_EQ(salvo->tamanhoBobinaImpressora, 58);
    EXPECT_EQ(salvo->numeroColunas, 32);
    EXPECT_EQ(salvo->gavetaModeloImpressora, EnumGavetaDinheiroImpressora::personalizado);
    EXPECT_EQ(salvo->gavetaComandoAbertura, "27,118,140");
    EXPECT_EQ(salvo->gavetaDinheiroHabilitado, true);
}

TEST_F(ImpressoraPageTest, HostAndPortAreStoredTogether) {
    ImpressoraConfigDto r = rede(9100);
    // Without a colon the address cannot be split into host and port, so both fields must open
    // empty.
    r.ipComunicacao = QStringLiteral("semdoispontos");
    guardar(r);
    auto *p = abrir();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->campoRede()->servidor()->text(), "");
    EXPECT_EQ(p->campoRede()->porta()->text(), "");
    QTest::keyClicks(p->campoRede()->servidor()->edit(), QStringLiteral("192.168.0.20"));
    // The port field drops the letter, so typing 91a00 leaves 9100.
    QTest::keyClicks(p->campoRede()->porta()->edit(), QStringLiteral("91a00"));
    // After this call the page pointer is only compared and no longer used, since the page has
    // been closed.
    p->scaffold()->saveFromAppBar();
    EXPECT_NE(nav_->currentPage(), p);  // saving closes the page
    EXPECT_EQ(service_.getFirst()->ipComunicacao, "192.168.0.20:9100");
}

TEST_F(ImpressoraPageTest, UsbPortsFromTheDeviceFolder) {
    // The page asks the USB plugin for its ports, so the plugin is registered with the engine
    // before the page opens.
    UsbSerialPrinterPluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("UsbSerialPrinterPlugin"));
    QTemporaryDir devices;
    for (const char *n : {"lp0", "lp1"}) {
        QFile f(devices.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Plain files named like devices play the ports, and the variable points the plugin at their
    // folder. It has to be set before the ports are read.
    qputenv("ZANTREL_USB_PRINTER_DIR", devices.path().toUtf8());
    ImpressoraConfigDto r = rede(9100);
    r.tipoComunicacaoImpressora = EnumPrinterType::usbSerial;
    r.portaComunicacao = devices.filePath("lp0");
    r.configuracao = EnumPrinterMode::modo2;
    guardar(r);
    auto *p = abrir();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->campoUsb()->isVisible());
    EXPECT_FALSE(p->campoRede()->isVisible());
    // The row holds the full path of the port; the field shows only its short name.
    EXPECT_EQ(p->campoUsb()->porta()->text(), "lp0");
    EXPECT_EQ(p->modoCompatibilidade()->combo()->currentText(), "Modo 2");

    QString lista;
    // The ports are read behind a progress dialog first: the list is the dialog after it.
    pela_janela::quando([] { return pela_janela::aberta("dispositivos usb"); }, [&](QWidget *w) {
        const Guardado<QWidget> d = w;
        screenshot(d, QStringLiteral("impressoras_usb"));
        // The texts are collected while the dialog is open and checked after it has gone.
        lista = textos(d, true);
        // The button of a port is found by its object name, which ends in the full path and not in
        // the short name.
        clicar(d, QStringLiteral("porta ") + devices.filePath("lp1"));
    });    QTest::mouseClick(p->campoUsb()->porta()->edit(), Qt::LeftButton);
    ASSERT_TRUE(testing_ui::waitFor([&] { return p->campoUsb()->porta()->text() == "lp1"; }));
    EXPECT_TRUE(lista.contains("Impressoras USB conectadas"));
    EXPECT_TRUE(lista.contains("lp0") && lista.contains("lp1")) << lista.toStdString();
    // Picking another port puts the compatibility mode back to its default, so the Modo 2 stored
    // with lp0 is not carried over to lp1.
    EXPECT_EQ(p->modoCompatibilidade()->combo()->currentText(), "Desabilitado (Padrão)");

    // A port typed by hand.
    pela_janela::quando([] { return pela_janela::aberta("dispositivos usb"); }, [&](QWidget *w) {
        const Guardado<QWidget> d = w;
        // Typing a port opens a second dialog from the list. Its handler is registered inside the
        // first one, before the button that opens it is clicked.
        testing_ui::whenModal([&](QWidget *manual) {
            QTest::keyClicks(manual->findChild<QLineEdit *>(), QStringLiteral("/dev/ttyUSB0"));
            clicar(manual, QStringLiteral("Btn confirmar"));
        }, d);
        clicar(d, QStringLiteral("Btn informar porta"));
    });
    QTest::mouseClick(p->campoUsb()->porta()->edit(), Qt::LeftButton);
    ASSERT_TRUE(testing_ui::waitFor([&] { return p->campoUsb()->porta()->text() == "ttyUSB0"; }));
    ASSERT_TRUE(p->scaffold()->saveProcedure());
    EXPECT_EQ(service_.getFirst()->portaComunicacao, "/dev/ttyUSB0");
    // The variable and the engine belong to the whole process and not to the fixture, so the test
    // puts both back itself.
    qunsetenv("ZANTREL_USB_PRINTER_DIR");
    engine::Engine::instance().shutdown();
}

TEST_F(ImpressoraPageTest, TestPrintRetryKeepsTheTypedCommand) {
    TcpPrinter printer;
    ImpressoraConfigDto r = rede(1);  // nothing listens on port 1
    r.gavetaDinheiroHabilitado = true;
    r.gavetaComandoAbertura = QStringLiteral("27,112,0,25,250");
    guardar(r);
    auto *p = abrir();
    ASSERT_TRUE(p);
    auto *c = p->findChild<ScaffoldForm *>();
    ASSERT_TRUE(c);
    EXPECT_EQ(p->comandoGaveta()->text(), "27,112,0,25,250");
    QString erro;
    // The click on the print button returns only after the error dialog has closed. All that
    // happens while it is open, including the retry, is therefore done in this handler.
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        erro = textos(d, true);
        screenshot(d, QStringLiteral("impressora_erro"));
        // The address is mended and the command changed before the retry.
        p->campoRede()->porta()->edit()->setFocus();
        // Selecting the old text first makes the typed port replace it instead of being added to
        // it.
        p->campoRede()->porta()->edit()->selectAll();
        QTest::keyClicks(p->campoRede()->porta()->edit(), QString::number(printer.port()));
        p->comandoGaveta()->edit()->selectAll();
        QTest::keyClicks(p->comandoGaveta()->edit(), QStringLiteral("1,2"));
        clicar(d, QStringLiteral("Btn reimprimir"));
    });
    clicar(p, QStringLiteral("Imprimir teste"));
    EXPECT_TRUE(erro.contains("Não foi possível realizar a impressão")) << erro.toStdString();
    const auto jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    // The retry takes the new port, or no job would have reached this printer, but keeps the
    // drawer command of the first click: 27,112,0,25,250 and not the 1,2 typed while the dialog
    // was open.
    EXPECT_EQ(jobs[1], QByteArray::fromHex("1b700019fa"));
}

TEST_F(ImpressoraPageTest, APrinterSwitchedOffOffersItsSettings) {
    // No record is stored, so the page opens with the start values and printing off.
    auto *p = abrir();
    ASSERT_TRUE(p);
    QString erro;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        erro = textos(d, true);
        screenshot(d, QStringLiteral("impressora_nao_habilitada"));
        // Rejecting the dialog lets the click below return without following the offer to open the
        // settings.
        static_cast<QDialog *>(d.data())->reject();
    });
    clicar(p, QStringLiteral("Imprimir teste"));
    EXPECT_TRUE(erro.contains("Impressora não habilitada.")) << erro.toStdString();
    EXPECT_TRUE(erro.contains("CONFIGURAR")) << erro.toStdString();
}

TEST_F(ImpressoraPageTest, StoredBluetoothLinkListsThePairedDevices) {
    // The Bluetooth service is set on a process-wide instance, so it is taken out again at the end
    // of the test.
    BluetoothInstance::instance().setService(std::make_shared<Pareados>());
    ImpressoraConfigDto r = rede(9100);
    r.tipoComunicacaoImpressora = EnumPrinterType::bluetooth;
    r.ipComunicacao.reset();
    r.nomeImpressora = QStringLiteral("Antiga");
    // This address is not among the paired devices, so the values checked later can only come from
    // the one picked in the list.
    r.serialImpressora = QStringLiteral("00:00:00:00:00:01");
    guardar(r);
    auto *p = abrir();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->campoBluetooth()->isVisible());
    EXPECT_EQ(p->campoBluetooth()->nome()->text(), "Antiga");
    QString lista;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        lista = textos(d, true);
        // Devices are picked by address, which tells them apart even when a name is empty.
        clicar(d, QStringLiteral("dispositivo 00:11:22:33:44:55"));
    });
    QTest::mouseClick(p->campoBluetooth()->nome()->edit(), Qt::LeftButton);
    ASSERT_TRUE(testing_ui::waitFor([&] { return p->campoBluetooth()->nome()->text() == "MPT-II"; }));
    EXPECT_TRUE(lista.contains("Nome não encontrado")) << lista.toStdString();
    // No desktop Bluetooth settings here: the action is not offered.
    EXPECT_EQ(lista.contains("CONFIGURAR BLUETOOTH"), DispositivosPareadosWidget::programaConfiguracaoBluetooth().has_value());
    ASSERT_TRUE(p->scaffold()->saveProcedure());
    // Picking a device replaces its address as well as its name; the address is stored in
    // serialImpressora.
    EXPECT_EQ(service_.getFirst()->serialImpressora, "00:11:22:33:44:55");
    BluetoothInstance::instance().setService(nullptr);
}
