/*
 * Drives the payment page with key presses, clicks and modal dialogs, and checks the payment
 * forms, the labels and the calls that reach a test controller. Pagina ties this together: abrir
 * hands a sale to the controller, builds the page with the canned answers of respostas and waits
 * until it reports ready. The tests then read the outcome from the controller's forms and its
 * ordered list chamadas, or from widgets found by object name. Where a test starts from a payment
 * already in place, prepararPagamento runs on the sale before abrir.
 */
#include "app/modules/pdv/pages/pdv_pagamento/components/cancelar_pagamentos_dialog.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"
#include "tests/pdv_pagamento/controlador_teste.h"
#include "tests/pdv_pagamento/pagamento_support.h"
#include "tests/pdv_listagem/vigia_janela.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace pagamento_teste;

namespace {

// Answers the dialogs without opening a window: questions and permission requests get a yes and
// the value prompt gives back valor. An error message fails the running test, so a test that
// expects one has to replace d.erro.
PdvPagamentoFormasDialogos respostas(double valor = 0) {
    PdvPagamentoFormasDialogos d;
    d.informarValor = [valor](QWidget *, double, double, bool) { return valor; };
    d.confirmar = [](QWidget *, const QString &, const QString &, const QString &) { return true; };
    d.cancelarPagamentos = [](QWidget *, const std::optional<QString> &) { return true; };
    d.permissaoAdmin = [](QWidget *, const QString &, const QString &, EnumTipoAutenticacao) { return true; };
    d.verificaOperadorPodeCancelar = [] {};
    // The task runs at once, with a null dialog controller, and has returned by the time
    // carregando does. A task passed here has to cope with that null.
    d.carregando = [](QWidget *, const QString &, const std::function<void(const std::shared_ptr<LoadingDialogController> &)> &t) {
        t(nullptr);
    };
    d.erro = [](QWidget *, const QString &t) { ADD_FAILURE() << t.toStdString(); };
    // A fixed 31 January keeps the due date test repeatable and hits a short month: there is no
    // 31/02/2027, so one month on becomes 28/02/2027.
    d.hoje = [] { return QDate(2027, 1, 31); };
    return d;
}

// The dialog lambdas capture this, so a Pagina must not be copied or moved while its page lives.
// The page shares the controller c, which lets a test set flags on it before abrir.
struct Pagina {
    std::shared_ptr<ControladorTeste> c = std::make_shared<ControladorTeste>();
    std::unique_ptr<PdvPagamentoPage> page;
    int cartoes = 0;
    std::optional<EnumFormaPagamento> cartaoEscolhido = EnumFormaPagamento::cartaoCredito;
    QList<QVariant> fechamentos;

    void abrir(VendaPtr venda, QSize tamanho = {1000, 650}) {
        c->v = std::move(venda);
        PdvPagamentoPage::Dependencias d;
        d.controlador = c;
        d.dialogos = respostas();
        d.tipoCartao = [this](QWidget *ctx) {
            // cartoes goes up before this nested key press, so if the press opened a second dialog
            // the lambda would be entered again and the count would pass 1.
            ++cartoes;
            // A second C while the dialog is open starts nothing.
            QTest::keyClick(ctx, Qt::Key_C);
            return cartaoEscolhido;
        };
        d.fechar = [this](const QVariant &r) { fechamentos << r; };
        page = std::make_unique<PdvPagamentoPage>(d);
        page->resize(tamanho);
        page->show();
        testing_ui::waitFor([&] { return page->pronto(); });
    }
    // Sends the keys to the page itself, not to a focused field, so the page's own key handling is
    // what gets tested.
    void teclas(const QString &t) {
        for (QChar ch : t) QTest::keyClick(page.get(), ch.toLatin1());
    }
};

}  // namespace

// Typed digits enter from the right as cents: 6, 0, 0, 0 reads 0.06, 0.60, 6.00, 60.00. Against a
// sale of 57.30 that leaves 2.70 of change, and with nothing owed F9 finishes the sale.
TEST(PdvPagamentoPage, DigitosFazemTrocoEF9Finaliza) {
    Pagina p;
    auto venda = ControladorTeste::vendaDe(57.3);
    pdv_pagamento::prepararPagamento(*venda, QStringLiteral("disp-1"));
    p.abrir(venda);
    EXPECT_EQ(texto(p.page.get(), QStringLiteral("Troco ou falta")), ext::money(0));
    p.teclas(QStringLiteral("6000"));
    const auto f = p.c->formas().last();
    EXPECT_DOUBLE_EQ(f->valor.value(), 60);
    EXPECT_TRUE(f->modificado.value());
    auto *rot = p.page->findChild<QLabel *>(QStringLiteral("Troco ou falta"));
    EXPECT_EQ(rot->text(), ext::money(2.7));
    EXPECT_TRUE(rot->styleSheet().contains(QStringLiteral("color")));
    EXPECT_EQ(texto(p.page.get(), QStringLiteral("Total pago")), ext::money(60));
    foto(p.page.get(), QStringLiteral("pagamento_paisagem"));
    QTest::keyClick(p.page.get(), Qt::Key_F9);
    // The whole list is compared, so the order counts too: the step logged as pix comes ahead of
    // finalizar, and voltarAoCaixa comes last.
    EXPECT_EQ(p.c->chamadas, QStringList({QStringLiteral("pix"), QStringLiteral("finalizar"), QStringLiteral("voltarAoCaixa")}));
    EXPECT_TRUE(p.c->ultima.animation.value());
}

TEST(PdvPagamentoPage, DigitarUmValorNaoRefazAsLinhasDosItens) {
    Pagina p;
    std::vector<VendaItemDto> itens;
    for (int i = 0; i < 30; ++i) itens.push_back(fixture::item(QString::number(i), 2));
    auto venda = VendaStoreFactory::fromDto(fixture::venda(itens));
    pdv_pagamento::prepararPagamento(*venda, QStringLiteral("disp-1"));
    p.abrir(venda);
    // The lines in sight (and a view's height around them) are made.
    const auto feitasAntes = p.page->findChildren<ResumoItemWidget *>(QStringLiteral("item pagamento")).size();
    // With no line on the page the checks below would prove nothing: 0 lines before and 0 after.
    ASSERT_GT(feitasAntes, 0);
    // Set up once the page is open, so the lines built by abrir are not counted as made again.
    VigiaDaJanela feitas([] { return false; }, QStringLiteral("item pagamento"), QString());
    p.teclas(QStringLiteral("6000"));
    // The amount and the total show that the keys were handled; an empty watch list would mean
    // little if the typing had been ignored.
    EXPECT_DOUBLE_EQ(p.c->formas().last()->valor.value(), 60);
    EXPECT_EQ(texto(p.page.get(), QStringLiteral("Total pago")), ext::money(60));
    EXPECT_TRUE(feitas.cartoes.isEmpty()) << feitas.cartoes.size() << " item lines made again while typing";
    QTest::qWait(20);
    EXPECT_EQ(p.page->findChildren<ResumoItemWidget *>(QStringLiteral("item pagamento")).size(), feitasAntes);
}

TEST(PdvPagamentoPage, ValorDigitadoMostraOAlfineteDaFonte) {
    Pagina p;
    auto venda = ControladorTeste::vendaDe(57.3);
    pdv_pagamento::prepararPagamento(*venda, QStringLiteral("disp-1"));
    p.abrir(venda);
    EXPECT_FALSE(p.page->findChild<QLabel *>(QStringLiteral("fixada")));
    p.teclas(QStringLiteral("6000"));
    Guardado<QLabel> pino = nullptr;
    // The pin may arrive with a later pass of the event loop, so the search is repeated, and the
    // assignment in the condition keeps the result of the last try.
    QTRY_VERIFY((pino = p.page->findChild<QLabel *>(QStringLiteral("fixada"))));
    // Compared as images, so another glyph, size or colour fails, not just a missing icon.
    EXPECT_EQ(pino->pixmap().toImage(), app_icons::pixmap(AppIcon::pushPin, 18, AppTheme::fontColor()).toImage());
    foto(p.page.get(), QStringLiteral("pagamento_valor_fixado"));
}

// With money still owed the keys and the button differ: Enter and F9 leave the call list empty,
// while a click goes on to finalizar. Typing 5 pays 0.05 of 100.00, so 99.95 is lacking here.
TEST(PdvPagamentoPage, ComValorDevidoEnterNaoFinalizaEOBotaoSim) {
    Pagina p;
    auto venda = ControladorTeste::vendaDe(100);
    pdv_pagamento::prepararPagamento(*venda, QStringLiteral("disp-1"));
    p.abrir(venda);
    QTest::keyClick(p.page.get(), Qt::Key_Backspace);  // before typing: the last form goes to 0
    EXPECT_DOUBLE_EQ(p.c->formas().last()->valor.value(), 0);
    // Clearing with Backspace does not count as a typed amount, so modificado stays false although
    // the value changed.
    EXPECT_FALSE(p.c->formas().last()->modificado.value());
    p.teclas(QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(p.c->formas().last()->valor.value(), 0.05);
    QTest::keyClick(p.page.get(), Qt::Key_Return);
    QTest::keyClick(p.page.get(), Qt::Key_F9);
    EXPECT_TRUE(p.c->chamadas.isEmpty());
    const Guardado finalizar = p.page->findChild<QPushButton *>(QStringLiteral("btnFinalizarVenda"));
    ASSERT_TRUE(finalizar);
    EXPECT_EQ(finalizar->text(), QStringLiteral("Enter ou F9 - Finalizar"));
    QTest::qWait(450);  // the 400 ms guard of the buttons
    finalizar->click();
    // Entry 0 is the step logged ahead of finalizar, as in the F9 test. When the list is shorter,
    // value(1) gives an empty string, so a click without effect fails the comparison instead of
    // reading out of range.
    EXPECT_EQ(p.c->chamadas.value(1), QStringLiteral("finalizar"));
}

// C, P and N in turn change the kind of the single form and keep its 100.00. A second N splits the
// sale into two instalments, and Delete takes one away, after which the form left holds the full
// 100.00 again.
TEST(PdvPagamentoPage, CartaoDuasVezesAbreUmDialogoETeclasDeFormas) {
    Pagina p;
    auto venda = ControladorTeste::vendaDe(100);
    pdv_pagamento::prepararPagamento(*venda, QStringLiteral("disp-1"));
    p.abrir(venda);
    QTest::keyClick(p.page.get(), Qt::Key_C);
    EXPECT_EQ(p.cartoes, 1);
    EXPECT_EQ(unir(p.c->resumo()), QStringLiteral("Cartão de crédito 100.00"));
    QTest::keyClick(p.page.get(), Qt::Key_P);
    EXPECT_EQ(unir(p.c->resumo()), QStringLiteral("Pix 100.00"));
    QTest::keyClick(p.page.get(), Qt::Key_N);
    EXPECT_EQ(unir(p.c->resumo()), QStringLiteral("Crediário 100.00"));
    auto *venc = p.page->findChild<QLabel *>(QStringLiteral("vencimento"));
    ASSERT_TRUE(venc);
    EXPECT_EQ(venc->text(), QStringLiteral("28/02/2027"));
    QTest::keyClick(p.page.get(), Qt::Key_N);
    auto descricoes = p.page->findChildren<QLabel *>(QStringLiteral("descricao"));
    ASSERT_EQ(descricoes.size(), 2);
    EXPECT_EQ(descricoes[0]->text(), QStringLiteral("Crediário 1 / 2"));
    QTest::keyClick(p.page.get(), Qt::Key_Delete);
    EXPECT_EQ(unir(p.c->resumo()), QStringLiteral("Crediário 100.00"));
}

TEST(PdvPagamentoPage, MesaSemCrediarioEComSalvar) {
    Pagina p;
    // Set before abrir, so that the page already finds the flag when it decides which buttons to
    // build.
    p.c->atendimentoCaixaAberto = true;
    auto venda = ControladorTeste::vendaDe(80, EnumTipoVenda::atendimento);
    p.abrir(venda, {450, 800});
    EXPECT_FALSE(p.page->findChild<QPushButton *>(QStringLiteral("Btn Crediario Pagamento")));
    EXPECT_TRUE(p.page->findChild<QPushButton *>(QStringLiteral("Btn Salvar Pagamento")));
    EXPECT_TRUE(p.page->findChild<QPushButton *>(QStringLiteral("Btn Taxas")));
    // Without a payment record atualizar must still draw the sale, so it cannot assume that the
    // pointer is set. Ctrl+S further down has to reach salvar after that.
    p.c->v->pagamento = nullptr;
    p.page->atualizar();
    foto(p.page.get(), QStringLiteral("pagamento_retrato_mesa"));
    QTest::keyClick(p.page.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(p.c->chamadas, QStringList({QStringLiteral("pix"), QStringLiteral("salvar")}));
}

TEST(PdvPagamentoPage, QuatroBotoesEmDuasLinhasNumaTelaEstreita) {
    Pagina p;
    p.abrir(ControladorTeste::vendaDe(10), {380, 760});
    auto *dinheiro = p.page->findChild<QPushButton *>(QStringLiteral("Btn Dinheiro Pagamento"));
    auto *pix = p.page->findChild<QPushButton *>(QStringLiteral("Btn Pix Pagamento"));
    ASSERT_TRUE(dinheiro && pix);
    // Mapped to the page because a widget's own y is relative to its parent, and the two buttons
    // may sit in different containers.
    EXPECT_GT(pix->mapTo(p.page.get(), QPoint()).y(), dinheiro->mapTo(p.page.get(), QPoint()).y());
    foto(p.page.get(), QStringLiteral("pagamento_retrato"));
}

TEST(PdvPagamentoPage, VoltarComPagamentoCobradoPerguntaECancela) {
    Pagina p;
    auto venda = ControladorTeste::vendaDe(40);
    pdv_pagamento::prepararPagamento(*venda, QStringLiteral("disp-1"));
    p.abrir(venda);
    auto f = p.c->formas().last();
    f->setFormaPagamento(EnumFormaPagamento::cartaoCredito);
    // Attaching a transaction by hand makes the form count as charged; that is what brings up the
    // question on leaving.
    auto t = std::make_shared<VendaFormaPagamentoTransacaoStore>();
    t->modeloPos = EnumModeloPOS::fivserv;
    f->transacao = t;
    bool perguntou = false;
    // Registered before voltar because the question is modal: voltar does not return until it is
    // answered, so the answer has to be waiting already.
    testing_ui::whenModal([&](QWidget *m) {
        perguntou = texto(m, QStringLiteral("mensagem")) == CancelarPagamentosDialog::textoPadrao();
        botaoComTexto(m, QStringLiteral("SIM"))->click();
    });
    p.page->voltar();
    EXPECT_TRUE(perguntou);
    EXPECT_TRUE(p.c->chamadas.contains(QStringLiteral("cancelarTransacoesPOS")));
    EXPECT_EQ(p.fechamentos.size(), 1);
}

// The value keypad of a Pix form that pays the whole sale: "Falta pagar"
// starts at nothing and follows every key, as what the sale would still lack
// with the amount typed.
TEST(PdvPagamentoPage, FaltaPagarDoTecladoDoPixSegueOValorDigitado) {
    Pagina p;
    auto venda = ControladorTeste::vendaDe(100);
    pdv_pagamento::prepararPagamento(*venda, QStringLiteral("disp-1"));
    p.abrir(venda);
    QTest::keyClick(p.page.get(), Qt::Key_P);
    ASSERT_EQ(unir(p.c->resumo()), QStringLiteral("Pix 100.00"));
    Guardado<QWidget> linha = nullptr;
    // Pressing P can rebuild the row, so it is looked up again at each try and accepted once it is
    // visible and has a width; a click on a row not laid out yet could miss.
    ASSERT_TRUE(testing_ui::waitFor([&] {
        linha = p.page->findChild<QWidget *>(QStringLiteral("forma Pix"));
        return linha && linha->isVisible() && linha->width() > 0;
    }));
    // The keys add to what the earlier steps left in the field; falta is what should then still be
    // lacking from 100.00.
    struct Passo {
        QList<Qt::Key> teclas;
        double falta;
    };
    // The first 6 replaces the full 100.00 and reads 0.06, lacking 99.94. Three zeros make 60.00,
    // lacking 40; Backspace leaves 6.00, lacking 94. Three more zeros make 6000.00, more than the
    // sale, and the lack stops at 0 instead of turning negative.
    const std::vector<Passo> passos{{{}, 0},
                                    {{Qt::Key_6}, 99.94},
                                    {{Qt::Key_0, Qt::Key_0, Qt::Key_0}, 40},
                                    {{Qt::Key_Backspace}, 94},
                                    {{Qt::Key_0, Qt::Key_0, Qt::Key_0}, 0}};
    QStringList vistos, esperados;
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        for (const Passo &passo : passos) {
            for (Qt::Key k : passo.teclas) window_input::key(d, k);
            QApplication::processEvents();
            vistos << texto(d, QStringLiteral("falta"));
            esperados << QStringLiteral("Falta pagar: ") + ext::money(passo.falta);
        }
        // From 6000.00 two Backspaces lead through 600.00 to 60.00. The lack returns to 40 only if
        // the typed amount itself was not cut down to the sale's total.
        window_input::key(d, Qt::Key_Backspace);
        window_input::key(d, Qt::Key_Backspace);
        QApplication::processEvents();
        vistos << texto(d, QStringLiteral("falta"));
        esperados << QStringLiteral("Falta pagar: ") + ext::money(40);
        foto(d, QStringLiteral("pagamento_teclado_pix"));
        window_input::click(botaoComTexto(d, QStringLiteral("CONFIRMAR")));
    });
    window_input::click(linha);
    // An empty list means the handler did not run, so no dialog came up. Without this stop both
    // lists would be empty and compare equal.
    ASSERT_FALSE(vistos.isEmpty()) << "a click on the Pix row opens its value keypad";
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(unir(p.c->resumo()), QStringLiteral("Pix 60.00"));
    EXPECT_EQ(texto(p.page.get(), QStringLiteral("Troco ou falta")), ext::money(40));
}

// On landscape screens of the common widths the finishing button holds its
// whole text, beside the save button of a table or tab and without it.
TEST(PdvPagamentoPage, FinalizarCabeNoBotaoEmPaisagem) {
    struct Caso {
        QSize tamanho;
        bool comSalvar;
    };
    for (const Caso &caso : {Caso{{1280, 720}, false}, Caso{{1280, 720}, true}, Caso{{1280, 800}, true},
                             Caso{{1024, 600}, true}, Caso{{1366, 768}, true}}) {
        // Names the case in failures and in its photo, such as 1280x720_salvar, so two cases of
        // the same size do not share a name.
        const QString nome = QStringLiteral("%1x%2%3")
                                 .arg(caso.tamanho.width())
                                 .arg(caso.tamanho.height())
                                 .arg(caso.comSalvar ? QStringLiteral("_salvar") : QString());
        SCOPED_TRACE(nome.toStdString());
        Pagina p;
        // The flag and the kind of sale are switched together to bring up the save button; the
        // check on that button below confirms that the case got the layout it is about.
        p.c->atendimentoCaixaAberto = caso.comSalvar;
        auto venda = ControladorTeste::vendaDe(57.3, caso.comSalvar ? EnumTipoVenda::atendimento : EnumTipoVenda::negociacao);
        pdv_pagamento::prepararPagamento(*venda, QStringLiteral("disp-1"));
        p.abrir(venda, caso.tamanho);
        QApplication::processEvents();
        const Guardado finalizar = p.page->findChild<QPushButton *>(QStringLiteral("btnFinalizarVenda"));
        ASSERT_TRUE(finalizar);
        // The width below is measured from this caption, so a shortened one would pass the width
        // check; hence the text is asserted first.
        ASSERT_EQ(finalizar->text(), QStringLiteral("Enter ou F9 - Finalizar"));
        EXPECT_EQ(bool(p.page->findChild<QWidget *>(QStringLiteral("Btn Salvar Pagamento"))), caso.comSalvar);
        foto(p.page.get(), QStringLiteral("pagamento_paisagem_") + nome);
        // Measured with the button's own font, so a change of style counts. The room inside has to
        // exceed the text by 16 pixels: a caption 180 wide needs 196. From here on the local texto
        // hides the helper of the same name.
        const int texto = QFontMetrics(finalizar->font()).horizontalAdvance(finalizar->text());
        EXPECT_GE(finalizar->contentsRect().width(), texto + 16)
            << "text " << texto << " in a button " << finalizar->width() << " wide";
    }
}
