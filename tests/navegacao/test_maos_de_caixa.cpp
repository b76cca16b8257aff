// Hands at the counter that no other case makes: a press held on a tile
// while the scanner reads, and two quick presses on the payment page's
// buttons against the same two presses made slowly.
#include "tests/navegacao/teclado_na_janela.h"

#include <QStyleHints>

namespace {

class MaosDeCaixa : public TecladoNaJanela {
protected:
    // Where the tile of that product stands on screen.
    std::optional<QPoint> telha(const QPointer<PdvPage> &pdv, const QString &descricao) {
        QRect r;
        ProdutosGridView *v = nullptr;
        if (!QTest::qWaitFor([&] { return pdv && (v = telhaDoProduto(pdv, descricao, &r)) && pela_janela::emRepouso(0); }, espera(20000)))
            return std::nullopt;
        return v->viewport()->mapToGlobal(r.center());
    }
    // The lines of the sale in progress, by product, in the order added.
    static QString linhas(const QPointer<PdvPage> &pdv) {
        QStringList l;
        if (pdv)
            for (const auto &i : pdv->controller().venda.value()->itensNaoCancelados()) l << i->idProduto;
        return l.join(u',');
    }
    QStringList abertos_;
    void vigiarDialogos(QTimer &t) { fecharAoSubir(t, abertos_); }
    // The payment page of a sale of one "Cesta básica", ready, and where its button of that name stands.
    std::optional<QPoint> noPagamento(const char *botao) {
        const QPointer<PdvPage> pdv = balcaoPronto();
        if (!pdv) return std::nullopt;
        clicarTelha(pdv, QStringLiteral("Cesta básica"));
        if (!QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == 1 && pela_janela::emRepouso(0); }, espera(10000)))
            return std::nullopt;
        pela_janela::tecla(janela(), Qt::Key_F9);
        if (!finalizarPronto()) return std::nullopt;
        QWidget *w = nullptr;
        if (!QTest::qWaitFor([&] {
                w = pagina() ? pagina()->findChild<QWidget *>(QLatin1String(botao)) : nullptr;
                return w && pela_janela::emRepouso(0) && pela_janela::alcancavel(w, w->rect().center());
            }, espera(20000)))
            return std::nullopt;
        return w->mapToGlobal(w->rect().center());
    }
    void comoDoisLentos(std::initializer_list<const char *> botoes);
    // The payment page's forms shown.
    int formas() {
        int n = 0;
        if (QWidget *pg = pagina(); pg && pg->objectName() == QLatin1String("pdv pagamento page"))
            for (QWidget *w : pg->findChildren<QWidget *>())
                if (w->objectName().startsWith(QLatin1String("forma ")) && w->isVisible()) ++n;
        return n;
    }
};

// The pointer's button held down on the "Cesta básica" tile while a barcode
// is scanned, then let go: the scanned product and the tile's are both on
// the sale, as when the tile is clicked before the scan.
TEST_F(MaosDeCaixa, APressHeldOnATileWhileABarcodeIsScannedAddsTheTile) {
    const QStringList codigo = QStringLiteral("7 8 9 1 0 0 0 1 0 0 1 0 3 Return").split(u' ');
    const struct {
        const char *caso;
        bool segurando;
    } casos[] = {{"clicked, then scanned", false}, {"held while scanned", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        const auto p = telha(pdv, QStringLiteral("Cesta básica"));
        ASSERT_TRUE(p);
        const Marca m = marca();
        const int bipes = bipes_;
        const QStringList ir{QStringLiteral("mousemove"), QString::number(p->x()), QString::number(p->y())};
        const QStringList teclas = QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} + codigo;
        if (c.segurando)
            xdotoolSemParar(ir + QStringList{QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.2")} + teclas +
                            QStringList{QStringLiteral("sleep"), QStringLiteral("0.8"), QStringLiteral("mouseup"), QStringLiteral("1")});
        else
            xdotoolSemParar(ir + QStringList{QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.8")} + teclas);
        const std::string visto = deixado(pdv, m, bipes, [&] { return QStringLiteral("lines ") + linhas(pdv); });
        // Either order: the scan may be read before the press is let go.
        EXPECT_TRUE(visto.rfind("\nlines cesta,refri\n", 0) == 0 || visto.rfind("\nlines refri,cesta\n", 0) == 0) << visto;
        EXPECT_NE(visto.find(" | sounds 0 | errors "), std::string::npos) << visto;
    }
}

// Two presses on each of those payment page's buttons leave what the same
// two presses made slowly (each past the double click's interval, on what
// is then on screen) leave: the sale stored or not, the forms and the
// dialogs opened.
void MaosDeCaixa::comoDoisLentos(std::initializer_list<const char *> botoes) {
    const int lento = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 250;
    for (const char *botao : botoes) {
        SCOPED_TRACE(botao);
        std::string referencia;
        for (const int ms : {lento, 1, 80, 250}) {
            SCOPED_TRACE(std::to_string(ms) + " ms apart");
            const auto p = noPagamento(botao);
            ASSERT_TRUE(p);
            const QPointer<PdvPage> pdv = balcao() ? balcao() : nullptr;
            const Marca m = marca();
            const int bipes = bipes_;
            abertos_.clear();
            QTimer vigia;
            vigiarDialogos(vigia);
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            xdotoolSemParar({QStringLiteral("mousemove"), QString::number(p->x()), QString::number(p->y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                             QStringLiteral("2"), QStringLiteral("--delay"), QString::number(ms), QStringLiteral("1")});
            EXPECT_TRUE(pela_janela::emRepouso());
            (void)pela_janela::emRepouso();
            QStringList rotas;
            for (const modular::Route &r : nav().routes()) rotas << r.name;
            const std::string visto = (vendasDepois(m).join(u'\n') + QStringLiteral("\n") + rotas.join(QStringLiteral(" > ")) + QStringLiteral(" | forms ") +
                                       QString::number(formas()) + QStringLiteral(" | opened ") + abertos_.join(u',') + QStringLiteral(" | sounds ") +
                                       QString::number(bipes_ - bipes) + QStringLiteral(" | errors ") + fechaErros_->tomar().join(QStringLiteral(" / ")))
                                          .toStdString();
            if (ms == lento) referencia = visto;
            else EXPECT_EQ(visto, referencia);
        }
    }
}

TEST_F(MaosDeCaixa, TwoQuickPressesOnFinalizarActAsTwoSlowOnes) { comoDoisLentos({"btnFinalizarVenda"}); }

// Dinheiro and Cartão pressed twice slowly open their dialog (the cash
// value, the card's kind) twice; pressed twice quickly, once or not at all,
// in silence (Dinheiro quiet; Cartão loaded). Off until the two agree.
TEST_F(MaosDeCaixa, DISABLED_TwoQuickPressesOnDinheiroOrCartaoActAsTwoSlowOnes) {
    comoDoisLentos({"Btn Dinheiro Pagamento", "Btn Cartao Pagamento"});
}

}  // namespace
