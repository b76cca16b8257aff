// The product registration page driven by keys and clicks, offscreen, with
// pictures of its states under build/bin/test-output/.
#include "app/modules/produto/components/adicionar_codigo_barras_dialog.h"
#include "app/modules/produto/components/cadastro_automatico_produto_dialog.h"
#include "app/modules/produto/components/complemento_dialogs.h"
#include "app/modules/produto/pages/cadastro/components/produto_complementos_expanded.h"
#include "app/modules/produto/pages/cadastro/components/produto_multissabor_expanded.h"
#include "app/modules/produto/pages/cadastro/components/produto_plataformas_venda_expanded.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/search/fiscal/fiscal_search_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/values/styles/app_theme.h"
#include "cadastro_fixture.h"
#include "dialog_driver.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/nuvem_eco.h"
#include "tests/support/tela_durante_espera.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

#include <chrono>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;
using testing_ui::whenModal;

// Fixture for cases that drive the real page through its widgets. Fields are found by their label,
// buttons by object name and sections by title, so a renamed label breaks the lookup and not just
// a text check. The static helpers take the page as an argument because some tests open more than
// one page in turn.
class CadastroPage : public CadastroFixture {
public:
    // The base fixture is set up first, then montar(). Tests that need another company, catalogue
    // or scale setting change it after this and before abrir(), so that the page opens with it.
    void SetUp() override {
        CadastroFixture::SetUp();
        montar();
    }
    // Pushes the update route with the product as its argument when a record is given, otherwise
    // the add route. Returns nullptr when no registration page is found, so callers assert on the
    // result before using it.
    ProdutoCadastroPage *abrir(const std::optional<ProdutoDto> &registro = std::nullopt) {
        if (registro) nav_->push(QStringLiteral("/produto/atualizar"), QVariantMap{{"produto", QVariant::fromValue(*registro)}});
        else nav_->push(QStringLiteral("/produto/adicionar"));
        auto *p = pagina<ProdutoCadastroPage>();
        EXPECT_TRUE(p);
        if (!p) return nullptr;
        // Waiting turns the event loop, which lets the page finish loading. Both conditions are
        // needed: fields read or typed into while loading is still true could be overwritten by
        // the loaded product. A timeout after 3 s is reported, but the page is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p->scaffold()->form()->isVisible() && !p->controller().loading.value(); }, 3000));
        QTest::qWait(20);
        return p;
    }
    // An unknown label fails the test and gives null. digitar() and texto() use the result
    // straight away, so the label they get must exist on the form.
    static QLineEdit *edit(ProdutoCadastroPage *p, const QString &label) {
        auto *f = p->campo(label);
        EXPECT_TRUE(f) << label.toStdString();
        return f ? f->edit() : nullptr;
    }
    // Clears the field and types the keys, as a user does.
    static void digitar(ProdutoCadastroPage *p, const QString &label, const QString &teclas) {
        QLineEdit *e = edit(p, label);
        e->setFocus();
        e->selectAll();
        // The old text is removed by a key event on the selection, and not by setText(), because
        // setText() does not emit textEdited. In the money and rate fields the typed digits fill
        // from the right: "1500" ends up as "15,00".
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, teclas);
    }
    static QString texto(ProdutoCadastroPage *p, const QString &label) { return edit(p, label)->text(); }
    // click() works on the button wherever it is scrolled to, but does nothing on a disabled one.
    // A missing button ends only this helper, with a failure recorded; the calling test goes on.
    static void clicar(QWidget *root, const QString &nome) {
        auto *b = root->findChild<QAbstractButton *>(nome);
        ASSERT_TRUE(b) << nome.toStdString();
        b->click();
    }
    // The tile is tapped only when closed, since a tap on an open one would close it. The 260 ms
    // wait gives the tile time to open before its fields are used or a picture is taken.
    static void abrirSecao(ProdutoCadastroPage *p, const QString &nome) {
        auto *s = p->secao(nome);
        ASSERT_TRUE(s) << nome.toStdString();
        auto *t = s->findChild<ExpansionTileDefault *>();
        if (!t->isExpanded()) t->tap();
        QTest::qWait(260);
    }
    // Joins the texts of the labels inside w, each followed by "|". isVisibleTo(w) judges a label
    // relative to w, so hidden labels are left out whether or not w itself is on screen. Callers
    // search the result with contains(), so the order of the labels does not matter.
    static QString textos(QWidget *w) {
        QString r;
        for (auto *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w)) r += l->text() + QStringLiteral("|");
        return r;
    }
    // The visible error line of a field.
    static QString erro(ProdutoCadastroPage *p, const QString &label) {
        // An empty result stands for no message, and also for a missing field or a missing error
        // label. isHidden() looks at the label's own state and not at its parents', so a message
        // inside a collapsed section is still found.
        auto *f = p->campo(label);
        auto *l = f ? f->findChild<QLabel *>(QStringLiteral("erro")) : nullptr;
        return l && !l->isHidden() ? l->text() : QString();
    }
};

TEST_F(CadastroPage, NewProductShowsTheDefaults) {
    auto *p = abrir();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->findChild<BuscaWidget *>(QStringLiteral("Unidade"))->text(), "UN");
    EXPECT_EQ(p->findChild<BuscaWidget *>(QStringLiteral("Grupo"))->text(), "Geral");
    EXPECT_EQ(p->findChild<BuscaWidget *>(QStringLiteral("Subgrupo"))->text(), "Geral");
    EXPECT_EQ(p->findChild<BuscaWidget *>(QStringLiteral("Origem da mercadoria"))->text(),
              "0 - Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8");
    EXPECT_TRUE(p->findChild<QCheckBox *>(QStringLiteral("Utilizar ICMS padrão"))->isChecked());
    EXPECT_TRUE(p->findChild<QCheckBox *>(QStringLiteral("Utilizar PIS/COFINS padrão"))->isChecked());
    // Only the three-digit code is compared, because the field shows more text after it.
    EXPECT_EQ(p->findChild<BuscaWidget *>(QStringLiteral("CSOSN ICMS"))->text().left(3), "102");
    EXPECT_EQ(p->findChild<BuscaWidget *>(QStringLiteral("CSOSN ICMS"))->edit()->focusPolicy(), Qt::NoFocus);  // greyed, no taps
    EXPECT_TRUE(p->secao(QStringLiteral("Fiscal"))->isVisibleTo(p));
    // Both sections exist on the page but stay hidden here. They appear in the cases that fill
    // s->catalogo->record or s->balanca->record before opening the page.
    EXPECT_FALSE(p->secao(QStringLiteral("Plataformas de venda"))->isVisibleTo(p));
    EXPECT_FALSE(p->secao(QStringLiteral("Balança etiquetadora"))->isVisibleTo(p));
    EXPECT_TRUE(p->clonarButton()->isVisibleTo(p));
    EXPECT_FALSE(p->scaffold()->deleteButton()->isVisibleTo(p));
    abrirSecao(p, QStringLiteral("Fiscal"));
    screenshot(p, QStringLiteral("formulario_novo"));

    // A stored product: no clone, "Excluir" offered.
    nav_->popPage(nav_->currentPage());
    // The stored record that saveOrUpdate answers is passed on, which makes abrir() take the
    // update route. The first page was popped before, so the page found now is the new one.
    auto *e = abrir(s->produto->saveOrUpdate(produto(QStringLiteral("Guardado"))));
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->clonarButton()->isVisibleTo(e));
    EXPECT_TRUE(e->scaffold()->deleteButton()->isVisibleTo(e));
    EXPECT_EQ(texto(e, QStringLiteral("Descrição")), "Guardado");
    EXPECT_EQ(texto(e, QStringLiteral("Preço de venda")), "10,00");
}

TEST_F(CadastroPage, SectionIconsFollowTheHeaderColour) {
    auto *p = abrir();
    ASSERT_TRUE(p);
    struct Caso {
        const char *secao;
        AppIcon icone;
    };
    // Finds the first label of the section that carries the icon property, or nullptr when none
    // does. Going by the property keeps the title and the other plain labels out.
    auto leading = [](QWidget *secao) -> QLabel * {
        for (auto *l : secao->findChildren<QLabel *>())
            if (l->property(app_icons::kIconProperty).isValid()) return l;
        return nullptr;
    };
    const QColor fechado = grey::shade(600);
    // Each section title is paired with its expected icon. The hub icon is expected twice, for the
    // sales platforms and for the printing point.
    for (const Caso &c : {Caso{"Fiscal", AppIcon::receipt}, Caso{"Códigos de barras", AppIcon::barcode},
                          Caso{"Balança etiquetadora", AppIcon::scale}, Caso{"Plataformas de venda", AppIcon::hub},
                          Caso{"Produção", AppIcon::fastfood}, Caso{"Ponto de impressão", AppIcon::hub},
                          Caso{"Complementos do subgrupo", AppIcon::playlistAdd}, Caso{"Multissabor", AppIcon::localPizza}}) {
        SCOPED_TRACE(c.secao);
        QWidget *secao = p->secao(QString::fromUtf8(c.secao));
        ASSERT_TRUE(secao);
        QLabel *icone = leading(secao);
        ASSERT_TRUE(icone) << "no icon of the font in the header";
        // Two checks that complete each other: the property tells which icon was asked for, while
        // the image comparison also covers what was drawn, at size 24 and in the grey of a closed
        // header.
        EXPECT_EQ(icone->property(app_icons::kIconProperty).toInt(), static_cast<int>(c.icone));
        EXPECT_EQ(icone->pixmap().toImage(), app_icons::pixmap(c.icone, 24, fechado).toImage());
    }
    // Opened by a click on its header, the section draws its icon in the secondary colour.
    const Guardado<QWidget> multissabor = p->secao(QStringLiteral("Multissabor"));
    // The header is scrolled into view first because the click that follows is a mouse event at a
    // point, the middle of the header in its own coordinates, and not a call to tap().
    auto *cabecalho = multissabor->findChild<QWidget *>(QStringLiteral("expansion tile header"));
    if (auto *rolagem = p->findChild<QScrollArea *>()) rolagem->ensureWidgetVisible(cabecalho);
    QTest::mouseClick(cabecalho, Qt::LeftButton, {}, QPoint(cabecalho->width() / 2, cabecalho->height() / 2));
    // The comparison is repeated until it holds or times out, since the icon changes only after
    // the click was handled. leading() runs anew on each try, so a label replaced while the
    // section opens is found too.
    QTRY_COMPARE(leading(multissabor)->pixmap().toImage(),
                 app_icons::pixmap(AppIcon::localPizza, 24, AppTheme::secondary()).toImage());
    screenshot(p, QStringLiteral("formulario_secoes"));
}

TEST_F(CadastroPage, NoFiscalSectionForAPersonOrWithoutCompany) {
    // Eleven digits are the length of a CPF, the number of a person; the company cases further
    // down use fourteen. The company is set before the page opens.
    empresa(QStringLiteral("12345678901"), QStringLiteral("SP"));
    auto *p = abrir();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->secao(QStringLiteral("Fiscal"))->isVisibleTo(p));
}

// The four linked price fields, typed key by key.
TEST_F(CadastroPage, LinkedPrices) {
    // One step is a field label and the keys typed into it. A case runs its steps in order and
    // then looks at a single field, so the order in which the fields are filled is part of what is
    // tested.
    struct Passo {
        const char *campo;
        const char *teclas;
    };
    struct Caso {
        const char *nome;
        std::vector<Passo> passos;
        const char *campoEsperado;
        const char *esperado;
    };
    // Cost 10,00 and price 15,00 give (15 - 10) / 10 = 50 % margin; a margin of 100 % on cost
    // 10,00 gives 20,00. "Outros custos" acts as a percentage: 10 % on 10,00 makes a cost of
    // 11,00, and a 100 % margin doubles it to 22,00. With cost 0 the margin is held at 0,00
    // instead of dividing by zero, and any margin on it gives price 0,00.
    const std::vector<Caso> casos{
        {"custo e preço dão a margem", {{"Preço de custo", "1000"}, {"Preço de venda", "1500"}}, "Margem", "50,00"},
        {"margem dá o preço", {{"Preço de custo", "1000"}, {"Preço de venda", "1500"}, {"Margem", "10000"}}, "Preço de venda", "20,00"},
        {"outros custos entram no custo", {{"Outros custos", "1000"}, {"Preço de custo", "1000"}, {"Margem", "10000"}},
         "Preço de venda", "22,00"},
        {"custo 0 dá margem 0", {{"Preço de venda", "1500"}}, "Margem", "0,00"},
        {"margem com custo 0 dá preço 0", {{"Preço de venda", "1500"}, {"Margem", "5000"}}, "Preço de venda", "0,00"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto *p = abrir();
        ASSERT_TRUE(p);
        for (const auto &passo : caso.passos) digitar(p, QString::fromUtf8(passo.campo), QString::fromUtf8(passo.teclas));
        QTest::qWait(160);  // the fields are rewritten 100 ms after the keystroke
        EXPECT_EQ(texto(p, QString::fromUtf8(caso.campoEsperado)), QString::fromUtf8(caso.esperado));
        // The typed values have marked the form as changed. The mark is taken back before the page
        // is popped, so each case leaves no pending change behind and the next one starts on a new
        // form.
        p->controller().formChanged = false;
        nav_->popPage(nav_->currentPage());
        QTest::qWait(10);
    }
}

TEST_F(CadastroPage, MinusInTheMargin) {
    auto *p = abrir();
    ASSERT_TRUE(p);
    // The digits "1234" fill the two decimals first and read as 12,34. Home then puts the cursor
    // in front of them, where a minus sign belongs.
    digitar(p, QStringLiteral("Margem"), QStringLiteral("1234"));
    const Guardado<QLineEdit> margem = edit(p, QStringLiteral("Margem"));
    EXPECT_EQ(margem->text(), "12,34");
    QTest::keyClick(margem, Qt::Key_Home);
    QTest::keyClicks(margem, QStringLiteral("-"));
    EXPECT_EQ(margem->text(), "-12,34");
    // The field shows a decimal comma, while the product holds the number itself. Checking both
    // shows that the sign reached the product and not only the text.
    EXPECT_EQ(p->controller().produto.value()->margem.value(), -12.34);
    digitar(p, QStringLiteral("Margem"), QStringLiteral("0"));
    QTest::keyClick(margem, Qt::Key_Home);
    QTest::keyClicks(margem, QStringLiteral("-"));
    EXPECT_EQ(margem->text(), "0,00");  // dropped in front of zero
}

TEST_F(CadastroPage, CsosnFiveHundredShowsTheTwoRates) {
    auto *p = abrir();
    ASSERT_TRUE(p);
    abrirSecao(p, QStringLiteral("Fiscal"));
    // The rate fields are part of the form even while hidden, so they can be looked up before
    // CSOSN 500 is chosen; only their visibility changes.
    const Guardado reducao = p->campo(QStringLiteral("Redução da base de cálculo efetiva"));
    EXPECT_FALSE(reducao->isVisibleTo(p));
    // With the default ticked the CSOSN field takes no focus and no taps. Unticking it gives the
    // field StrongFocus, and only then does the click on it open the search page.
    p->findChild<QCheckBox *>(QStringLiteral("Utilizar ICMS padrão"))->click();
    const Guardado csosn = p->findChild<BuscaWidget *>(QStringLiteral("CSOSN ICMS"));
    EXPECT_EQ(csosn->edit()->focusPolicy(), Qt::StrongFocus);
    QTest::mouseClick(csosn->edit(), Qt::LeftButton);
    auto *busca = dynamic_cast<FiscalCodigoSearchWidget *>(nav_->currentPage());
    ASSERT_TRUE(busca);
    // The index in shown() is used below as the row of the list widget, so the two must be in the
    // same order. It stays at -1 when code 500 is not offered, which the assertion catches before
    // the row is used.
    int linha = -1;
    for (int i = 0; i < busca->shown().size(); ++i)
        if (busca->shown()[i].codigo == QLatin1String("500")) linha = i;
    ASSERT_GE(linha, 0);
    auto *item = busca->list()->item(linha);
    // An item view receives its mouse events on the viewport, and visualItemRect() answers in
    // viewport coordinates, so the click has to be sent there and not to the list itself.
    QTest::mouseClick(busca->list()->viewport(), Qt::LeftButton, {}, busca->list()->visualItemRect(item).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPage() == p; }, 2000));
    EXPECT_TRUE(csosn->text().startsWith("500"));
    EXPECT_TRUE(reducao->isVisibleTo(p));
    EXPECT_TRUE(p->campo(QStringLiteral("Alíquota do ICMS efetiva"))->isVisibleTo(p));
    // The keys "1000" and "1800" become 10,00 and 18,00. The end of the test expects these same
    // values after the default was ticked and unticked.
    digitar(p, QStringLiteral("Redução da base de cálculo efetiva"), QStringLiteral("1000"));
    digitar(p, QStringLiteral("Alíquota do ICMS efetiva"), QStringLiteral("1800"));
    screenshot(p->secao(QStringLiteral("Fiscal")), QStringLiteral("fiscal_csosn_500"));

    // The default on again and off again: the product's own 500 with its rates.
    auto *padrao = p->findChild<QCheckBox *>(QStringLiteral("Utilizar ICMS padrão"));
    padrao->click();
    // The default is only shown over the product's own choice: 102 appears and the rates hide, but
    // the own 500, 10,00 and 18,00 are kept, as they come back on the next click without being
    // typed again.
    EXPECT_TRUE(csosn->text().startsWith("102"));
    EXPECT_FALSE(reducao->isVisibleTo(p));
    padrao->click();
    EXPECT_TRUE(csosn->text().startsWith("500"));
    EXPECT_EQ(texto(p, QStringLiteral("Redução da base de cálculo efetiva")), "10,00");
    EXPECT_EQ(texto(p, QStringLiteral("Alíquota do ICMS efetiva")), "18,00");
}

TEST_F(CadastroPage, FieldMessagesKeepWhatWasTyped) {
    auto *p = abrir();
    ASSERT_TRUE(p);
    abrirSecao(p, QStringLiteral("Fiscal"));
    // Each code is one digit short of what is accepted: seven of eight for the NCM, six of seven
    // for the CEST, one where two or three are asked. The description stays empty, so a single
    // save attempt brings up four messages at once.
    digitar(p, QStringLiteral("Código NCM"), QStringLiteral("1234567"));
    digitar(p, QStringLiteral("Código CEST"), QStringLiteral("123456"));
    digitar(p, QStringLiteral("EX TIPI"), QStringLiteral("1"));
    digitar(p, QStringLiteral("Preço de venda"), QStringLiteral("1500"));
    EXPECT_FALSE(p->salvar());
    EXPECT_EQ(erro(p, QStringLiteral("Descrição")), "Campo obrigatório");
    EXPECT_EQ(erro(p, QStringLiteral("Código NCM")), "NCM deve conter 8 dígitos.");
    EXPECT_EQ(erro(p, QStringLiteral("Código CEST")), "CEST deve conter 7 dígitos.");
    EXPECT_EQ(erro(p, QStringLiteral("EX TIPI")), "EX TIPI deve conter 2 ou 3 dígitos");
    EXPECT_EQ(texto(p, QStringLiteral("Código NCM")), "1234567");
    EXPECT_EQ(texto(p, QStringLiteral("Preço de venda")), "15,00");
    // The refused save wrote no product row, and the typed values, valid or not, are still in
    // their fields.
    EXPECT_EQ(contar("produto"), 0);
    // Fixed as typed, the messages go as the user types.
    QTest::keyClicks(edit(p, QStringLiteral("Código NCM")), QStringLiteral("8"));
    // The cursor was left at the end of the field, so the single key makes 1234567 into 12345678.
    // The message goes at once, with no second save in between.
    EXPECT_EQ(erro(p, QStringLiteral("Código NCM")), "");
    digitar(p, QStringLiteral("EX TIPI"), QStringLiteral("12"));
    digitar(p, QStringLiteral("Código CEST"), QStringLiteral("1234567"));
    digitar(p, QStringLiteral("Descrição"), QStringLiteral("Suco"));
    EXPECT_TRUE(p->salvar());
    EXPECT_EQ(scalar("SELECT ncm FROM produto WHERE descricao = 'Suco'").toString(), "12345678");
}

// Cloud sync on and the cloud refuses the CSOSN of an own-production product.
TEST_F(CadastroPage, CsosnRefusalShowsItsExplanation) {
    FakeHttpServer fake;
    // Status 415 on the product request is what the page reports as a refused CSOSN. The server
    // address and the token are set before the page opens.
    fake.Post("/api/v1/produtos", [](const httplib::Request &, httplib::Response &res) { res.status = 415; });
    fake.start();
    os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", fake.base() + "api/");
    os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
    BaseCentralizadaApi::setBearerToken(QStringLiteral("token"));
    auto *p = abrir();
    ASSERT_TRUE(p);
    // Sync is turned on only once the page is open, so what runs with the cloud on is the typing
    // and the save below.
    setCloud(true);
    digitar(p, QStringLiteral("Descrição"), QStringLiteral("Pao caseiro"));
    digitar(p, QStringLiteral("Estoque"), QStringLiteral("3"));
    QString mensagem, detalhes;
    // The handler has to be in place before the save, because a modal dialog holds its caller
    // until it closes. Inside it, the second handler is set before DETALHES is clicked for the
    // same reason. The order is then: read the message, open the details, read and close them with
    // OK, close the message.
    whenModal([&](Guardado<QWidget> d) {
        mensagem = textos(d);
        whenModal([&](Guardado<QWidget> x) {
            detalhes = textos(x);
            clicar(x, QStringLiteral("OK"));
        }, d);
        clicar(d, QStringLiteral("DETALHES"));
        static_cast<QDialog *>(d.data())->reject();
    });
    p->salvar();
    EXPECT_TRUE(mensagem.contains("CSOSN inválido para produtos de produção própria.")) << mensagem.toStdString();
    EXPECT_TRUE(detalhes.contains("Na venda para consumidor final com produto de produção própria é possível utilizar os "
                                  "seguintes CSOSN:\n 102, 103, 300, 400 ou 900."))
        << detalhes.toStdString();
    // Stock 3 was typed as well, so a save that was only half undone would show up as a row in the
    // stock ledger. Neither table has one, and the form keeps the typed description.
    EXPECT_EQ(contar("produto"), 0);
    EXPECT_EQ(contar("prod_ajuste_estoque"), 0);
    EXPECT_EQ(texto(p, QStringLiteral("Descrição")), "Pao caseiro");
    EXPECT_EQ(nav_->currentPage(), p);
    fake.stop();
    // The token is static and would outlive this test, so it is emptied again.
    BaseCentralizadaApi::setBearerToken(QString());
}

TEST_F(CadastroPage, BarcodeDialog) {
    auto *p = abrir();
    ASSERT_TRUE(p);
    abrirSecao(p, QStringLiteral("Códigos de barras"));
    QString campo;
    whenModal([&](QWidget *d) {
        auto *dialog = qobject_cast<AdicionarCodigoBarrasDialog *>(d);
        ASSERT_TRUE(dialog);
        QLineEdit *e = dialog->input()->campo()->edit();
        e->setFocus();
        // The space is dropped while typing, and the text is read before Return, since Return
        // confirms and closes the dialog.
        QTest::keyClicks(e, QStringLiteral("abc 123"));
        campo = e->text();
        QTest::keyClick(e, Qt::Key_Return);
    });
    clicar(p, QStringLiteral("Adicionar código de barras"));
    EXPECT_EQ(campo, "abc123");
    ASSERT_EQ(p->controller().codigosBarrasAtivos().size(), 1u);
    EXPECT_EQ(p->controller().codigosBarrasAtivos().front().codigoBarra, "abc123");

    QString recusa;
    whenModal([&](Guardado<QWidget> d) {
        const Guardado dialog = qobject_cast<AdicionarCodigoBarrasDialog *>(d);
        QLineEdit *e = dialog->input()->campo()->edit();
        e->setFocus();
        // Differs from the stored abc123 in case only, and is still refused as already added. The
        // first code kept its small letters, so a code is stored as typed and the duplicate check
        // ignores case.
        QTest::keyClicks(e, QStringLiteral("ABC123"));
        clicar(d, QStringLiteral("confirmar"));
        // A refusal leaves the dialog open with the message in the field. The text is therefore
        // read before the cancel button closes the dialog, and the cancel is needed to let the
        // click that opened it return.
        recusa = dialog->input()->campo()->errorText();
        screenshot(d, QStringLiteral("codigo_barras_recusado"));
        clicar(d, QStringLiteral("btn cancelar"));
    });
    clicar(p, QStringLiteral("Adicionar código de barras"));
    EXPECT_EQ(recusa, "Código de barras já adicionado");
    EXPECT_EQ(p->controller().codigosBarrasAtivos().size(), 1u);
    EXPECT_TRUE(p->controller().formChanged);
}

TEST_F(CadastroPage, ComplementsRefuseASecondMassa) {
    auto *p = abrir();
    ASSERT_TRUE(p);
    abrirSecao(p, QStringLiteral("Complementos do subgrupo"));
    auto adicionar = [&](const QString &nome, EnumTipoComplemento tipo) {
        // The name and the type are captured by value, so the handler has its own copies whenever
        // the dialog appears.
        whenModal([&, nome, tipo](QWidget *d) {
            auto *dialog = qobject_cast<AdicionarComplementoDialog *>(d);
            ASSERT_TRUE(dialog);
            QTest::keyClicks(dialog->nome()->edit(), nome);
            dialog->tipo(tipo)->click();
            clicar(d, QStringLiteral("CONFIRMAR"));
        });
        clicar(p, QStringLiteral("Adicionar complemento"));
        QTest::qWait(20);
    };
    adicionar(QStringLiteral("Massa fina"), EnumTipoComplemento::massa);
    QString erroMostrado;
    whenModal([&](Guardado<QWidget> d) {
        auto *dialog = qobject_cast<AdicionarComplementoDialog *>(d);
        ASSERT_TRUE(dialog);
        QTest::keyClicks(dialog->nome()->edit(), QStringLiteral("Massa grossa"));
        dialog->tipo(EnumTipoComplemento::massa)->click();
        // The refusal comes as a second dialog over the one being filled in. Its handler is set
        // before CONFIRMAR is clicked, with d passed along as the dialog that is already open.
        whenModal([&](Guardado<QWidget> e) {
            erroMostrado = textos(e);
            static_cast<QDialog *>(e.data())->reject();
        }, d);
        clicar(d, QStringLiteral("CONFIRMAR"));
    });
    clicar(p, QStringLiteral("Adicionar complemento"));
    QTest::qWait(20);
    EXPECT_TRUE(erroMostrado.contains("Complemento do tipo Massa já inserido.")) << erroMostrado.toStdString();
    // Only the first "Massa" is in the list. A complement of type outro is then accepted next to
    // it, so the limit concerns the type massa and not the number of complements.
    ASSERT_EQ(p->controller().complementosAtivos().size(), 1);
    adicionar(QStringLiteral("Molhos"), EnumTipoComplemento::outro);
    auto *secao = p->findChild<ProdutoComplementosExpanded *>();
    // Rebuilds the section from the controller before its chips are looked up. It is called again
    // further down, because the two options are added straight to the controller and would
    // otherwise be missing from the picture.
    secao->refazer();
    ASSERT_TRUE(secao->chip(QStringLiteral("Molhos")));
    EXPECT_EQ(p->controller().complementoSelecionado()->nome.value(), "Molhos");
    p->controller().adicionarItemComplemento(QStringLiteral("Alho"), 2.5);
    p->controller().adicionarItemComplemento(QStringLiteral("Pimenta"), 0);
    secao->refazer();
    screenshot(secao, QStringLiteral("complementos"));
}

TEST_F(CadastroPage, MultiFlavourZeroesStockAndPricesAndOwnPlatformPrices) {
    ConfiguracaoCatalogoDto cat;
    cat.catalogoHabilitado = true;
    s->catalogo->record = cat;
    s->app->baseCentralizada.ativada = true;  // the catalogue counts only with cloud sync
    auto *p = abrir();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->secao(QStringLiteral("Plataformas de venda"))->isVisibleTo(p));
    digitar(p, QStringLiteral("Estoque"), QStringLiteral("5"));
    digitar(p, QStringLiteral("Preço de custo"), QStringLiteral("1000"));
    digitar(p, QStringLiteral("Preço de venda"), QStringLiteral("1500"));
    abrirSecao(p, QStringLiteral("Plataformas de venda"));
    // The switch of the platform comes first, then its own-price option. The short waits let the
    // section follow the first click before the next button is looked up.
    clicar(p, QStringLiteral("Catálogo Online chave"));
    QTest::qWait(20);
    clicar(p, QStringLiteral("Catálogo Online preço diferente"));
    QTest::qWait(20);
    EXPECT_TRUE(p->controller().usarPrecoDiferente(EnumPlataformaVenda::catalogoOnline));
    screenshot(p->secao(QStringLiteral("Plataformas de venda")), QStringLiteral("plataformas"));

    abrirSecao(p, QStringLiteral("Multissabor"));
    clicar(p, QStringLiteral("Habilitar multissabor"));
    // Longer than the 100 ms after which the linked price fields are rewritten, so the texts read
    // below are the final ones.
    QTest::qWait(160);
    EXPECT_EQ(texto(p, QStringLiteral("Estoque")), "0");
    EXPECT_EQ(texto(p, QStringLiteral("Preço de venda")), "0,00");
    EXPECT_EQ(texto(p, QStringLiteral("Preço de custo")), "0,00");
    // The price is locked as well as zeroed, so nobody can type one while multi-flavour is on. The
    // platform's own price is switched off along with it, and the stock is 0 in the product as
    // well as on the screen.
    EXPECT_FALSE(edit(p, QStringLiteral("Preço de venda"))->isEnabled());
    EXPECT_FALSE(p->controller().usarPrecoDiferente(EnumPlataformaVenda::catalogoOnline));
    EXPECT_EQ(p->controller().produto.value()->qtdEstoque.value(), 0);
    const ProdutoDto a = s->produto->saveOrUpdate(produto(QStringLiteral("Calabresa")));
    const ProdutoDto b = s->produto->saveOrUpdate(produto(QStringLiteral("Mussarela")));
    // The two stored products are handed to the controller as the chosen flavours, without going
    // through a selection page. The section is then rebuilt so that it shows them.
    p->controller().aplicarSelecaoMultissabor(
        {std::make_shared<ProdutoSelecionarStore>(a, true, false), std::make_shared<ProdutoSelecionarStore>(b, true, false)});
    auto *secao = p->findChild<ProdutoMultissaborExpanded *>();
    secao->refazer();
    EXPECT_TRUE(secao->findChild<QWidget *>(QStringLiteral("sabor Calabresa")));
    screenshot(secao, QStringLiteral("multissabor"));
}

TEST_F(CadastroPage, PhotosOfTheForm) {
    auto *p = abrir();
    ASSERT_TRUE(p);
    // The photos go straight into the form's photo store, in three colours that can be told apart
    // in the picture. The first one becomes the main photo without being chosen.
    p->controller().fotos.value()->adicionar({png(QColor(0xe5, 0x39, 0x35)), png(QColor(0x43, 0xa0, 0x47)), png(QColor(0x1e, 0x88, 0xe5))});
    QTest::qWait(50);
    auto *fotos = p->findChild<QWidget *>(QStringLiteral("fotos"));
    screenshot(fotos, QStringLiteral("fotos"));
    EXPECT_EQ(p->controller().fotos.value()->fotosVisiveis().size(), 3);
    EXPECT_TRUE(p->controller().fotos.value()->fotosVisiveis().front()->principal.value());
    EXPECT_TRUE(p->controller().formChanged);
}

// "Importar produto através do código de barras" against a local fake lookup.
TEST_F(CadastroPage, ImportByBarcodeShowsTheSummaryAndFillsTheForm) {
    FakeHttpServer fake;
    // The answer holds no EX TIPI and no price. The missing EX TIPI shows as "- Sem informação" in
    // the summary, and the price typed beforehand must survive the import. The rates come as text,
    // so "12" is shown as "% 12,00".
    const Json resposta{{"descricao", "Refrigerante Cola 2L"},
                        {"unidade", "UN"},
                        {"numero_casas_decimais", 0},
                        {"grupo", "Bebidas"},
                        {"subgrupo", "Refrigerantes"},
                        {"ncm", "22021000"},
                        {"cest", "0300700"},
                        {"icms_fcp_uf", {{"csosn", "500"}, {"p_red_bc", "12"}, {"p_aliq", "18"}}},
                        {"foto", QByteArray(png(Qt::red)).toBase64().toStdString()}};
    // The handler reads resposta by reference when a request arrives, so the server is stopped
    // before the test ends.
    fake.Get("/v1/produtos/consulta/(.*)",
             [&](const httplib::Request &, httplib::Response &res) { res.set_content(resposta.dump(), "application/json"); });
    fake.start();
    os::InstallationSettings::setForTesting("PRODUTO_API_URL", fake.base());
    os::InstallationSettings::setForTesting("PRODUTO_API_TOKEN", QString(244, 'T'));
    auto *p = abrir();
    ASSERT_TRUE(p);
    digitar(p, QStringLiteral("Preço de venda"), QStringLiteral("799"));
    QList<QPair<QString, QString>> itens;
    whenModal([&](QWidget *d) {
        auto *dialog = qobject_cast<CadastroAutomaticoProdutoDialog *>(d);
        ASSERT_TRUE(dialog);
        screenshot(d, QStringLiteral("cadastro_automatico"));
        const Guardado<QLineEdit> e = dialog->input()->campo()->edit();
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("78 9490001151x7"));  // only digits get in
        // Set before Return is pressed, since Return starts the lookup that opens the summary over
        // this dialog. The summary's items are copied out here because the dialog is gone by the
        // time they are checked.
        whenModal([&](QWidget *r) {
            auto *resumo = qobject_cast<CadastroAutomaticoResumoProduto *>(r);
            ASSERT_TRUE(resumo);
            itens = resumo->itens();
            screenshot(r, QStringLiteral("resumo_cadastro_automatico"));
            clicar(r, QStringLiteral("Utilizar dados"));
        }, d);
        QTest::keyClick(e, Qt::Key_Return);
    });
    clicar(p, QStringLiteral("Botão - Cadastro automático produto"));
    ASSERT_FALSE(fake.requests().empty());
    // The path carries the state of the company and the barcode. The typed "78 9490001151x7" lost
    // its space and its letter and went out as 7894900011517.
    EXPECT_EQ(fake.requests().front().target, "/v1/produtos/consulta/SP/7894900011517");
    QStringList titulos;
    for (const auto &i : itens) titulos << i.first;
    // The titles are checked in order because the checks below pick items by position: 6 is EX
    // TIPI, 9 the base reduction and 12 the situation.
    EXPECT_EQ(titulos, (QStringList{"Atenção", "Descrição", "Unidade", "Grupo", "Subgrupo", "Código NCM", "EX TIPI", "Código CEST",
                                    "CSOSN ICMS", "Redução da base de cálculo efetiva", "Alíquota do ICMS efetiva", "CST PIS/COFINS",
                                    "Situação"}));
    EXPECT_EQ(itens[6].second, "- Sem informação");
    EXPECT_EQ(itens[9].second, "% 12,00");
    EXPECT_EQ(itens[12].second, "Não conferido");
    EXPECT_EQ(texto(p, QStringLiteral("Descrição")), "Refrigerante Cola 2L");
    EXPECT_EQ(texto(p, QStringLiteral("Código NCM")), "22021000");
    EXPECT_EQ(texto(p, QStringLiteral("Preço de venda")), "7,99");
    EXPECT_EQ(p->findChild<BuscaWidget *>(QStringLiteral("Grupo"))->text(), "Bebidas");
    EXPECT_TRUE(p->findChild<BuscaWidget *>(QStringLiteral("CSOSN ICMS"))->text().startsWith("500"));
    EXPECT_TRUE(p->controller().formChanged);
    EXPECT_EQ(p->controller().dataUltimaVerificacao.value(), std::nullopt);
    fake.stop();
}

}  // namespace

namespace {

TEST_F(CadastroPage, GuidedTourShowsOnceAndEndsOnATap) {
    // With the flag false the tour starts on its own after the page opens, which is why the test
    // waits for it instead of calling anything.
    s->appConfig->record->tutorialCadastroAutomaticoProduto = false;
    auto *p = abrir();
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->tour() != nullptr; }, 2000));
    screenshot(p->window(), QStringLiteral("tour"));
    // A tap close to the corner is enough to end the tour; it need not hit the highlighted button.
    // The flag is set by that tap, so the second page opened below shows no tour even after 300
    // ms.
    QTest::mouseClick(p->tour(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->tour() == nullptr; }, 2000));
    EXPECT_TRUE(s->appConfig->record->tutorialCadastroAutomaticoProduto);
    nav_->popPage(nav_->currentPage());
    auto *outra = abrir();
    QTest::qWait(300);
    EXPECT_EQ(outra->tour(), nullptr);
}

TEST_F(CadastroPage, LeavingEndsTheTour) {
    s->appConfig->record->tutorialCadastroAutomaticoProduto = false;
    auto *p = abrir();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->tour() != nullptr; }, 2000));
    // Going back while the tour is on screen counts as having seen it: the flag is set just as by
    // a tap.
    p->scaffold()->requestBack();
    EXPECT_TRUE(s->appConfig->record->tutorialCadastroAutomaticoProduto);
}

TEST_F(CadastroPage, OwnPlatformPriceTypedKeyByKey) {
    ConfiguracaoCatalogoDto cat;
    // Only this platform is enabled. The switch of the other one is then not created at all, so
    // the lookup gives null and no visibility check is needed.
    cat.menuDigitalHabilitado = true;
    s->catalogo->record = cat;
    s->app->baseCentralizada.ativada = true;
    auto *p = abrir();
    ASSERT_TRUE(p);
    digitar(p, QStringLiteral("Preço de venda"), QStringLiteral("1500"));
    abrirSecao(p, QStringLiteral("Plataformas de venda"));
    EXPECT_FALSE(p->findChild<QWidget *>(QStringLiteral("Catálogo Online chave")));  // not available
    clicar(p, QStringLiteral("Menu Digital chave"));
    QTest::qWait(20);
    clicar(p, QStringLiteral("Menu Digital preço diferente"));
    QTest::qWait(20);
    // The own price starts from the sale price, 15,00, and is then typed over as 19,90.
    EXPECT_EQ(texto(p, QStringLiteral("Menu Digital preço")), "15,00");
    digitar(p, QStringLiteral("Menu Digital preço"), QStringLiteral("1990"));
    EXPECT_EQ(texto(p, QStringLiteral("Menu Digital preço")), "19,90");
    // Answers -1 when the product has no row for the platform, a value that cannot be mistaken for
    // one of the expected prices.
    auto preco = [&](EnumPlataformaVenda plataforma) {
        for (const auto &r : p->controller().produto.value()->precosPlataformas.value())
            if (r.plataformaVenda == plataforma) return r.precoVenda;
        return -1.0;
    };
    EXPECT_EQ(preco(EnumPlataformaVenda::menuDigital), 19.9);
    // The sale price moves only the platforms without a price of their own.
    digitar(p, QStringLiteral("Preço de venda"), QStringLiteral("2000"));
    // With the sale price at 20,00 the own 19.9 stays, while iFood, which has no price of its own,
    // follows to 20.0 in the product and to "20,00" in its text.
    EXPECT_EQ(preco(EnumPlataformaVenda::menuDigital), 19.9);
    EXPECT_EQ(preco(EnumPlataformaVenda::iFood), 20.0);
    EXPECT_EQ(p->controller().precoIFoodTexto.value(), "20,00");
    // Saved: only the row with a price of its own is written.
    digitar(p, QStringLiteral("Descrição"), QStringLiteral("Torta"));
    EXPECT_TRUE(p->salvar());
    EXPECT_EQ(contar("prod_preco_plataforma"), 1);
}

TEST_F(CadastroPage, FinancialProductInRs) {
    empresa(QStringLiteral("12345678000199"), QStringLiteral("RS"));
    auto *p = abrir();
    ASSERT_TRUE(p);
    abrirSecao(p, QStringLiteral("Fiscal"));
    EXPECT_TRUE(p->findChild<QWidget *>(QStringLiteral("opção Produto financeiro"))->isVisibleTo(p));
    // Marking the product as financial locks the other fiscal choices: own production, the NCM and
    // the ICMS default can no longer be changed, and the way to the default fiscal settings is
    // hidden.
    clicar(p, QStringLiteral("Produto financeiro"));
    EXPECT_FALSE(p->findChild<QCheckBox *>(QStringLiteral("Produção própria"))->isEnabled());
    EXPECT_FALSE(edit(p, QStringLiteral("Código NCM"))->isEnabled());
    EXPECT_FALSE(p->findChild<QCheckBox *>(QStringLiteral("Utilizar ICMS padrão"))->isEnabled());
    EXPECT_FALSE(p->findChild<QWidget *>(QStringLiteral("ACESSAR CONFIGURAÇÃO FISCAL PADRÃO"))->isVisibleTo(p));
    nav_->popPage(nav_->currentPage());
    // The company's state is changed before the new page opens. In SP the option still exists on
    // the form but is hidden, hence the visibility check and not a lookup for null.
    empresa(QStringLiteral("12345678000199"), QStringLiteral("SP"));
    auto *sp = abrir();
    abrirSecao(sp, QStringLiteral("Fiscal"));
    EXPECT_FALSE(sp->findChild<QWidget *>(QStringLiteral("opção Produto financeiro"))->isVisibleTo(sp));
}

TEST_F(CadastroPage, LabelScaleCode) {
    ConfigBalancaEtiquetadoraDto cfg;
    cfg.habilitadoBalancaEtiquetadora = true;
    s->balanca->record = cfg;
    ProdutoDto d = produto(QStringLiteral("Queijo"));
    d.codigoProdutoBalancaEtiquetadoraHabilitado = true;
    d.codigoProdutoBalancaEtiquetadora = 12;
    d = s->produto->saveOrUpdate(d);
    // The product is read back by its id, so the form starts from what the database holds and not
    // from the object built above.
    auto *p = abrir(*s->produto->getById(d.fields.id));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->secao(QStringLiteral("Balança etiquetadora"))->isVisibleTo(p));
    abrirSecao(p, QStringLiteral("Balança etiquetadora"));
    EXPECT_TRUE(p->controller().balancaTileAberto.value());
    auto *codigo = p->findChild<QLineEdit *>(QStringLiteral("Código do produto"));
    ASSERT_TRUE(codigo);
    EXPECT_EQ(codigo->text(), "12");
    codigo->setFocus();
    codigo->selectAll();
    QTest::keyClick(codigo, Qt::Key_Backspace);
    // Emptying the field leaves the last valid code, 12, in the product. Only the digits typed
    // next replace it, ending at 345.
    EXPECT_EQ(p->controller().produto.value()->codigoProdutoBalancaEtiquetadora.value(), 12);
    QTest::keyClicks(codigo, QStringLiteral("345"));
    EXPECT_EQ(p->controller().produto.value()->codigoProdutoBalancaEtiquetadora.value(), 345);
    p->salvar();
    EXPECT_EQ(scalar("SELECT codigo_produto_balanca_etiquetadora FROM produto WHERE id_produto = ?", {*d.fields.id}).toInt(), 345);
}

}  // namespace

#include "app/modules/produto/pages/busca/produto_busca_page.h"
#include "app/shared/components/list/default_list.h"

namespace {

TEST_F(CadastroPage, CloneFromTheProductList) {
    ProdutoDto o = s->produto->saveOrUpdate(produto(QStringLiteral("Bolo de cenoura")));
    // The stock of the original comes from an adjustment of 7 units, so the test can tell whether
    // the clone takes the stock along.
    s->ajuste->saveOrUpdate(ajuste(o, 7));
    auto *p = abrir();
    ASSERT_TRUE(p);
    p->clonarButton()->click();
    auto *lista = pagina<ProdutoBuscaPage>();
    ASSERT_TRUE(lista);
    // The rows must be loaded before one is tapped, as tapRow(0) needs a first row to be there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->lista()->bodyState() == DefaultList::BodyState::rows; }, 3000));
    // The list is used here to pick a product, so it must not offer the add button; both a missing
    // and a hidden one pass.
    EXPECT_FALSE(lista->findChild<QWidget *>(QStringLiteral("FAB")) && lista->findChild<QWidget *>(QStringLiteral("FAB"))->isVisible());
    lista->lista()->tapRow(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPage() == p; }, 2000));
    EXPECT_EQ(texto(p, QStringLiteral("Descrição")), "Bolo de cenoura");
    EXPECT_EQ(texto(p, QStringLiteral("Estoque")), "7");
    EXPECT_FALSE(p->clonarButton()->isVisibleTo(p));
    // The form has the copied values but a different id, so saving it makes a second product
    // instead of changing the original. The new description below is what lets the query find the
    // copy.
    EXPECT_NE(p->controller().produto.value()->base.id, o.fields.id);
    digitar(p, QStringLiteral("Descrição"), QStringLiteral("Bolo de chocolate"));
    EXPECT_TRUE(p->salvar());
    EXPECT_EQ(scalar("SELECT qtd_estoque FROM produto WHERE descricao = 'Bolo de chocolate'").toDouble(), 7);
}

// A new product saved and a stored one deleted, by keys and clicks, with the
// cloud holding each answer 2 s: the window's loop never stands still over
// 0.5 s, one progress is painted within 0.2 s, and the page leaves with the
// record stored once the cloud answered.
TEST_F(CadastroPage, SaveAndDeleteWithASlowCloudKeepTheWindowTurning) {
    // Stored while sync is still off, so this save does not count among the requests the cloud
    // holds.
    const ProdutoDto guardado = s->produto->saveOrUpdate(produto(QStringLiteral("Pudim")));
    NuvemEco nuvem({"produtos"});
    TelaDuranteEspera tela;
    // Each request to the cloud is held for 2000 ms through tela, which also counts the requests
    // and measures pauses and progress. That way the figures checked below belong to the same
    // waits.
    nuvem.segurar = [&tela] { tela.segurar(2000); };
    setCloud(true);
    // Each action says how to open its page, what to click and how to tell from the database that
    // it was done. The save is done when there are two products, the stored one and the new one;
    // the delete keeps the row and fills data_hora_deletado, so counting rows would not show it.
    struct Acao {
        const char *nome;
        std::function<ProdutoCadastroPage *()> abrir;
        std::function<void(ProdutoCadastroPage *)> fazer;
        std::function<bool()> feito;
    } acoes[] = {
        {"save",
         [&] { return abrir(); },
         [&](ProdutoCadastroPage *p) {
             digitar(p, QStringLiteral("Descrição"), QStringLiteral("Pao caseiro"));
             QTest::mouseClick(p->scaffold()->saveButton(), Qt::LeftButton);
         },
         [&] { return contar("produto") == 2; }},
        {"delete",
         [&] { return abrir(*s->produto->getById(guardado.fields.id)); },
         [&](ProdutoCadastroPage *p) {
             whenModal([](Guardado<QWidget> d) { clicar(d, QStringLiteral("btn deletar sheet")); });
             QTest::mouseClick(p->scaffold()->deleteButton(), Qt::LeftButton);
         },
         [&] {
             return !scalar("SELECT data_hora_deletado FROM produto WHERE id_produto = ?", {*guardado.fields.id}).isNull();
         }},
    };
    for (const auto &a : acoes) {
        SCOPED_TRACE(a.nome);
        const int antes = tela.retidos.load();
        ProdutoCadastroPage *p = a.abrir();
        ASSERT_TRUE(p);
        // The measuring starts once the page is open, so the time spent on opening it does not
        // count as a pause.
        tela.marcar();
        a.fazer(p);
        ASSERT_TRUE(testing_ui::waitFor([&] { return nav_->currentPath() == "/"; }, 15000)) << nav_->currentPath().toStdString();
        EXPECT_TRUE(a.feito());
        // The counter runs over both actions, so each is compared with its value from before:
        // exactly one request per action.
        EXPECT_EQ(tela.retidos.load(), antes + 1) << "the cloud got the record";
        EXPECT_LE(tela.maiorPausaMs(), espera(500)) << "the window stood still";
        // A negative value means that no progress was painted. It would pass the upper limit on
        // the next line, so it has to be ruled out separately.
        EXPECT_GE(tela.msAteProgresso(), 0) << "no progress painted";
        EXPECT_LE(tela.msAteProgresso(), espera(200));
        EXPECT_EQ(tela.progressosJuntos(), 1) << "one progress per action";
    }
    EXPECT_EQ(tela.comProgresso.load(), tela.retidos.load()) << "no progress on screen while the cloud held a request";
}

// A cloud that answers after the time limit, and does not hold the product
// yet when it is read back: the save ends in Portuguese, telling that the
// cloud may still store it, with nothing stored here and the typed product
// still on the form.
TEST_F(CadastroPage, ASaveTheCloudDoesNotAnswerInTimeEndsInPortugueseWithNothingStored) {
    NuvemEco nuvem({"produtos"});
    // The cloud takes 2500 ms, longer than both limits of 1000 ms put together, so the save runs
    // out of time before an answer comes.
    nuvem.segurar = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2500)); };
    LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(1000), std::chrono::milliseconds(1000));
    // The limits are static. Putting them back in a destructor covers an assertion that leaves the
    // test early too, so the following tests do not run with the short limits.
    struct Soltar {
        ~Soltar() { LimiteDeTempoNuvem::setParaTeste({}, {}); }
    } soltar;
    auto *p = abrir();
    ASSERT_TRUE(p);
    setCloud(true);
    digitar(p, QStringLiteral("Descrição"), QStringLiteral("Pao caseiro"));
    QString mensagem;
    whenModal([&](Guardado<QWidget> d) {
        mensagem = textos(d);
        static_cast<QDialog *>(d.data())->reject();
    });
    QTest::mouseClick(p->scaffold()->saveButton(), Qt::LeftButton);
    // The message text is the sign that the save has ended, so the test waits for it before it
    // looks at the database and the form.
    ASSERT_TRUE(testing_ui::waitFor([&] { return !mensagem.isEmpty(); }, 10000));
    EXPECT_TRUE(mensagem.contains("A nuvem não respondeu a tempo e ainda pode concluir a gravação em produtos. Confira em instantes: "
                                  "a próxima sincronização traz o que a nuvem gravar."))
        << mensagem.toStdString();
    EXPECT_EQ(contar("produto"), 0);
    EXPECT_EQ(nav_->currentPage(), p);
    EXPECT_EQ(texto(p, QStringLiteral("Descrição")), "Pao caseiro");
}

TEST_F(CadastroPage, DeleteAsksAndCloses) {
    ProdutoDto o = s->produto->saveOrUpdate(produto(QStringLiteral("Pudim")));
    auto *p = abrir(*s->produto->getById(o.fields.id));
    ASSERT_TRUE(p);
    // Accepts either wording of the confirming button, in any case, and returns right after the
    // click because the dialog may be gone by then. When neither is found, the failure lists the
    // dialog's texts and the dialog is rejected, so that the test ends instead of waiting on an
    // open modal.
    whenModal([&](Guardado<QWidget> d) {
        for (auto *b : d->findChildren<QAbstractButton *>())
            if (b->text().compare(QStringLiteral("Deletar"), Qt::CaseInsensitive) == 0 ||
                b->text().compare(QStringLiteral("Sim"), Qt::CaseInsensitive) == 0) {
                b->click();
                return;
            }
        ADD_FAILURE() << textos(d).toStdString();
        static_cast<QDialog *>(d.data())->reject();
    });
    p->scaffold()->deleteButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return nav_->currentPath() == "/"; }, 2000)) << nav_->currentPath().toStdString();
    EXPECT_FALSE(scalar("SELECT data_hora_deletado FROM produto WHERE id_produto = ?", {*o.fields.id}).isNull());
}

}  // namespace

#include "app/modules/produto/components/produto_fotos_cadastro_widget.h"
#include "app/shared/components/camera/crop_image_widget.h"
#include "app/shared/components/camera/image_cropper.h"

#include <QTemporaryDir>

namespace {

// The add tile opens the crop page over the form; the pictures it answers
// become the product's photos, and more than 7 are refused.
TEST_F(CadastroPage, PhotosComeThroughTheCropPage) {
    QTemporaryDir dir;
    QStringList arquivos;
    for (const QColor &cor : {QColor(Qt::red), QColor(Qt::green)}) {
        // The number is the count of files so far, which gives f0.png and f1.png. Each QFile
        // closes at the end of its round, so the data is on disk before the crop page reads it.
        arquivos << dir.filePath(QStringLiteral("f%1.png").arg(arquivos.size()));
        QFile f(arquivos.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png(cor));
    }
    // Stands in for the system's file dialog and offers the same two pictures on each use. It is
    // static, so it is cleared at the end of the test.
    CropImageWidget::setFilePicker([&](QWidget *, bool) { return arquivos; });
    auto *p = abrir();
    ASSERT_TRUE(p);
    Guardado area = p->findChild<ProdutoFotosCadastroWidget *>();
    ASSERT_TRUE(area && area->adicionarTile());
    // The click below returns only after the crop page has answered, so the save on that page has
    // to be scheduled beforehand and runs inside that wait.
    QTimer::singleShot(50, [&] {
        auto *crop = dynamic_cast<CropImageWidget *>(nav_->currentPage());
        ASSERT_TRUE(crop);
        crop->salvar();
    });
    area->adicionarTile()->click();
    EXPECT_EQ(p->controller().fotos.value()->fotosVisiveis().size(), 2);
    EXPECT_EQ(nav_->currentPage(), p);

    // Five more would pass the limit of 7.
    p->controller().fotos.value()->adicionar({png(Qt::blue), png(Qt::blue), png(Qt::blue), png(Qt::blue)});
    QString erro;
    // Two photos plus the four just added make six, and the picker offers two more: 6 + 2 = 8 is
    // over 7. The pair is refused as a whole, leaving six and not filling up to seven.
    whenModal([&](Guardado<QWidget> d) {
        erro = textos(d);
        static_cast<QDialog *>(d.data())->reject();
    });
    QTest::qWait(20);
    // Looked up again because the photos changed since the first lookup.
    area = p->findChild<ProdutoFotosCadastroWidget *>();
    area->adicionarTile()->click();
    QTest::qWait(50);
    EXPECT_TRUE(erro.contains("Não é possível salvar mais de 7 imagens.")) << erro.toStdString();
    EXPECT_EQ(p->controller().fotos.value()->fotosVisiveis().size(), 6);
    CropImageWidget::setFilePicker({});
    digitar(p, QStringLiteral("Descrição"), QStringLiteral("Com fotos"));
    EXPECT_TRUE(p->salvar());
    EXPECT_EQ(contar("prod_foto"), 6);
}

// The crop page closed by the navigator, not by its own buttons (it sends no
// answer then): the form's click returns with no photo added.
TEST_F(CadastroPage, TheCropPageClosedFromOutsideGivesTheFormBack) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("f.png"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png(Qt::red));
    // Closed by hand, as this file object lives until the end of the test and its data must be on
    // disk before the picture is read.
    f.close();
    CropImageWidget::setFilePicker([&](QWidget *, bool) { return QStringList{arquivo}; });
    auto *p = abrir();
    ASSERT_TRUE(p);
    auto *area = p->findChild<ProdutoFotosCadastroWidget *>();
    ASSERT_TRUE(area && area->adicionarTile());
    bool fechada = false, preso = false;
    // Becomes null if the page is destroyed, so the watchdog below does not call into a page that
    // is gone.
    QPointer<CropImageWidget> crop;
    // A form still waiting a moment later would wait forever: the crop page is made to answer.
    QTimer vigia;
    vigia.setSingleShot(true);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        preso = true;
        if (crop) crop->salvar();
    });
    QTimer::singleShot(50, [&] {
        crop = dynamic_cast<CropImageWidget *>(nav_->currentPage());
        ASSERT_TRUE(crop);
        // Runs inside the wait of the click further down. The watchdog is started only after the
        // page was popped: if the click has not returned 2 s later, it sets preso and makes the
        // crop page answer, so the test fails with a message instead of hanging.
        nav_->popPage(nav_->currentPage());
        fechada = true;
        vigia.start(2000);
    });
    area->adicionarTile()->click();
    CropImageWidget::setFilePicker({});
    ASSERT_TRUE(fechada);
    EXPECT_FALSE(preso) << "the form waited on a crop page kept after it closed";
    EXPECT_EQ(nav_->currentPage(), p);
    EXPECT_TRUE(p->controller().fotos.value()->fotosVisiveis().empty());
}

}  // namespace

#include <QListView>

namespace {

// From the product list: a product registered with stock, then opened again
// from its row for a price edit, for a complement and for a stock change.
// Only the registration and the stock change move the stock, each with one
// ledger row of its own size; the other saves write none.
TEST_F(CadastroPage, OnlyAStockChangeWritesAStockMovement) {
    nav_->push(QStringLiteral("/produto/"));
    auto *lista = pagina<ProdutoBuscaPage>();
    ASSERT_TRUE(lista);
    // Reads the adjustments in the order they were written, so comparing the whole list shows the
    // number of rows and the size of each one.
    auto ledger = [&] {
        QList<double> r;
        for (const auto &l : linhas("SELECT qtd_ajuste FROM prod_ajuste_estoque ORDER BY rowid")) r << l.value("qtd_ajuste").toDouble();
        return r;
    };
    // Saves with the bar's button, then waits for the list to be on top and for the form object to
    // be destroyed. Without the second wait the next lookup of a registration page could find the
    // old form.
    auto salvarPelaBarra = [&](ProdutoCadastroPage *p) {
        auto *b = p->findChild<QWidget *>(QStringLiteral("Btn salvar"));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QPointer<ProdutoCadastroPage> fechada(p);
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav_->currentPage() == lista; }, 3000)) << "the form closes once saved";
        // The next visit is a new form (and its controller) once this one is gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fechada.isNull(); }, 3000));
    };
    // The product's row on the list, clicked.
    auto reabrir = [&]() -> ProdutoCadastroPage * {
        // The rows are searched again on each try, because the list may still be reloading after
        // the save. The product is found by the text of its row, so its position does not matter.
        const Guardado<QListView> v = lista->lista()->rowList();
        QModelIndex i;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (int r = 0; r < v->model()->rowCount(); ++r)
                if (v->model()->index(r, 0).data().toString() == QStringLiteral("Queijo minas")) i = v->model()->index(r, 0);
            return i.isValid();
        }, 3000));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return pagina<ProdutoCadastroPage>() != nullptr; }, 3000));
        auto *p = pagina<ProdutoCadastroPage>();
        if (p) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return p->scaffold()->form()->isVisible() && !p->controller().loading.value(); }, 3000));
        }
        return p;
    };

    auto *fab = lista->findChild<QWidget *>(QStringLiteral("FAB"));
    ASSERT_TRUE(fab);
    QTest::mouseClick(fab, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pagina<ProdutoCadastroPage>() != nullptr; }, 3000));
    auto *p = pagina<ProdutoCadastroPage>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->scaffold()->form()->isVisible() && !p->controller().loading.value(); }, 3000));
    digitar(p, QStringLiteral("Descrição"), QStringLiteral("Queijo minas"));
    digitar(p, QStringLiteral("Estoque"), QStringLiteral("5"));
    salvarPelaBarra(p);
    // Registering with stock 5 writes one movement of 5.
    EXPECT_EQ(ledger(), QList<double>{5});

    p = reabrir();
    ASSERT_TRUE(p);
    // The form opens with the stored stock of 5. Saving it unchanged along with a new price must
    // not count as a movement.
    EXPECT_EQ(texto(p, QStringLiteral("Estoque")), "5");
    digitar(p, QStringLiteral("Preço de venda"), QStringLiteral("1250"));
    salvarPelaBarra(p);
    EXPECT_EQ(ledger(), QList<double>{5}) << "a price edit";

    p = reabrir();
    ASSERT_TRUE(p);
    abrirSecao(p, QStringLiteral("Complementos do subgrupo"));
    whenModal([&](QWidget *d) {
        auto *dialog = qobject_cast<AdicionarComplementoDialog *>(d);
        ASSERT_TRUE(dialog);
        QTest::keyClicks(dialog->nome()->edit(), QStringLiteral("Molhos"));
        dialog->tipo(EnumTipoComplemento::outro)->click();
        clicar(d, QStringLiteral("CONFIRMAR"));
    });
    clicar(p, QStringLiteral("Adicionar complemento"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->controller().complementosAtivos().size() == 1; }, 3000));
    // Its one option, through its own dialog.
    Guardado<QPushButton> item = nullptr;
    // The button is searched for repeatedly because it may appear only after the complement was
    // added. It is matched by its text and must be visible, since the click that follows is a real
    // mouse click.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto *b : p->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Adicionar item ao complemento") && b->isVisible()) item = b;
        return item != nullptr;
    }, 3000));
    whenModal([&](QWidget *d) {
        auto *dialog = qobject_cast<AdicionarItemComplementoDialog *>(d);
        ASSERT_TRUE(dialog);
        QTest::keyClicks(dialog->descricao()->edit(), QStringLiteral("Alho"));
        clicar(d, QStringLiteral("CONFIRMAR"));
    });
    QTest::mouseClick(item, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->controller().complementosAtivos().front()->itens.value().size() == 1; }, 3000));
    salvarPelaBarra(p);
    EXPECT_EQ(contar("prod_complemento"), 1);
    EXPECT_EQ(ledger(), QList<double>{5}) << "a complement edit";

    p = reabrir();
    ASSERT_TRUE(p);
    digitar(p, QStringLiteral("Estoque"), QStringLiteral("8"));
    salvarPelaBarra(p);
    // The ledger records the difference and not the new total: from 5 to 8 is a row of 3, and the
    // rows add up to the stock of 8 on the product.
    EXPECT_EQ(ledger(), (QList<double>{5, 3})) << "a stock change";
    EXPECT_EQ(scalar("SELECT qtd_estoque FROM produto WHERE descricao = 'Queijo minas'").toDouble(), 8);
}

}  // namespace
