// The fiscal menu in the running program: reached from the counter's side
// menu, each dialog driven by clicks and keys through its window, the files
// zipped and saved, the lists printed to a network printer on 127.0.0.1.
#include "app/app_controller.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/impressora_config/services/impressora_config_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/administrativo/paf/dialogs/lista_impressao_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/registro_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/pages/menu_fiscal_page.h"
#include "app/modules/administrativo/paf/paf_relogio.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_page.h"
#include "app/modules/produto/components/lista_selecionavel.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/menu_item_widget.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "app/shared/utils/encrypt.h"
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "platform/engine/engine.h"
#include "platform/os/installation_settings.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/components/dialog_driver.h"
#include "tests/ostrel/test_certificates.h"
#include "tests/paf/paf_fixture.h"
#include "tests/paf/paf_telas.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/tcp_printer.h"
#include "tests/window_manager/x11_tools.h"
#include "tests/support/guardado.h"

#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QTextDocumentFragment>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// A picture of the window the widget is in, kept with the test output; the
// texts given must be drawn in it.
QString foto(Guardado<QWidget> w, const QString &nome, const QStringList &textosDesenhados = {}) {
    // Pending events and a short wait let repaints land before the window is saved; without them
    // the picture could show the state from before the last click.
    QApplication::processEvents();
    QTest::qWait(30);
    const QString caminho = pastaDeSaida() + QLatin1Char('/') + nome + QStringLiteral(".png");
    const QImage imagem = screenshot::save(w->window(), caminho);
    EXPECT_FALSE(imagem.isNull()) << caminho.toStdString();
    // A missing text is reported but does not stop the test, so the later steps still run and the
    // remaining pictures are still taken. The failure names the picture.
    for (const QString &t : textosDesenhados) EXPECT_TRUE(screenshot::textDrawn(w->window(), imagem, t)) << nome.toStdString();
    return caminho;
}

// The whole screen as the X server shows it, kept with the test output.
QImage fotoDaTela(const QString &nome) {
    QApplication::processEvents();
    QTest::qWait(60);
    // Window 0 stands for the whole screen, so a veil or a second window over the page is part of
    // the picture, which a grab of a single widget would miss.
    const QImage imagem = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    imagem.save(pastaDeSaida() + QLatin1Char('/') + nome + QStringLiteral(".png"));
    return imagem;
}

// Names of the entries in an archive, read from the table that unzip prints. They are sorted so
// that a comparison does not depend on the order in which they were packed. If unzip cannot run,
// the list is empty and the comparison fails.
QStringList entradasZip(const QString &zip) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-l"), zip});
    p.waitForFinished(10000);
    QStringList nomes;
    for (const QString &linha : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // A row needs a number, two more columns and then a name: "1234 2026-03-05 22:00 Registro
        // 1.txt" yields "Registro 1.txt", spaces kept. Headings do not begin with a digit, and the
        // closing "1234 2 files" has one column too few, so both drop out.
        const auto m = QRegularExpression(QStringLiteral(R"(^\s*\d+\s+\S+\s+\S+\s+(.+)$)")).match(linha);
        if (m.hasMatch()) nomes << m.captured(1).trimmed();
    }
    nomes.sort();
    return nomes;
}

// Content of one entry, streamed by unzip to its standard output with nothing written to disk. The
// bytes come back as stored, so the CRLF line ends that linhasDoTipo splits on are kept.
QByteArray doZip(const QString &zip, const QString &entrada) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entrada});
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// Records whose line begins with the given type, in file order. The tests index into the result,
// so that order matters. The split is on CRLF: in a file with bare LF it would give one long line,
// and at most one match.
QStringList linhasDoTipo(const QByteArray &texto, const char *tipo) {
    QStringList l;
    for (const QString &linha : QString::fromUtf8(texto).split(QStringLiteral("\r\n")))
        if (linha.startsWith(QLatin1String(tipo))) l << linha;
    return l;
}

// Runs the whole program in a window over the fixture's database. The tests first register with
// quandoAberto what to do in a dialog, then click the entry that opens it, and read the results
// right after that click returns. Handlers therefore write into locals of the test, captured by
// reference.
class MenuFiscalPrograma : public PAFFixture {
public:
    void SetUp() override {
        PAFFixture::SetUp();
        // An empty beeper keeps error dialogs silent during the run; TearDown takes it out again.
        ErrorDialog::setBeeper([] {});
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin"));
        // The lambda reads the member at each call, so a test can move the program's date while it
        // runs just by assigning to relogio. It holds this, so TearDown has to remove it before
        // the fixture goes away.
        paf_relogio::setRelogio([this] { return relogio; });
        db_->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = ?, codigo_dispositivo = 1"), {dispositivo()});
        // Company and shop data go into the database before the window is built, so the program
        // finds them when it starts.
        emSantaCatarina(true);
        loja();
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget_->resize(1280, 800);
        widget_->show();
        // The program starts on "/" and leaves it by itself once it is ready. The tests push
        // routes of their own, so they may begin only after that. Failing here ends SetUp, and the
        // test body does not run.
        ASSERT_TRUE(testing_ui::waitFor([&] { return widget_->navigator().currentPath() != QLatin1String("/"); }, 60000))
            << widget_->navigator().currentPath().toStdString();
        // Closes error dialogs as they appear and keeps their texts, which a test reads through
        // erros(). It is created once the program is up and is the first thing dropped in
        // TearDown.
        erros_ = std::make_unique<FechaDialogosDeErro>();
    }
    void TearDown() override {
        erros_.reset();
        // The window goes while the clock and the dialog hooks are still in place, so code that
        // runs during its destruction still finds them. The hooks are reset only afterwards.
        widget_.reset();
        paf_relogio::setRelogio({});
        // The hook set by salvarEm refers to a folder that belongs to the test body, so it must
        // not stay behind for the next test.
        SharePluginFilePicker::setSaveDialogForTesting({});
        ErrorDialog::setBeeper({});
        PAFFixture::TearDown();
    }

    // Moves the company to a city in Santa Catarina, or to one in PR for false. It writes straight
    // to the database, past the running program, so after a change made later the controller must
    // reload with carregarDadosEmpresa(). If the city code were not in the table, the subquery
    // would set the column to NULL.
    void emSantaCatarina(bool sc) {
        db_->execute(QStringLiteral("UPDATE dados_empresa SET id_cidade = (SELECT id_cidade FROM cidade WHERE codigo_cidade = ?)"),
                     {sc ? 4205407 : 4106902});
    }
    // NFC-e on or off with the test certificate, saved through the program's service.
    void configurarNfce(bool habilitada) {
        auto servico = modular::Modular::get<INfeConfigService>();
        // Starts from the stored configuration when there is one, so a repeated call changes the
        // same record and leaves the fields not set below as they were.
        NfeConfigDto c = servico->getFirst().value_or(NfeConfigDto{});
        CertificadoDigitalDto cert;
        cert.senha = QString::fromLatin1(TestCertificates::kPassword);
        // Counted from the real clock and not from relogio, so the certificate is unexpired on
        // whatever day the tests run.
        cert.vencimento = QDateTime::currentDateTime().addYears(1);
        cert.certificadoDigitalArquivo = TestCertificates::instance().bytes("aes.pfx");
        c.certificadoDigital = cert;
        c.idCsc = 1;
        c.csc = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
        c.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
        c.justificativaContingenciaNfce = QString();
        c.motivoCancelamentoNfce = QStringLiteral("Venda cancelada a pedido do cliente");
        c.serieNfce = c.serieNfe = 1;
        c.ultimoNumeroNfce = 100;
        c.ultimoNumeroNfe = 50;
        c.ambiente = EnumAmbiente::homologacao;
        // The one field that follows the parameter. The certificate and the numbering are saved
        // for false as well, so the "off" case differs from the "on" case in this flag alone.
        c.isNfcHabilitada = habilitada;
        servico->saveOrUpdate(c);
    }
    void impressoraNaPorta(int porta) {
        auto servico = modular::Modular::get<IImpressoraConfigService>();
        ImpressoraConfigDto i = comprovante_fixtures::impressoraRede(porta, 48);
        // Only fields is carried over from the stored printer; the rest comes from the fixture
        // with the new port. That lets a test call this twice and swap a dead port for a listening
        // one.
        if (const auto atual = servico->getFirst()) i.fields = atual->fields;
        i.tamanhoBobinaImpressora = 80;
        i.aumentarFonteImpressao = false;
        servico->saveOrUpdate(i);
    }
    AppController &app() { return *modular::Modular::get<AppController>(); }

    // The counter page, pushed only if it is not already on top, so a call after the fiscal menu
    // was closed reuses the page beneath. The page may arrive after push returns, hence the wait.
    // On a timeout the test is marked as failed and the result is null.
    PdvPage *balcao() {
        if (!qobject_cast<PdvPage *>(widget_->navigator().currentPage())) {
            EXPECT_TRUE(widget_->navigator().push(QStringLiteral("/pdv/")));
        }
        Guardado<PdvPage> page = nullptr;
        EXPECT_TRUE(testing_ui::waitFor([&] { return (page = qobject_cast<PdvPage *>(widget_->navigator().currentPage())) != nullptr; }, 20000));
        return page;
    }
    MenuLateralWidget *menuLateral(Guardado<PdvPage> page) {
        auto *botaoMenu = page->findChild<QToolButton *>(QStringLiteral("BtnMenuPdvLandScape"));
        // The page has one menu button for each orientation. The landscape one is tried first, and
        // the portrait one is used when the first is missing or hidden.
        if (!botaoMenu || !botaoMenu->isVisible()) botaoMenu = page->findChild<QToolButton *>(QStringLiteral("BtnMenuPdvPortrait"));
        EXPECT_TRUE(botaoMenu);
        // EXPECT_TRUE only records the failure, so the null button must also be turned away here,
        // before the click.
        if (!botaoMenu) return nullptr;
        pela_janela::clicar(botaoMenu);
        EXPECT_TRUE(testing_ui::waitFor([&] { return page->menuLateral() && page->menuLateral()->isVisible(); }));
        return page->menuLateral();
    }
    // The fiscal menu as the counter opens it.
    MenuFiscalPage *menuFiscal() {
        const Guardado<MenuLateralWidget> menu = menuLateral(balcao());
        Guardado<QWidget> entrada = nullptr;
        EXPECT_TRUE(testing_ui::waitFor([&] {
            // The entry is looked up again on each poll, since it may be created or shown some
            // time after the menu itself opens. A null menu keeps the condition false, and the
            // wait then ends in a failure.
            entrada = menu ? menu->linha(QStringLiteral("Menu fiscal")) : nullptr;
            return entrada && entrada->isVisible();
        }));
        if (!entrada) return nullptr;
        // The entry lies below the fold of the side menu: scrolled to, as the user would, once the menu is laid
        // out (scrolled before, it is scrolled to where the entry was not yet).
        if (auto *rolagem = menu->findChild<QScrollArea *>()) {
            EXPECT_TRUE(testing_ui::waitFor([&] {
                rolagem->ensureWidgetVisible(entrada);
                return pela_janela::alcancavel(entrada, entrada->rect().center());
            }));
        }
        foto(menu, QStringLiteral("00_menu_lateral"), {QStringLiteral("Menu fiscal")});
        pela_janela::clicar(entrada);
        Guardado<MenuFiscalPage> fiscal = nullptr;
        // The predicate stores the page it finds, so the pointer is already set when the wait
        // succeeds and stays null when it times out.
        EXPECT_TRUE(testing_ui::waitFor([&] { return (fiscal = qobject_cast<MenuFiscalPage *>(widget_->navigator().currentPage())) != nullptr; }));
        EXPECT_EQ(widget_->navigator().currentPath(), QStringLiteral("/paf/"));
        return fiscal;
    }
    // Registers what to do once the named window is open (and `tambem` holds), then clicks the entry.
    static void abrir(MenuFiscalPage *page, const QString &entrada) { pela_janela::clicar(page->findChild<QWidget *>(entrada)); }
    static void quandoAberto(const char *nome, std::function<void(QWidget *)> acao, std::function<bool(QWidget *)> tambem = {}) {
        pela_janela::quando(
            [nome, tambem]() -> QWidget * {
                // A null result means "not yet", and the handler goes on waiting. The extra
                // condition tells apart two states of a window with the same name, such as the
                // register dialog before and after products were chosen.
                QWidget *w = pela_janela::aberta(nome);
                return w && (!tambem || tambem(w)) ? w : nullptr;
            },
            std::move(acao));
    }
    // Answers the share question with "Compartilhar" and the save dialog with a file in `destino`.
    void salvarEm(const QTemporaryDir &destino) {
        // Stands in for the system's save dialog: it notes the name the program proposed and
        // answers with that name inside the folder. The folder is held by reference, so it must
        // outlive the click that saves.
        SharePluginFilePicker::setSaveDialogForTesting([&destino, this](QWidget *, const QString &proposto) -> std::optional<QString> {
            propostos_ << proposto;
            return destino.filePath(proposto);
        });
        // Registered before the file is generated, because the share question comes up while that
        // click is still being handled.
        quandoAberto("BottomSheetDialog", [](QWidget *sheet) { pela_janela::clicar(sheet->findChild<QWidget *>(QStringLiteral("share so"))); });
    }

    // The program's "now" unless a test assigns another. The file names expected below, such as
    // 05032026, come from its date.
    QDateTime relogio = em(5, 22);
    TcpPrinter impressora_;
    std::unique_ptr<AppWidget> widget_;
    std::unique_ptr<FechaDialogosDeErro> erros_;
    // Names proposed to the save dialog, in order. A list with exactly one name also shows that
    // the program saved only once.
    QStringList propostos_;
};

// The entry needs two conditions together, NFC-e enabled and a company in Santa Catarina. The test
// first opens the menu with both met, then switches off one at a time.
TEST_F(MenuFiscalPrograma, SideMenuOffersTheFiscalMenuOnlyWithNfceInSantaCatarina) {
    configurarNfce(true);
    ASSERT_TRUE(app().isPAFNFCe());
    const Guardado<MenuFiscalPage> page = menuFiscal();
    ASSERT_TRUE(page);
    QStringList entradas;
    // These object names are also what abrir looks entries up by, so a renamed entry breaks the
    // other tests too. The list is compared as a whole, which pins the order of the entries.
    for (auto *w : page->findChildren<widgets::MenuItemWidget *>()) entradas << w->objectName();
    EXPECT_EQ(entradas, QStringList({"Identificação do PAF-NFC-e", "Registros do PAF-NFC-e", "Saídas identificadas pelo CPF/CNPJ",
                                     "Mesas abertas", "Transferências entre mesas"}));
    EXPECT_TRUE(textos(page).contains(QStringLiteral("Menu fiscal")));
    foto(page, QStringLiteral("01_menu_fiscal"), entradas);
    pela_janela::clicar(page->findChild<QToolButton *>(QStringLiteral("app bar voltar")));
    EXPECT_TRUE(testing_ui::waitFor([&] { return qobject_cast<PdvPage *>(widget_->navigator().currentPage()) != nullptr; }));

    struct Caso {
        const char *nome;
        bool sc, nfce;
    } casos[] = {{"NFC-e off", true, false}, {"company in PR", false, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        emSantaCatarina(c.sc);
        configurarNfce(c.nfce);
        // The city was changed behind the controller's back, so it has to reload the company
        // before isPAFNFCe() can give the new answer.
        app().carregarDadosEmpresa();
        EXPECT_FALSE(app().isPAFNFCe());
        const Guardado<PdvPage> pdv = balcao();
        MenuLateralWidget *menu = menuLateral(pdv);
        ASSERT_TRUE(menu);
        QWidget *entrada = menu->linha(QStringLiteral("Menu fiscal"));
        // The menu may leave the entry out or merely hide it; either one counts as not offered.
        EXPECT_TRUE(!entrada || !entrada->isVisible());
        // "Sair" must be present, which proves that the menu was filled. Without this check an
        // empty menu would pass the test above.
        QWidget *sair = menu->linha(QStringLiteral("Sair"));
        ASSERT_TRUE(sair);
        if (auto *rolagem = menu->findChild<QScrollArea *>()) rolagem->ensureWidgetVisible(sair);
        foto(menu, QStringLiteral("12_menu_lateral_sem_menu_fiscal"), {QStringLiteral("Sair")});
        // A tap beside the menu closes it.
        pela_janela::clicar(pdv->findChild<QWidget *>(QStringLiteral("VeuMenuLateral")), QPoint(20, 20));
        // The next round opens the side menu anew, so this one has to be gone first; menuLateral()
        // returns null once it is closed.
        EXPECT_TRUE(testing_ui::waitFor([&] { return !pdv->menuLateral(); }));
    }
}

// Opens the register dialog twice: once without a certificate, to see the error, and once with it,
// to choose products and save the archive. The second opening also shows that the dialog starts
// afresh.
TEST_F(MenuFiscalPrograma, RegisterFilesOfTodayWithChosenProductsAreZippedAndSaved) {
    // No certificate yet: the failure is shown and the dialog stays.
    ASSERT_TRUE(widget_->navigator().push(QStringLiteral("/paf/")));
    const Guardado page = qobject_cast<MenuFiscalPage *>(widget_->navigator().currentPage());
    ASSERT_TRUE(page);
    bool semCertificado = false;
    // An ASSERT inside a handler leaves only the handler, not the test. The flag set in here is
    // checked after abrir, so a handler that stopped early or never ran still fails the test.
    quandoAberto("RegistroPAFNFCeDialog", [&](QWidget *w) {
        const Guardado d = qobject_cast<RegistroPAFNFCeDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->total()->isChecked());
        EXPECT_FALSE(d->linhaProdutos()->isVisible());
        foto(d, QStringLiteral("02_registros"), {QStringLiteral("Registros do PAF-NFC-e"), QStringLiteral("Opções de estoque"),
                                                QStringLiteral("Estoque total"), QStringLiteral("Estoque parcial"), QStringLiteral("GERAR ARQUIVO")});
        pela_janela::clicar(botao(d, QStringLiteral("GERAR ARQUIVO")));
        EXPECT_TRUE(testing_ui::waitFor([&] { return erros_->erros().contains(QStringLiteral("Certificado digital não encontrado.")); }));
        semCertificado = d->isVisible();
        // A choice left here is not remembered by the next opening.
        pela_janela::clicar(d->parcial(), QPoint(8, d->parcial()->height() / 2));
        EXPECT_TRUE(d->parcial()->isChecked());
        pela_janela::clicar(botao(d, QStringLiteral("CANCELAR")));
    });
    abrir(page, QStringLiteral("Registros do PAF-NFC-e"));
    EXPECT_TRUE(semCertificado);
    EXPECT_FALSE(pela_janela::aberta("RegistroPAFNFCeDialog"));

    configurarNfce(true);
    ASSERT_TRUE(app().certificadoDigital());
    QTemporaryDir destino;
    bool escolheu = false;
    quandoAberto("RegistroPAFNFCeDialog", [&](QWidget *w) {
        const Guardado d = qobject_cast<RegistroPAFNFCeDialog *>(w);
        EXPECT_TRUE(d->total()->isChecked());
        pela_janela::clicar(d->parcial(), QPoint(8, d->parcial()->height() / 2));
        EXPECT_TRUE(d->parcial()->isChecked());
        EXPECT_TRUE(d->linhaProdutos()->isVisible());
        EXPECT_EQ(d->quantidade()->text(), QStringLiteral("0 selecionados"));
        // The picker page: Picanha and Pão de Queijo ticked, then saved.
        pela_janela::quando([&]() -> QWidget * { return qobject_cast<ProdutoSelecionarPage *>(widget_->navigator().currentPage()); },
                            [&](QWidget *w2) {
                                const Guardado p = qobject_cast<ProdutoSelecionarPage *>(w2);
                                // The products are loaded after the page shows, so the loop must
                                // wait for rows to exist before it counts them.
                                ASSERT_TRUE(testing_ui::waitFor([&] { return p->lista()->count() > 2; }));
                                // The loop begins at 1, so row 0 is never ticked. The names are
                                // matched by their beginning, so further text in a row does not
                                // matter.
                                for (int i = 1; i < p->lista()->count(); ++i) {
                                    const QString t = p->lista()->texto(i);
                                    if (!t.startsWith(QStringLiteral("Picanha")) && !t.startsWith(QStringLiteral("Pão de Queijo"))) continue;
                                    // Scrolling comes before the rectangle is read: the rectangle
                                    // is relative to the viewport, and scrolling moves it. Read
                                    // earlier, it would send the click to another row.
                                    p->lista()->scrollTo(p->lista()->modelo()->index(i));
                                    const QRect r = p->lista()->retangulo(i);
                                    pela_janela::clicar(p->lista()->viewport(), QPoint(r.left() + 12, r.center().y()));
                                }
                                foto(p, QStringLiteral("03_seletor_produtos"));
                                escolheu = true;
                                pela_janela::clicar(p->findChild<QToolButton *>(QStringLiteral("Btn salvar")));
                            });
        // Back with the choice: the archive saved to a folder.
        quandoAberto(
            "RegistroPAFNFCeDialog",
            [&](QWidget *w3) {
                const Guardado d3 = qobject_cast<RegistroPAFNFCeDialog *>(w3);
                foto(d3, QStringLiteral("04_registros_parcial"), {QStringLiteral("2 selecionados"), QStringLiteral("SELECIONAR")});
                // The save hook and the answer to the share question must be in place before GERAR
                // ARQUIVO is clicked, as both are needed during that click.
                salvarEm(destino);
                pela_janela::clicar(botao(d3, QStringLiteral("GERAR ARQUIVO")));
            },
            [](QWidget *w3) { return qobject_cast<RegistroPAFNFCeDialog *>(w3)->quantidade()->text() == QLatin1String("2 selecionados"); });
        // Clicked only after both handlers above are registered. The dialog open now still shows
        // "0 selecionados", so the second handler passes it by and acts once the picker has
        // returned with two products.
        pela_janela::clicar(d->selecionar());
    });
    abrir(page, QStringLiteral("Registros do PAF-NFC-e"));
    EXPECT_TRUE(escolheu);
    EXPECT_FALSE(pela_janela::aberta("RegistroPAFNFCeDialog"));
    ASSERT_EQ(propostos_, QStringList({"Registros PAF-NFC-e.zip"}));
    const QString zip = destino.filePath(propostos_[0]);
    // The names carry the program's date as day, month and year: 5 March 2026 gives 05032026.
    // Sorting puts the .txt before the .xml.
    EXPECT_EQ(entradasZip(zip), QStringList({"Registro PAF-NFC-e 05032026.txt", "Registro PAF-NFC-e 05032026.xml"}));
    auto *snack = widget_->findChild<SnackBarOpenFile *>();
    ASSERT_TRUE(snack);
    // The snack bar must point to the file really written, since it is the one offered for
    // opening.
    EXPECT_EQ(snack->path(), zip);
    foto(widget_.get(), QStringLiteral("05_arquivo_salvo"), {QStringLiteral("Arquivo salvo com sucesso.")});

    // Today's notes only, and the stock of the two chosen products.
    const QByteArray texto = doZip(zip, QStringLiteral("Registro PAF-NFC-e 05032026.txt"));
    EXPECT_EQ(linhasDoTipo(texto, "J1").size(), 3);
    const QStringList e2 = linhasDoTipo(texto, "E2");
    ASSERT_EQ(e2.size(), 2);
    EXPECT_TRUE(e2[0].contains(QStringLiteral("Picanha")));
    // The product is called "Pão de Queijo", but the text file carries it without the accent, so
    // the expected text has none either.
    EXPECT_TRUE(e2[1].contains(QStringLiteral("Pao de Queijo")));
    EXPECT_TRUE(doZip(zip, QStringLiteral("Registro PAF-NFC-e 05032026.xml")).startsWith("<menuFiscal "));
}

TEST_F(MenuFiscalPrograma, IdentifiedSalesOfLastMonthOrOfOneCpf) {
    configurarNfce(true);
    const Guardado<MenuFiscalPage> page = menuFiscal();
    ASSERT_TRUE(page);
    // Moved before the dialog opens, since the dialog takes its starting month from the clock.
    // January makes the month before it cross the year: from 15/01/2027 the dialog must offer
    // month 12 of 2026, not month 0 or 12 of 2027.
    relogio = QDateTime(QDate(2027, 1, 15), QTime(10, 0));
    QTemporaryDir destino;
    bool viu = false;
    quandoAberto("VendasIdentificadasPeloCpfCnpjPAFNFCeDialog", [&](QWidget *w) {
        const Guardado d = qobject_cast<VendasIdentificadasPeloCpfCnpjPAFNFCeDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->mes()->combo()->currentText(), QStringLiteral("12"));
        EXPECT_EQ(d->ano()->combo()->currentText(), QStringLiteral("2026"));
        QStringList anos;
        for (int i = 0; i < d->ano()->combo()->count(); ++i) anos << d->ano()->combo()->itemText(i);
        // The choice runs from the current year back over three more, newest first: 2027 down to
        // 2024.
        EXPECT_EQ(anos, QStringList({"2027", "2026", "2025", "2024"}));
        EXPECT_EQ(d->mes()->combo()->count(), 12);
        foto(d, QStringLiteral("06_cpf_cnpj"), {QStringLiteral("Saídas identificadas pelo CPF/CNPJ do PAF-NFC-e"), QStringLiteral("GERAR ARQUIVO")});
        // March 2026 by keys on the month field, a CPF typed into the masked field.
        for (int i = 0; i < 9; ++i) QTest::keyClick(d->mes()->combo(), Qt::Key_Up);
        EXPECT_EQ(d->mes()->combo()->currentText(), QStringLiteral("3"));
        pela_janela::clicar(d->cpfCnpj()->edit());
        // Only digits are typed; the field puts in the dots and the dash itself, as the next check
        // shows.
        pela_janela::digitar(d, QStringLiteral("11144477735"));
        EXPECT_EQ(d->cpfCnpj()->text(), QStringLiteral("111.444.777-35"));
        foto(d, QStringLiteral("07_cpf_cnpj_preenchido"), {QStringLiteral("111.444.777-35")});
        // The save dialog left: nothing more happens, the dialog stays with its values.
        SharePluginFilePicker::setSaveDialogForTesting([](QWidget *, const QString &) -> std::optional<QString> { return std::nullopt; });
        quandoAberto("BottomSheetDialog", [](QWidget *sheet) { pela_janela::clicar(sheet->findChild<QWidget *>(QStringLiteral("share so"))); });
        pela_janela::clicar(botao(d, QStringLiteral("GERAR ARQUIVO")));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->cpfCnpj()->text(), QStringLiteral("111.444.777-35"));
        EXPECT_EQ(d->mes()->combo()->currentText(), QStringLiteral("3"));
        // No snack bar at this point means that no file was reported as saved. It must be checked
        // before the second attempt, which does save.
        EXPECT_FALSE(widget_->findChild<SnackBarOpenFile *>());
        viu = true;
        // Replaces the hook that cancelled and registers a new answer for the share question,
        // which comes up again with the second click.
        salvarEm(destino);
        pela_janela::clicar(botao(d, QStringLiteral("GERAR ARQUIVO")));
    });
    abrir(page, QStringLiteral("Saídas identificadas pelo CPF/CNPJ"));
    ASSERT_TRUE(viu);
    // Exactly one name: the cancelling hook notes nothing, so this entry comes from the second
    // attempt.
    ASSERT_EQ(propostos_, QStringList({"Vendas identificadas pelo CPF CNPJ PAF-NFC-e.zip"}));
    const QString zip = destino.filePath(propostos_[0]);
    // The date in the names is the day of generation, 15/01/2027, and not the month chosen in the
    // dialog, March 2026.
    EXPECT_EQ(entradasZip(zip), QStringList({"Vendas identificadas pelo CPF CNPJ PAF-NFC-e 15012027.txt",
                                             "Vendas identificadas pelo CPF CNPJ PAF-NFC-e 15012027.xml"}));
    const QStringList z4 = linhasDoTipo(doZip(zip, QStringLiteral("Vendas identificadas pelo CPF CNPJ PAF-NFC-e 15012027.txt")), "Z4");
    ASSERT_EQ(z4.size(), 1);
    // After the record type comes the typed CPF as bare digits, filled up with blanks to 14
    // places: 11 digits and three spaces. The next field follows at once, itself 14 digits with
    // leading zeros.
    EXPECT_TRUE(z4[0].startsWith(QStringLiteral("Z411144477735   00000000000141")));
}

TEST_F(MenuFiscalPrograma, OpenTablesPrintAfterAPrinterErrorAndTransfersPrint) {
    configurarNfce(true);
    // Nothing listens on this port, so the first print is refused and the error dialog must come
    // up.
    impressoraNaPorta(closedTcpPort());
    const Guardado<MenuFiscalPage> page = menuFiscal();
    ASSERT_TRUE(page);
    bool tentouDeNovo = false;
    QStringList linhas;
    quandoAberto("MesasAbertasPAFNFCeDialog", [&](QWidget *w) {
        // The two printed lists share this dialog class and differ in the window name, which is
        // how quandoAberto tells them apart.
        const Guardado d = qobject_cast<ListaImpressaoPAFNFCeDialog *>(w);
        // Waits for the last line expected and not just for the window, so that the list is
        // complete before its texts are read.
        ASSERT_TRUE(testing_ui::waitFor([&] { return d->botaoImprimir()->isEnabled() && textos(d->estado()).contains(QStringLiteral("Abertura: 05/03/2026 21:30")); }));
        linhas = textos(d->estado());
        foto(d, QStringLiteral("08_mesas_abertas"), {QStringLiteral("Conta de cliente 12"), QStringLiteral("Abertura: 05/03/2026 19:05")});
        // The printer refuses; set up the one that listens, then TENTAR NOVAMENTE.
        quandoAberto("impressora erro dialog", [&](QWidget *erro) {
            foto(erro, QStringLiteral("09_erro_impressora"), {QStringLiteral("TENTAR NOVAMENTE")});
            // The working port is saved before TENTAR NOVAMENTE is clicked. The retry reaches the
            // printer only if it reads the configuration again instead of reusing the refused
            // port.
            impressoraNaPorta(impressora_.port());
            tentouDeNovo = true;
            pela_janela::clicar(botao(erro, QStringLiteral("TENTAR NOVAMENTE")));
        });
        pela_janela::clicar(d->botaoImprimir());
        pela_janela::clicar(botao(d, QStringLiteral("VOLTAR")));
    });
    abrir(page, QStringLiteral("Mesas abertas"));
    EXPECT_TRUE(tentouDeNovo);
    // Each name is followed by its opening time, and comparing the whole list holds the order as
    // well: table 4 and its account first, then table 5.
    EXPECT_EQ(linhas, QStringList({"Mesa 4", "Abertura: 05/03/2026 19:05", "Conta de cliente 12", "Abertura: 05/03/2026 20:40", "Mesa 5",
                                   "Abertura: 05/03/2026 21:00", "Conta de cliente 5", "Abertura: 05/03/2026 21:30"}));
    auto jobs = impressora_.jobs(1);
    // One job only: the refused attempt left nothing at the printer, and the retry printed once.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].contains("MESAS ABERTAS"));
    EXPECT_TRUE(jobs[0].contains("Conta de cliente 12"));
    EXPECT_TRUE(jobs[0].contains("Abertura: 05/03/2026 19:05"));

    quandoAberto("TransferenciaEntreMesasPAFNFCeDialog", [&](QWidget *w) {
        const Guardado d = qobject_cast<ListaImpressaoPAFNFCeDialog *>(w);
        ASSERT_TRUE(testing_ui::waitFor([&] { return d->botaoImprimir()->isEnabled() && textos(d->estado()).contains(QStringLiteral("Conta de cliente 5")); }));
        linhas = textos(d->estado());
        foto(d, QStringLiteral("10_transferencias"), {QStringLiteral("0,500 KG Picanha"), QStringLiteral("Origem: Conta de cliente 12")});
        pela_janela::clicar(d->botaoImprimir());
        pela_janela::clicar(botao(d, QStringLiteral("VOLTAR")));
    });
    abrir(page, QStringLiteral("Transferências entre mesas"));
    // The first transfer takes four lines: the receiving table, quantity with product, origin and
    // value. The money text comes from the same formatter as elsewhere, so its spacing is not
    // spelled out here.
    EXPECT_EQ(linhas.mid(0, 4), QStringList({"Mesa 4", "0,500 KG Picanha", "Origem: Conta de cliente 12", ext::money(89.9)}));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Conta de cliente 5")));
    // The printer keeps counting from the start of the test, so the table list is still job 0 and
    // the transfers are job 1.
    jobs = impressora_.jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_TRUE(jobs[1].contains("Conta de cliente 12"));
    EXPECT_TRUE(jobs[1].contains("Mesa 5"));
}

// Around an open dialog the menu is dimmed, and a click there closes the
// dialog as its CANCELAR or VOLTAR does; a click on the dialog keeps it.
// Real clicks, which the X server hands to the window under the pointer.
TEST_F(MenuFiscalPrograma, AClickOnTheDimmedMenuBesideADialogClosesIt) {
    configurarNfce(true);
    const Guardado<MenuFiscalPage> page = menuFiscal();
    ASSERT_TRUE(page);
    const QPoint fora = page->mapToGlobal(QPoint(30, 420));  // below the entries, beside any dialog
    // Colour of the undimmed menu at that point, to compare with later. A global position can
    // index the picture directly as long as the screen begins at 0,0 and is not scaled.
    const QRgb claro = fotoDaTela(QStringLiteral("13_menu_sem_dialogo")).pixel(fora);
    const struct {
        const char *entrada, *dialogo;
    } casos[] = {{"Identificação do PAF-NFC-e", "IdentificacaoPAFNFCeDialog"},
                 {"Registros do PAF-NFC-e", "RegistroPAFNFCeDialog"},
                 {"Saídas identificadas pelo CPF/CNPJ", "VendasIdentificadasPeloCpfCnpjPAFNFCeDialog"},
                 {"Mesas abertas", "MesasAbertasPAFNFCeDialog"},
                 {"Transferências entre mesas", "TransferenciaEntreMesasPAFNFCeDialog"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        bool ficou = false;
        // Starts as the bright colour, so if the dialog never opened, the dimming check below
        // would fail and not pass by accident.
        QRgb escuro = claro;
        quandoAberto(c.dialogo, [&](Guardado<QWidget> d) {
            QTest::qWait(200);
            // A point near the top edge, in the middle of the dialog's width, where a click should
            // do nothing.
            const QPoint titulo = d->mapToGlobal(QPoint(d->width() / 2, 10));
            x11::click(titulo.x(), titulo.y());
            QTest::qWait(200);
            ficou = d->isVisible();
            // Taken while the dialog is still open: the click on the next line closes it and takes
            // the dimming away.
            escuro = fotoDaTela(QStringLiteral("14_") + QString::fromLatin1(c.dialogo)).pixel(fora);
            x11::click(fora.x(), fora.y());
        });
        abrir(page, QString::fromUtf8(c.entrada));
        EXPECT_TRUE(ficou);
        EXPECT_FALSE(pela_janela::aberta(c.dialogo));
        // The click beside the dialog must close only the dialog; the fiscal menu stays the
        // current page.
        EXPECT_EQ(widget_->navigator().currentPage(), page);
        // The grey value runs from 0 to 255 and must fall by more than 60: if the menu were at
        // 240, the dimmed point would have to be below 180. The margin keeps a slight change of
        // shade from counting as dimming.
        EXPECT_LT(qGray(escuro), qGray(claro) - 60) << "the menu behind the dialog is dimmed";
    }
    // The exact colour must return after the five dialogs, so no veil has stayed behind.
    EXPECT_EQ(fotoDaTela(QStringLiteral("15_menu_depois")).pixel(fora), claro);
}

TEST_F(MenuFiscalPrograma, IdentificationShowsTheInstallationsDeveloperAndTheApplication) {
    configurarNfce(true);
    const Guardado<MenuFiscalPage> page = menuFiscal();
    ASSERT_TRUE(page);
    // Opens the dialog, collects its lines, closes it and returns them. It is used twice, with the
    // developer's settings empty and then filled, so the two readings are made the same way.
    auto identificacao = [&] {
        QStringList l;
        quandoAberto("IdentificacaoPAFNFCeDialog", [&](Guardado<QWidget> d) {
            ASSERT_TRUE(testing_ui::waitFor([&] { return rotuloMostrado(d, QStringLiteral("CNPJ:")); }));
            // The "name: value" lines are the visible labels set as rich text; plain headings are
            // skipped. Their markup is removed before comparing, and an empty value leaves the
            // name with its trailing space.
            for (auto *label : d->findChildren<QLabel *>())
                if (label->isVisible() && label->textFormat() == Qt::RichText) l << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
            // "CNPJ: " alone has 6 characters, and with a number filled in it has 24, so a longer
            // first line means that the data is there. The empty case gets a suffix, which keeps
            // one picture from replacing the other. With no lines at all, value(0) is an empty
            // string.
            foto(d, QStringLiteral("11_identificacao") + (l.value(0).size() > 6 ? QString() : QStringLiteral("_vazia")),
                 {QStringLiteral("Empresa desenvolvedora:"), QStringLiteral("Identificação PAF-NFC-e:")});
            pela_janela::clicar(botao(d, QStringLiteral("VOLTAR")));
        });
        abrir(page, QStringLiteral("Identificação do PAF-NFC-e"));
        return l;
    };
    const QStringList vazia = identificacao();
    // Only the developer's five lines are compared here, because the application's own lines that
    // follow are filled in either case.
    EXPECT_EQ(vazia.mid(0, 5), QStringList({"CNPJ: ", "Razão Social: ", "Endereço: ", "Telefone: ", "Contato: "}));

    const std::pair<const char *, const char *> desenvolvedora[] = {
        {RegistroPAFNFCeRepository::kChaveCnpj, "98.765.432/0001-10"},
        {RegistroPAFNFCeRepository::kChaveRazaoSocial, "Softwares do Sul Ltda"},
        {RegistroPAFNFCeRepository::kChaveEndereco, "Rua das Flores, 100, Florianópolis - SC"},
        {RegistroPAFNFCeRepository::kChaveTelefone, "(48) 3222-0000"},
        {RegistroPAFNFCeRepository::kChaveContato, "Maria"}};
    // Set while the program is running: the dialog must read these settings when it opens, since a
    // copy made at the start would still be empty.
    for (const auto &[chave, valor] : desenvolvedora) os::InstallationSettings::setForTesting(QString::fromLatin1(chave), QString::fromUtf8(valor));
    const QStringList cheia = identificacao();
    // The settings are taken back before anything is compared, so a failing comparison cannot
    // leave them set for another test.
    for (const auto &[chave, valor] : desenvolvedora) os::InstallationSettings::setForTesting(QString::fromLatin1(chave), std::nullopt);
    // The five developer lines come first, in the order of the settings above, then four about the
    // application. The version is asked of the controller, so a new release does not break the
    // test.
    EXPECT_EQ(cheia, QStringList({"CNPJ: 98.765.432/0001-10", "Razão Social: Softwares do Sul Ltda",
                                  "Endereço: Rua das Flores, 100, Florianópolis - SC", "Telefone: (48) 3222-0000", "Contato: Maria",
                                  "Nome: Zantrel", "Versão: " + app().versaoApp(), "Arquitetura de banco de dados: Banco de dados interno",
                                  "Arquitetura de implantação: PAF-NFC-e Local"}));
}

}  // namespace
