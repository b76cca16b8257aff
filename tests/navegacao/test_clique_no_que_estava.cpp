// A press acts on what stood under it when it was made: the second press of a
// double click never acts on the page or dialog the first opened, however
// fast the page comes and however slow the machine is.
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "tests/navegacao/teclado_com_comandas.h"

#include <QStyleHints>

namespace {

class CliqueNoQueEstava : public TecladoComMesas {
protected:
    // A double click of the left button at `p`, its presses `ms` apart.
    // Made past the double click's interval since the last click, it is a
    // click of its own.
    static void duplo(QPoint p, int ms) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        xdotoolSemParar({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
                         QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QString::number(ms), QStringLiteral("1")});
    }
    static QPoint centro(QWidget *w) { return w->mapToGlobal(w->rect().center()); }
    // Once nothing waits and no work is counted: where the program stands,
    // the pages on its stack, the dialog in front, and the sounds since `bipes`.
    std::string deixadoNoFim(int bipes) {
        EXPECT_TRUE(pela_janela::emRepouso()) << "still busy";
        QStringList rotas;
        for (const modular::Route &r : nav().routes()) rotas << r.name;
        QWidget *m = QApplication::activeModalWidget();
        return (rotas.join(QStringLiteral(" > ")) + QStringLiteral(" | dialog ") + (m ? QString::fromLatin1(m->metaObject()->className()) : QStringLiteral("none")) +
                QStringLiteral(" | sounds ") + QString::number(bipes_ - bipes) + QStringLiteral(" | errors ") + fechaErros_->tomar().join(QStringLiteral(" / ")))
            .toStdString();
    }
    // The widget of that name on the page on top, once a click reaches it.
    QWidget *alcancavel(const char *nome) {
        QWidget *w = nullptr;
        (void)QTest::qWaitFor([&] {
            w = pagina() ? pagina()->findChild<QWidget *>(QLatin1String(nome)) : nullptr;
            return w && pela_janela::emRepouso(0) && pela_janela::alcancavel(w, w->rect().center());
        }, espera(20000));
        return w;
    }
};

constexpr int kIntervalos[] = {1, 80, 250};

// A free table's card opens the table on its press: the second press lands
// on the counter's product grid now under the pointer, and must add nothing.
TEST_F(CliqueNoQueEstava, ADoubleClickOnAFreeTablesCardOpensItsEmptyBill) {
    caixaAberto();
    for (const int ms : kIntervalos) {
        SCOPED_TRACE(std::to_string(ms) + " ms between the presses");
        ASSERT_TRUE(abrirMenu(QStringLiteral("/mesas_comandas/")));
        QWidget *card = alcancavel("MesaComanda1");
        ASSERT_TRUE(card && noQuadro());
        const int bipes = bipes_;
        duplo(centro(card), ms);
        EXPECT_EQ(deixadoNoFim(bipes), "/dashboard/ > /mesas_comandas/ > /pdv/ | dialog none | sounds 0 | errors ");
        PdvPage *pdv = balcao();
        ASSERT_TRUE(pdv);
        EXPECT_EQ(pdv->controller().venda.value()->itensNaoCancelados().size(), 0) << estado(pdv);
    }
}

// The dashboard's tile opens the product list, and the list's "+" the new
// product's form: the second press acts on neither the row nor the field
// that stands under the pointer once they are up.
TEST_F(CliqueNoQueEstava, ADoubleClickOnATileOrAPlusOpensOnlyItsPage) {
    const struct {
        const char *caso;
        const char *alvo;  // on the dashboard, or on the list it opens
        bool naLista;
        const char *deixado;
    } casos[] = {
        {"the Produtos tile", "BtnProdutosCard", false, "/dashboard/ > /produto/ | dialog none | sounds 0 | errors "},
        {"the list's +", "FAB", true, "/dashboard/ > /produto/ > /produto/adicionar | dialog none | sounds 0 | errors "},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        for (const int ms : kIntervalos) {
            SCOPED_TRACE(std::to_string(ms) + " ms between the presses");
            ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
            if (caso.naLista) {
                QWidget *tile = alcancavel("BtnProdutosCard");
                ASSERT_TRUE(tile);
                QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
                x11::click(centro(tile).x(), centro(tile).y());
                ASSERT_TRUE(QTest::qWaitFor([&] { return nav().routes().size() == 2; }, espera(20000)));
            }
            QWidget *alvo = alcancavel(caso.alvo);
            ASSERT_TRUE(alvo);
            const int bipes = bipes_;
            duplo(centro(alvo), ms);
            EXPECT_EQ(deixadoNoFim(bipes), caso.deixado);
        }
    }
}

// "F9 - Pagamento" double clicked where the payment page takes longer than
// the repeated-press guard's 400 ms to come up: the second press never
// reaches "Enter ou F9 - Finalizar", which then stands where F9 was. Two
// clicks past the double click's interval: the second, made before the page
// came, is refused with the sound.
TEST_F(CliqueNoQueEstava, ADoubleClickOnPaymentWhileItsPageComesSlowlyFinishesNothing) {
    const PaginaLenta<PdvPagamentoPage> lenta(700);
    // The whole window on the screen: F9 stands at the bottom of it.
    janela_->resize(1280, 720);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela()->windowHandle()->height() == 720; }, espera(5000)));
    for (const int ms : {1, 80, 250, 550}) {
        SCOPED_TRACE(std::to_string(ms) + " ms between the presses");
        const bool doisCliques = ms > QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        const Marca m = marca();
        clicarTelha(pdv, QStringLiteral("Cesta básica"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == 1; }, espera(10000)));
        QWidget *f9 = alcancavel("pdv pagamento button");
        ASSERT_TRUE(f9);
        const int bipes = bipes_;
        duplo(centro(f9), ms);
        EXPECT_EQ(deixadoNoFim(bipes), std::string("/dashboard/ > /pdv/ > /pdv/pdv_pagamento | dialog none | sounds ") + (doisCliques ? "1" : "0") + " | errors ");
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "");
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    }
}

}  // namespace
