// The pages the catalogue and menu settings open, in the program's own root
// over a real database file and the catalogue service's fake domain
// endpoints, driven through the window: each keeps its edits after a refusal
// and hands the saved settings back to the page that opened it.
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/repositories/dispositivo_cliente_repository_local.h"
#include "app/modules/administrativo/catalogo_online/components/color_picker_dialog.h"
#include "app/modules/administrativo/catalogo_online/components/horario_atendimento_dialog.h"
#include "app/modules/administrativo/catalogo_online/components/subdominio_text_field.h"
#include "app/modules/administrativo/catalogo_online/components/subdominio_widget.h"
#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_page.h"
#include "app/modules/administrativo/catalogo_online/pages/formas_pagamento_page.h"
#include "app/modules/administrativo/catalogo_online/pages/horario_atendimento_page.h"
#include "app/modules/administrativo/catalogo_online/pages/identificacao_page.h"
#include "app/modules/administrativo/catalogo_online/pages/opcoes_entrega_page.h"
#include "app/modules/administrativo/catalogo_online/pages/opcoes_pedido_page.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_controller.h"
#include "app/modules/administrativo/pix_config/pages/pix_config_page.h"
#include "app/shared/components/filtros/date_pickers.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/components/widgets/list_devices_widget.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/catalogo_online/dominios_falsos.h"
#include "tests/catalogo_online/roteiro_dialogos.h"
#include "tests/support/root_app.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/guardado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using root_app::Root;

// One place to change the pause used by the helpers and tests below.
void settle() { root_app::settle(5); }

// The returned image is what the tests search for drawn text, so the saved file and the checked
// picture are the same.
QImage foto(QWidget *w, const QString &nome) {
    return screenshot::save(w, QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/") + nome + QStringLiteral(".png"));
}

// Runs `f` inside the next modal dialog of that name, from its own loop.
struct DentroDoDialogo {
    QTimer timer;
    // Turns true after the callback has returned, and also when the dialog vanished before it
    // could run, so it does not by itself prove that the checks ran.
    bool feito = false;
    // Create it before the click that opens the dialog, and keep it alive until the flag is set,
    // as the delayed call writes to this object. The callback has to close the dialog itself;
    // nothing here does.
    DentroDoDialogo(const QString &nome, std::function<void(QWidget *)> f) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, nome, f] {
            QWidget *m = QApplication::activeModalWidget();
            // Dialogs with another object name are left alone and the timer keeps looking, so a
            // different dialog coming first does not receive the callback.
            if (!m || !m->isVisible() || m->objectName() != nome) return;
            timer.stop();
            QPointer<QWidget> alvo(m);
            // The short delay gives the dialog time to finish appearing before the callback sends
            // keys and clicks to it. The guarded pointer covers a dialog closed in between.
            QTimer::singleShot(50, [this, alvo, f] {
                if (alvo) f(alvo);
                feito = true;
            });
        });
        timer.start();
    }
};

// The platform's time picker: answers the times queued, keeps the headings.
struct RelogioFalso {
    // Taken from the front in the order the pickers are asked. Once it is empty, a request gets no
    // time at all.
    QList<QTime> respostas;
    // Grows with each request, including those that find no answer queued.
    QStringList titulos;
    // The picker is a global hook holding a pointer to this object, so use one at a time and keep
    // it alive while a dialog may still ask for a time.
    RelogioFalso() {
        Pickers::setTimePicker([this](QWidget *, const QTime &, const QString &titulo) -> std::optional<QTime> {
            titulos << titulo;
            if (respostas.isEmpty()) return std::nullopt;
            return respostas.takeFirst();
        });
    }
    // Clears the hook, which would otherwise go on pointing at a destroyed object.
    ~RelogioFalso() { Pickers::setTimePicker({}); }
};

// Builds a new program root for each test, with the catalogue service replaced by fake endpoints.
// The tests write settings through the repository, open a page through the navigator and then act
// on the window as a user would.
struct PaginasCatalogo : ::testing::Test {
    DominiosFalsos dominios;
    std::unique_ptr<Root> root;

    void SetUp() override {
        // Started first, because its base address is read on the next line. The overrides come
        // before the root is built, so the program finds them from its first read.
        dominios.start();
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", dominios.base());
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave-catalogo"));
        os::InstallationSettings::setForTesting(SubdominioWidget::chaveDominio(true), QStringLiteral("loja.exemplo.com.br"));
        // Forced, so the outcome does not depend on the network of the machine running the tests.
        ConnectivityUtils::setOnlineForTesting(true);
        root = std::make_unique<Root>();
        root->widget->resize(1000, 720);
        root->widget->show();
        root->widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root->widget.get()));
        root_app::esperarPrimeiraTela(*root);
    }
    // Runs even after a fatal failure in the test body, so a sync flag left on is cleared here.
    // The root goes before the overrides are lifted and the endpoints stop, so its pages do not
    // outlive the service they talk to.
    void TearDown() override {
        modular::Modular::get<AppController>()->baseCentralizada.ativada = false;
        root.reset();
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        for (const char *k : {"CATALOGO_ONLINE_API_URL", "CATALOGO_ONLINE_API_KEY"}) os::InstallationSettings::setForTesting(k, std::nullopt);
        os::InstallationSettings::setForTesting(SubdominioWidget::chaveDominio(true), std::nullopt);
        dominios.stop();
    }

    // Looked up on each call, not kept, since each test has its own root.
    std::shared_ptr<ConfiguracaoCatalogoRepositoryLocal> repo() { return modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>(); }
    // Stores a small valid catalogue and returns it as read back, so a later comparison with the
    // stored row is between two values that both came from the database. The adjustment runs last
    // and can override any of the defaults.
    ConfiguracaoCatalogoDto guardar(bool habilitado, std::function<void(ConfiguracaoCatalogoDto &)> ajuste = {}) {
        ConfiguracaoCatalogoDto c;
        c.catalogoHabilitado = habilitado;
        c.subdominio = QStringLiteral("lojadaana");
        c.corPrimaria = QStringLiteral("ffff5252");
        c.corSecundaria = QStringLiteral("ff000000");
        // One payment method is set, so a test is not refused for having none unless it removes
        // it.
        c.formasPagamentoEntregaRetirada = {EnumCatalogoFormaPagamento::dinheiro};
        if (ajuste) ajuste(c);
        repo()->save(c);
        return *repo()->getFirst();
    }

    // Null after three seconds without a page of that type. The failure recorded does not stop the
    // test, and the message names the path it was stuck on.
    template <class P>
    P *pagina() {
        P *p = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (p = dynamic_cast<P *>(root->nav().currentPage())) != nullptr; }, 3000))
            << "on " << root->nav().currentPath().toStdString();
        settle();
        return p;
    }
    // Fits the pages that have the enabling switch, as its visibility is the sign used here that
    // the content is there. The route is given without the common prefix.
    template <class Page>
    Page *abrir(const char *rota) {
        EXPECT_TRUE(root->nav().push(QStringLiteral("/configuracoes/catalogo_online_menu_digital/") + QLatin1String(rota)));
        auto *p = pagina<Page>();
        // The null test comes first, so a page that never arrived is reported here and not
        // dereferenced.
        EXPECT_TRUE(p && QTest::qWaitFor([&] { return p->habilitar() && p->habilitar()->isVisible(); }, 3000));
        settle();
        return p;
    }
    // Taps the entry of the catalogue or menu page and waits for the page it opens.
    template <class P>
    P *tocar(CatalogoHabilitarPage *origem, const QString &entrada) {
        // The entry has to exist on the given page. That pointer is good for the page as it is
        // now; after coming back the tests fetch the page again.
        window_input::click(origem->entrada(entrada));
        return pagina<P>();
    }
    void esc() { QTest::keyClick(root->widget.get(), Qt::Key_Escape); }
    bool esperar(Roteiro &r, int ms = 10000) { return QTest::qWaitFor([&] { return r.feito(); }, ms); }
    // Replaces the text through key events, so the field reacts as it does to a keyboard. An empty
    // text needs its own key: typing nothing would leave the old text selected but still there.
    void selecionarTudoEDigitar(QLineEdit *e, const QString &texto) {
        window_input::click(e);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, texto);
    }
    // A check box takes the click on its box, not anywhere on its row.
    static void marcar(QCheckBox *c) { window_input::click(c, QPoint(8, c->height() / 2)); }
};

TEST(CoresDoCatalogo, HexAndRgbTextsReadAsTheColourDialogShowsThem) {
    // An opaque colour drops its opacity digits and shows six; any other keeps all eight, as the
    // next line shows.
    EXPECT_EQ(CorTexto::hex(0xFFFF0000), QStringLiteral("FF0000"));
    EXPECT_EQ(CorTexto::hex(0x8000FF00), QStringLiteral("8000FF00"));
    EXPECT_EQ(CorTexto::opacidade(0xFFFF0000), QStringLiteral("1.0"));
    struct Caso {
        const char *texto;
        quint32 cor;
    };
    // Six digits are read as opaque, eight as they stand. Empty and unreadable texts both give
    // opaque white instead of an error.
    for (const Caso &c : {Caso{"00FF00", 0xFF00FF00}, Caso{"8000FF00", 0x8000FF00}, Caso{"", 0xFFFFFFFF}, Caso{"zz", 0xFFFFFFFF}})
        EXPECT_EQ(CorTexto::deHex(QString::fromLatin1(c.texto)), c.cor) << c.texto;
    EXPECT_EQ(CorTexto::deRgba("255", "0", "0", "1.0"), 0xFFFF0000u);
    // Half of 255 is 127.5 and the expected byte is 7F, which is 127: the opacity is cut down, not
    // rounded up to 80.
    EXPECT_EQ(CorTexto::deRgba("0", "255", "0", "0.50"), 0x7F00FF00u);
    EXPECT_EQ(CorTexto::deRgba("0", "0", "255", "9.99"), 0xFF0000FFu) << "an opacity above 1 counts as 1";
    EXPECT_EQ(CorTexto::deRgba("", "1", "2", ""), 0xFF000102u) << "empty R is 0, an unreadable A is opaque";
}

// Goes through one visit to the page: the delayed availability check, the colour dialog, a refused
// save and an accepted one. The colour chosen before the refusal is expected in the final row,
// which shows that the page kept its edits.
TEST_F(PaginasCatalogo, IdentificationChecksTheSubdomainOnceTypingStopsAndSavesTheChosenColour) {
    guardar(false);
    auto *catalogo = abrir<CatalogoOnlinePage>("catalogo_online");
    auto *p = tocar<IdentificacaoPage>(catalogo, QStringLiteral("Identificação"));
    ASSERT_TRUE(p);
    const Guardado<SubdominioTextField> campo = p->subdominio();
    const Guardado<QLineEdit> edit = campo->campo()->edit();
    EXPECT_EQ(edit->text(), QStringLiteral("lojadaana"));
    EXPECT_EQ(campo->situacao()->text(), QStringLiteral("Disponível")) << "the shop's own subdomain, no question asked";
    // Counted at the fake endpoint, so it shows that no request was sent, not merely that no
    // result was displayed.
    EXPECT_EQ(dominios.perguntas.load(), 0);

    // Fast typing: one question, a second after the last letter, in lower case.
    selecionarTudoEDigitar(edit, QStringLiteral("NOVA"));
    // Lower case appears at once in the field, before any availability check.
    EXPECT_EQ(edit->text(), QStringLiteral("nova"));
    EXPECT_TRUE(campo->endereco()->text().contains(QStringLiteral("https://<b>nova</b>.loja.exemplo.com.br")));
    // Still inside the one-second delay, so the counter has to be zero; the next wait then sees
    // the single question arrive.
    QTest::qWait(600);
    EXPECT_EQ(dominios.perguntas.load(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dominios.perguntas.load() == 1; }, 3000));
    // Longer than the delay, so a second question left over from the earlier letters would have
    // been counted by now.
    QTest::qWait(1200);
    EXPECT_EQ(dominios.perguntas.load(), 1);
    EXPECT_EQ(campo->situacao()->text(), QStringLiteral("Disponível"));

    // Registered as taken before the typing, so the question that follows finds it.
    dominios.ocupados.insert("tomada");
    selecionarTudoEDigitar(edit, QStringLiteral("tomada"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return campo->situacao()->text().contains(QStringLiteral("já está em uso")); }, 3000));
    // Back to the registered one: accepted without asking.
    const int antes = dominios.perguntas.load();
    selecionarTudoEDigitar(edit, QStringLiteral("lojadaana"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return campo->situacao()->text() == QStringLiteral("Disponível"); }, 3000))
        << edit->text().toStdString() << ": " << campo->situacao()->text().toStdString();
    QTest::qWait(300);
    EXPECT_EQ(dominios.perguntas.load(), antes);
    selecionarTudoEDigitar(edit, QString());
    // Read with no wait: an empty field is judged on the spot, without the typing delay.
    EXPECT_EQ(campo->situacao()->text(), QStringLiteral("Campo obrigatório"));
    {
        // Set up before the click, naming the control to press in the dialog that the save brings
        // up.
        Roteiro r({QStringLiteral("BtnOkErrorDialog")});
        window_input::click(p->salvarButton());
        ASSERT_TRUE(esperar(r));
        EXPECT_TRUE(r.texto().contains(QStringLiteral("Informe um subdomínio.")));
    }

    // The colour dialog: HEX, then RGB with half opacity.
    DentroDoDialogo cor(QStringLiteral("dialog cor"), [](Guardado<QWidget> m) {
        auto *d = m->findChild<ColorPickerDialog *>();
        ASSERT_TRUE(d);
        // The stored ffff5252 is opaque, so the field shows it without its first two digits.
        EXPECT_EQ(d->hexadecimal()->text(), QStringLiteral("FF5252"));
        d->hexadecimal()->setFocus();
        QTest::keyClick(d->hexadecimal(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d->hexadecimal(), QStringLiteral("8000FF00"));
        // Eight digits carry their own opacity: 80, then green at full.
        EXPECT_EQ(d->pickerColor(), 0x8000FF00u);
        QTest::keyClick(d->hexadecimal(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d->hexadecimal(), Qt::Key_Backspace);
        EXPECT_EQ(d->pickerColor(), 0xFFFFFFFFu) << "no digits: white";
        QTest::keyClicks(d->hexadecimal(), QStringLiteral("00FF00"));
        EXPECT_EQ(d->pickerColor(), 0xFF00FF00u);
        d->modo()->setFocus();
        // The arrow key moves the mode list on to RGB, and the three fields checked below must
        // already hold the colour typed as HEX: 00FF00 gives R 0, G 255 and opacity 1.0.
        QTest::keyClick(d->modo(), Qt::Key_Down);
        EXPECT_EQ(d->modo()->currentText(), QStringLiteral("RGB"));
        EXPECT_EQ(d->campo(QLatin1Char('R'))->text(), QStringLiteral("0"));
        EXPECT_EQ(d->campo(QLatin1Char('G'))->text(), QStringLiteral("255"));
        EXPECT_EQ(d->campo(QLatin1Char('A'))->text(), QStringLiteral("1.0"));
        FormLineEdit *a = d->campo(QLatin1Char('A'));
        a->setFocus();
        QTest::keyClick(a, Qt::Key_A, Qt::ControlModifier);
        // Typed without a separator: the field puts the decimal point after the first digit,
        // turning 050 into 0.50.
        QTest::keyClicks(a, QStringLiteral("050"));
        EXPECT_EQ(a->text(), QStringLiteral("0.50"));
        // 0.50 of 255 is cut to 127, or 7F. This is the value the saved row is checked against at
        // the end.
        EXPECT_EQ(d->pickerColor(), 0x7F00FF00u);
        foto(m, QStringLiteral("identificacao_cor"));
        // Comes last, because confirming closes the dialog these pointers belong to.
        window_input::click(m->findChild<QWidget *>(QStringLiteral("btn confirmar")));
    });
    window_input::click(p->corPrimaria());
    // Waits for the callback and for the dialog to be gone; the flag alone could be set while the
    // dialog is still closing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cor.feito && !QApplication::activeModalWidget(); }, 5000));

    // A taken subdomain is refused by the save; the page keeps what was typed.
    selecionarTudoEDigitar(edit, QStringLiteral("tomada"));
    window_input::click(p->areasAtendidas());
    QTest::keyClicks(p->areasAtendidas(), QStringLiteral("Centro e bairros"));
    {
        Roteiro r({QStringLiteral("BtnOkErrorDialog")});
        window_input::click(p->salvarButton());
        ASSERT_TRUE(esperar(r));
        EXPECT_TRUE(r.texto().contains(QStringLiteral("O subdomínio \"tomada\" já está em uso."))) << r.texto().toStdString();
    }
    // Compares pointers, so it has to be the same page instance and not one opened again with the
    // stored values.
    ASSERT_EQ(pagina<IdentificacaoPage>(), p);
    EXPECT_EQ(edit->text(), QStringLiteral("tomada"));
    // The refusal happened before anything was written: the row still has the old subdomain.
    EXPECT_EQ(repo()->getFirst()->subdominio, QStringLiteral("lojadaana"));
    // The refused name stays refused under the field (it is not the shop's own).
    QTest::qWait(1200);
    // The wait before it outlasts the one-second typing delay, so a late check has had time to run
    // and must not have cleared the message.
    EXPECT_TRUE(campo->situacao()->text().contains(QStringLiteral("já está em uso"))) << campo->situacao()->text().toStdString();
    const QImage tela = foto(root->widget.get(), QStringLiteral("identificacao"));
    EXPECT_TRUE(screenshot::textDrawn(root->widget.get(), tela, QStringLiteral("Clique sobre a cor para editá-la")));

    selecionarTudoEDigitar(edit, QStringLiteral("nova"));
    window_input::click(p->salvarButton());
    // A successful save closes the page, so the catalogue page is fetched again before its
    // subtitle and address are read.
    catalogo = pagina<CatalogoOnlinePage>();
    ASSERT_TRUE(catalogo);
    const auto salvo = repo()->getFirst();
    EXPECT_EQ(salvo->subdominio, QStringLiteral("nova"));
    // The picker's 7F00FF00 as it is stored: eight digits in lower case, opacity first.
    EXPECT_EQ(salvo->corPrimaria, QStringLiteral("7f00ff00"));
    EXPECT_EQ(salvo->areasAtendidas, QStringLiteral("Centro e bairros"));
    // The address row may appear a moment after the return, so it is awaited before being used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogo->subdominio() != nullptr; }, 3000));
    EXPECT_EQ(catalogo->entrada(QStringLiteral("Identificação"))->subtitulo()->text(), QStringLiteral("nova"));
    EXPECT_EQ(catalogo->subdominio()->subdominioCompleto(), QStringLiteral("https://nova.loja.exemplo.com.br"));
}

// Starts without any stored settings, where each day counts as open from 00:00 to 23:59. Times
// come from the fake picker and dialog answers from the script, and the two have to stay in step.
TEST_F(PaginasCatalogo, OpeningHoursPerDayAndForAllDaysRefuseAnIntervalThatEndsBeforeItStarts) {
    auto *catalogo = abrir<CatalogoOnlinePage>("catalogo_online");
    auto *p = tocar<HorarioAtendimentoPage>(catalogo, QStringLiteral("Horário de atendimento"));
    ASSERT_TRUE(p);
    for (const auto d : kDiasAtendimento) EXPECT_EQ(p->dia(d)->subtitulo()->text(), QStringLiteral("00:00 às 23:59"));
    // Untouched defaults are not a change: leaving stores nothing.
    esc();
    // Escape leads straight back with no question asked, and the missing row confirms that the
    // defaults shown were not saved.
    catalogo = pagina<CatalogoOnlinePage>();
    EXPECT_FALSE(repo()->getFirst());
    p = tocar<HorarioAtendimentoPage>(catalogo, QStringLiteral("Horário de atendimento"));
    ASSERT_TRUE(p);

    RelogioFalso relogio;
    // Used in pairs, opening then closing. 10:00 to 09:59 ends too early and 10:00 to 10:00 has no
    // length, so both are refused; 18:00 to 22:00 and 08:00 to 12:00 are accepted.
    relogio.respostas = {QTime(10, 0), QTime(9, 59), QTime(10, 0), QTime(10, 0), QTime(18, 0), QTime(22, 0), QTime(8, 0), QTime(12, 0)};
    {
        // Removes the default interval, then adds four times. An error button follows each of the
        // first two additions, matching the two refused pairs in the queue; changing one list
        // means changing the other.
        Roteiro r({QStringLiteral("remover"), QStringLiteral("Adicionar horário"), QStringLiteral("BtnOkErrorDialog"),
                   QStringLiteral("Adicionar horário"), QStringLiteral("BtnOkErrorDialog"), QStringLiteral("Adicionar horário"),
                   QStringLiteral("Adicionar horário"), QStringLiteral("btn confirmar")});
        window_input::click(p->dia(EnumDiaAtendimento::segundaFeira));
        ASSERT_TRUE(esperar(r)) << r.passos.join(", ").toStdString();
        EXPECT_EQ(r.texto().count(QStringLiteral("Horário de fechamento deve ser maior que o horário de abertura")), 1) << "shown twice, kept once";
        EXPECT_TRUE(r.texto().contains(QStringLiteral("Horários de Segunda-Feira")));
    }
    // Only the first pair of headings is compared, enough to fix the order in which the two times
    // are asked for.
    EXPECT_EQ(relogio.titulos.mid(0, 2), (QStringList{"HORÁRIO DE ABERTURA", "HORÁRIO DE FECHAMENTO"}));
    // Sorted by opening time, although 18:00 was entered before 08:00.
    EXPECT_EQ(p->dia(EnumDiaAtendimento::segundaFeira)->subtitulo()->text(), QStringLiteral("08:00 às 12:00\n18:00 às 22:00"));
    // A day that was not edited keeps its default.
    EXPECT_EQ(p->dia(EnumDiaAtendimento::tercaFeira)->subtitulo()->text(), QStringLiteral("00:00 às 23:59"));
    const QImage dias = foto(root->widget.get(), QStringLiteral("horario_atendimento"));
    EXPECT_TRUE(screenshot::textDrawn(root->widget.get(), dias, QStringLiteral("Definir horário para todos os dias")));

    // The all-days dialog replaces every day's intervals.
    relogio.respostas = {QTime(9, 0), QTime(17, 0)};
    {
        // Monday held two intervals and the other days one, yet after this single removal and
        // addition each day must show just 09:00 to 17:00.
        Roteiro r({QStringLiteral("remover"), QStringLiteral("Adicionar horário"), QStringLiteral("btn confirmar")});
        window_input::click(p->todosOsDias());
        ASSERT_TRUE(esperar(r)) << r.passos.join(", ").toStdString();
        EXPECT_TRUE(r.texto().contains(QStringLiteral("Horários para todos os dias")));
    }
    for (const auto d : kDiasAtendimento) EXPECT_EQ(p->dia(d)->subtitulo()->text(), QStringLiteral("09:00 às 17:00"));
    window_input::click(p->salvarButton());
    catalogo = pagina<CatalogoOnlinePage>();
    ASSERT_TRUE(catalogo);
    EXPECT_EQ(catalogo->entrada(QStringLiteral("Horário de atendimento"))->subtitulo()->text(), QStringLiteral("Todos os dias"));
    const auto salvo = repo()->getFirst();
    ASSERT_TRUE(salvo && salvo->horarios);
    int vivos = 0;
    for (const auto &h : *salvo->horarios)
        if (!h.fields.dataHoraDeletado) {
            ++vivos;
            EXPECT_EQ(h.inicio->toTimeOfDay(), QTime(9, 0));
            EXPECT_EQ(h.fim->toTimeOfDay(), QTime(17, 0));
        }
    // One live interval for each day of the week; more would mean that old ones were left active.
    EXPECT_EQ(vivos, 7);
}

// The counterpart of the untouched defaults: here a settings row exists but has no hours, and each
// day reads as closed instead of open all day.
TEST_F(PaginasCatalogo, ASavedShopWithoutHoursIsClosedAndAsksBeforeSavingSo) {
    // Blocking orders out of hours is what makes missing hours matter and brings up the question.
    // The returned row is kept for a full comparison after it is declined.
    const auto gravado = guardar(true, [](ConfiguracaoCatalogoDto &c) { c.bloquearPedidosForaDoHorario = true; });
    auto *catalogo = abrir<CatalogoOnlinePage>("catalogo_online");
    auto *p = tocar<HorarioAtendimentoPage>(catalogo, QStringLiteral("Horário de atendimento"));
    ASSERT_TRUE(p);
    for (const auto d : kDiasAtendimento) EXPECT_EQ(p->dia(d)->subtitulo()->text(), QStringLiteral("Fechado"));
    Roteiro r({QStringLiteral("btn cancelar")});
    window_input::click(p->salvarButton());
    ASSERT_TRUE(esperar(r));
    EXPECT_TRUE(r.texto().contains(QStringLiteral("Loja fechada")));
    // The same instance is still open, so declining neither closes nor rebuilds the page.
    EXPECT_EQ(pagina<HorarioAtendimentoPage>(), p);
    EXPECT_EQ(*repo()->getFirst(), gravado) << "declined: nothing written";
}

// Separates visiting from changing: going to the PIX page and back must not count as an edit,
// while unticking one method must. The ticks then have to survive a cancelled exit and a refused
// save on the same page.
TEST_F(PaginasCatalogo, PaymentMethodsKeepTheTicksAfterARefusalAndAVisitToThePixPageAsksNothing) {
    // Orders not sent by WhatsApp: the company's phone is not asked for.
    guardar(true, [](ConfiguracaoCatalogoDto &c) { c.enviarPedidoPeloWhatsapp = false; });
    auto *catalogo = abrir<CatalogoOnlinePage>("catalogo_online");
    auto *p = tocar<FormasPagamentoPage>(catalogo, QStringLiteral("Formas de pagamento"));
    ASSERT_TRUE(p);
    // With only cash stored, neither of these two lines reads as enabled.
    EXPECT_FALSE(FormasPagamentoPage::habilitado(p->linhaContaDigital()));
    EXPECT_FALSE(FormasPagamentoPage::habilitado(p->linhaPix()));
    EXPECT_TRUE(p->forma(EnumCatalogoFormaPagamento::dinheiro)->isChecked());
    EXPECT_FALSE(p->forma(EnumCatalogoFormaPagamento::cartao)->isChecked());

    window_input::click(p->linhaPix());
    ASSERT_TRUE(pagina<PixConfigPage>());
    esc();
    // Back on the very page that was left, not on a new one that would have lost its state.
    ASSERT_EQ(pagina<FormasPagamentoPage>(), p);
    esc();
    // No dialog is scripted here, so a question would keep the page open and run this wait out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dynamic_cast<FormasPagamentoPage *>(root->nav().currentPage()); }, 3000))
        << "nothing ticked: leaving asks nothing";
    p = tocar<FormasPagamentoPage>(pagina<CatalogoOnlinePage>(), QStringLiteral("Formas de pagamento"));
    ASSERT_TRUE(p);
    // Cash was the only method ticked, so this is both the unsaved change for the exit question
    // and the empty selection the save refuses.
    marcar(p->forma(EnumCatalogoFormaPagamento::dinheiro));
    {
        // Cancelling the exit keeps the page open with its edits, and the save attempt below
        // depends on that.
        Roteiro r({QStringLiteral("btn cancelar sheet")});
        esc();
        ASSERT_TRUE(esperar(r)) << r.passos.join(", ").toStdString() << " | " << r.texto().toStdString() << " | "
                                << root->nav().currentPath().toStdString();
        EXPECT_TRUE(r.texto().contains(QStringLiteral("Suas alterações não foram salvas.")));
    }
    {
        Roteiro r({QStringLiteral("BtnOkErrorDialog")});
        window_input::click(p->salvarButton());
        ASSERT_TRUE(esperar(r));
        EXPECT_TRUE(r.texto().contains(QStringLiteral("É necessário configurar no mínimo uma forma de pagamento para o Catálogo Online.")))
            << r.texto().toStdString();
    }
    ASSERT_EQ(pagina<FormasPagamentoPage>(), p);
    // The stored row still has cash, so a box that is still unticked shows the page did not reload
    // after the refusal.
    EXPECT_FALSE(p->forma(EnumCatalogoFormaPagamento::dinheiro)->isChecked());
    marcar(p->forma(EnumCatalogoFormaPagamento::cartao));
    marcar(p->forma(EnumCatalogoFormaPagamento::pix));
    const QImage tela = foto(root->widget.get(), QStringLiteral("formas_pagamento"));
    EXPECT_TRUE(screenshot::textDrawn(root->widget.get(), tela, QStringLiteral("Pagamento na entrega/retirada")));
    {
        // No dialog is expected. Should the save be refused after all, the script is there to
        // answer it, and its text goes into the failure message.
        Roteiro erro({QStringLiteral("BtnOkErrorDialog")});
        window_input::click(p->salvarButton());
        ASSERT_TRUE(pagina<CatalogoOnlinePage>()) << erro.texto().toStdString();
    }
    // The comparison depends on order: card, then PIX.
    EXPECT_EQ(repo()->getFirst()->formasPagamentoEntregaRetirada,
              (std::vector<EnumCatalogoFormaPagamento>{EnumCatalogoFormaPagamento::cartao, EnumCatalogoFormaPagamento::pix}));
}

// Follows the fees box through the three delivery choices: a disabled box keeps its tick, so the
// setting comes back when delivery is chosen again.
TEST_F(PaginasCatalogo, PickUpOnlyGreysTheDeliveryFeesOutWithoutUntickingThem) {
    // Stored as on, so the tick seen later comes from the settings and not from a click in this
    // test.
    guardar(false, [](ConfiguracaoCatalogoDto &c) { c.mostrarTaxasDelivery = true; });
    auto *catalogo = abrir<CatalogoOnlinePage>("catalogo_online");
    auto *p = tocar<OpcoesEntregaPage>(catalogo, QStringLiteral("Opções de entrega"));
    ASSERT_TRUE(p);
    // Both ways are selected although the saved settings left the choice at its default.
    EXPECT_TRUE(p->opcao(EnumOpcaoEntrega::ambas)->isChecked());
    esc();
    catalogo = pagina<CatalogoOnlinePage>();
    ASSERT_TRUE(catalogo) << "no choice made: it closes at once";
    p = tocar<OpcoesEntregaPage>(catalogo, QStringLiteral("Opções de entrega"));
    window_input::click(p->opcao(EnumOpcaoEntrega::retirada));
    EXPECT_FALSE(p->taxas()->isEnabled());
    EXPECT_TRUE(p->taxas()->isChecked());
    const QImage tela = foto(root->widget.get(), QStringLiteral("opcoes_entrega"));
    EXPECT_TRUE(screenshot::textDrawn(root->widget.get(), tela, QStringLiteral("Retirada no local")));
    // Delivery enables the box again, and the tick is there without a click on it.
    window_input::click(p->opcao(EnumOpcaoEntrega::entrega));
    EXPECT_TRUE(p->taxas()->isEnabled());
    EXPECT_TRUE(p->taxas()->isChecked());
    {
        // Leaving with the change: the question's "Salvar" stores it and closes.
        Roteiro r({QStringLiteral("btn salvar sheet")});
        esc();
        ASSERT_TRUE(esperar(r));
    }
    ASSERT_TRUE(pagina<CatalogoOnlinePage>());
    // Written by the exit question, not by the page's own save button, and the fees setting has to
    // be stored along with it.
    EXPECT_EQ(repo()->getFirst()->opcaoEntrega, EnumOpcaoEntrega::entrega);
    EXPECT_TRUE(repo()->getFirst()->mostrarTaxasDelivery);
}

// Checks the page under both states of sync: with it on, the devices can be chosen; with it off,
// the list is empty and the stored choice has to survive a save. In between, declined and
// discarded edits must leave the row exactly as it was.
TEST_F(PaginasCatalogo, OrderOptionsListTheCompanysDevicesAndAskBeforeClosingTheShop) {
    const QString eu = BaseDtoFields::currentDeviceId().value_or(QString());
    // Two devices, this one and another, saved before the page opens so that its list can find
    // them.
    for (const auto &[id, nome] : {std::pair{eu, QStringLiteral("Caixa 01")}, std::pair{QStringLiteral("outro-dev"), QStringLiteral("Balcão")}}) {
        DispositivoClienteDto d;
        d.idDispositivo = id;
        d.nome = nome;
        DispositivoClienteRepositoryLocal().save(d);
    }
    // The polling device is this one, so the list should open on it. Hours are left out on purpose
    // of the later step that blocks orders, and the returned row is the reference for the
    // comparisons below.
    const auto gravado = guardar(true, [&](ConfiguracaoCatalogoDto &c) {
        c.avisoSonoro = true;
        c.avisoSonoroContinuo = true;
        c.enviarPedidoPeloWhatsapp = false;
        c.idDispositivoPolling = eu;
    });
    auto app = modular::Modular::get<AppController>();
    // Turned on before the page opens; the second half of the test shows that the list stays empty
    // and disabled without it.
    app->baseCentralizada.ativada = true;
    auto *catalogo = abrir<CatalogoOnlinePage>("catalogo_online");
    auto *p = tocar<OpcoesPedidoCatalogoOnlinePage>(catalogo, QStringLiteral("Opções de pedido"));
    ASSERT_TRUE(p);
    const Guardado<QComboBox> lista = p->dispositivos()->field()->combo();
    // The list may fill after the page is shown, so its size is awaited before the selection is
    // read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->count() == 2; }, 3000));
    EXPECT_TRUE(lista->isEnabled());
    // The note in brackets marks the entry whose id is this device's own.
    EXPECT_EQ(lista->currentText(), QStringLiteral("Caixa 01 (Meu dispositivo)"));
    // "Editar número" opens the company's data on its phone; back, nothing counts as changed.
    window_input::click(p->editarNumero());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->nav().currentPath().startsWith(QStringLiteral("/dados_empresa")); }, 3000));
    // The request to focus the phone travels in the route's data, so it is read from there.
    EXPECT_TRUE(root->nav().current()->data.value<DadosEmpresaArgsPage>().focarTelefone);
    settle();
    esc();
    ASSERT_EQ(pagina<OpcoesPedidoCatalogoOnlinePage>(), p);
    // No script answers here: a question would keep the page open and the next lookup would fail.
    esc();
    catalogo = pagina<CatalogoOnlinePage>();
    ASSERT_TRUE(catalogo) << "left at once";
    p = tocar<OpcoesPedidoCatalogoOnlinePage>(catalogo, QStringLiteral("Opções de pedido"));
    ASSERT_TRUE(p);
    // Turning the sound off disables the continuous option but must leave its tick, as with the
    // delivery fees.
    window_input::click(p->opcao(QStringLiteral("Aviso sonoro")));
    EXPECT_FALSE(p->opcao(QStringLiteral("Aviso sonoro contínuo"))->isEnabled());
    EXPECT_TRUE(p->opcao(QStringLiteral("Aviso sonoro contínuo"))->isChecked());
    // The stored row has no hours, so switching this on is what makes the save below ask about a
    // closed shop.
    window_input::click(p->opcao(QStringLiteral("Bloquear pedidos fora do horário")));
    const QImage tela = foto(root->widget.get(), QStringLiteral("opcoes_pedido_catalogo"));
    EXPECT_TRUE(screenshot::textDrawn(root->widget.get(), tela, QStringLiteral("Dispositivo que receberá os pedidos")));
    // Switched off with the catalogue's page still open; the menu page opened later is the one
    // meant to find sync off.
    app->baseCentralizada.ativada = false;
    {
        // Blocking switched on for a catalogue without hours: "Loja fechada", declined.
        Roteiro r({QStringLiteral("btn cancelar")});
        window_input::click(p->salvarButton());
        ASSERT_TRUE(esperar(r));
        EXPECT_TRUE(r.texto().contains(QStringLiteral("Loja fechada")));
        // Compares whole rows, so neither the sound nor the blocking change may have been stored.
        EXPECT_EQ(*repo()->getFirst(), gravado);
    }
    {
        Roteiro r({QStringLiteral("btn descartar sheet")});
        // The edits are still pending after the declined save, so leaving asks again; this time
        // they are discarded and the page closes.
        esc();
        ASSERT_TRUE(esperar(r));
    }
    catalogo = pagina<CatalogoOnlinePage>();
    ASSERT_TRUE(catalogo);
    EXPECT_EQ(*repo()->getFirst(), gravado);
    // Leaves the catalogue page too, before the menu page is opened by its own route.
    esc();
    settle();

    // The menu's page, with sync off: no device to choose; the polling device is kept.
    auto *menu = abrir<MenuDigitalPage>("menu_digital");
    auto *m = tocar<OpcoesPedidoMenuDigitalPage>(menu, QStringLiteral("Opções de pedido"));
    ASSERT_TRUE(m);
    // The two devices are still stored, so the empty list comes from sync being off and not from a
    // lack of devices.
    EXPECT_EQ(m->dispositivos()->field()->combo()->count(), 0);
    EXPECT_FALSE(m->dispositivos()->field()->combo()->isEnabled());
    window_input::click(m->opcao(QStringLiteral("Aceitar pedidos")));
    const QImage telaMenu = foto(root->widget.get(), QStringLiteral("opcoes_pedido_menu"));
    EXPECT_TRUE(screenshot::textDrawn(root->widget.get(), telaMenu, QStringLiteral("Aceitar pedidos")));
    {
        // Answers an unexpected refusal and supplies its text to the failure message, as in the
        // payment test.
        Roteiro erro({QStringLiteral("BtnOkErrorDialog")});
        window_input::click(m->salvarButton());
        ASSERT_TRUE(pagina<MenuDigitalPage>()) << erro.texto().toStdString();
    }
    EXPECT_TRUE(repo()->getFirst()->pedidosMenuDigitalHabilitado);
    // The page had no device to offer, so saving must leave the stored id alone instead of
    // replacing it with an empty choice.
    EXPECT_EQ(repo()->getFirst()->idDispositivoPolling, eu);
}

}  // namespace
