// What opens a page or a dialog on a press opens it once, however many times
// and however fast it is pressed: a double or triple click leaves the program
// where one click leaves it, with nothing on the page that came after.
#include "tests/navegacao/cliques_na_janela.h"

#include <QListView>
#include <QStyleHints>

namespace {

class CliquesRepetidos : public CliquesNaJanela {
protected:
    // Where the widget of that name on the page on top stands once a click reaches it.
    std::optional<QPoint> ponto(const char *nome) {
        QWidget *w = nullptr;
        if (!QTest::qWaitFor([&] {
                w = pagina() ? pagina()->findChild<QWidget *>(QLatin1String(nome)) : nullptr;
                return w && pela_janela::emRepouso(0) && pela_janela::alcancavel(w, w->rect().center());
            }, espera(20000))) {
            ADD_FAILURE() << nome << (w ? (w->isVisible() ? " not reachable" : " hidden") : " not found") << " on " << nav().currentPath().toStdString();
            return std::nullopt;
        }
        return w->mapToGlobal(w->rect().center());
    }
    // Where the first row of the page's list stands once it is loaded.
    std::optional<QPoint> primeiraLinha() {
        QListView *v = nullptr;
        if (!QTest::qWaitFor([&] {
                v = pagina() ? pagina()->findChild<QListView *>(QStringLiteral("list rows")) : nullptr;
                return v && v->isVisible() && v->model()->rowCount() > 0 && pela_janela::emRepouso(0);
            }, espera(20000)))
            return std::nullopt;
        const QRect r = v->visualRect(v->model()->index(0, 0));
        return v->viewport()->mapToGlobal(r.center());
    }

    // One way of getting to a target and where it stands.
    struct Caso {
        const char *caso;
        std::function<std::optional<QPoint>()> chegar;
    };
    // Each case once clicked slowly, then double clicked at 1, 80 and 250 ms
    // and triple clicked at 80 ms: each leaves what the one click left.
    void comoUmClique(std::initializer_list<Caso> casos) {
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.caso);
            std::optional<QPoint> p = caso.chegar();
            ASSERT_TRUE(p);
            int bipes = bipes_;
            const std::string umClique = clicadoNoFim(*p, 1, 0, bipes);
            for (const Mao &m : kMaos) {
                SCOPED_TRACE(std::to_string(m.n) + " presses " + std::to_string(m.ms) + " ms apart");
                p = caso.chegar();
                ASSERT_TRUE(p);
                bipes = bipes_;
                EXPECT_EQ(clicadoNoFim(*p, m.n, m.ms, bipes), umClique);
            }
        }
    }
    std::function<std::optional<QPoint>()> noPainel(const char *alvo) {
        return [this, alvo] {
            caixaAberto();
            if (!abrirMenu(QStringLiteral("/dashboard/"))) return std::optional<QPoint>();
            return ponto(alvo);
        };
    }
    // A list reached from the dashboard's tile (and a menu's entry), its first row.
    std::function<std::optional<QPoint>()> linhaDe(const char *tile, const char *entrada = nullptr) {
        return [this, tile, entrada]() -> std::optional<QPoint> {
            if (!abrirMenu(QStringLiteral("/dashboard/"))) return std::nullopt;
            const auto t = ponto(tile);
            if (!t) return std::nullopt;
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            x11::click(t->x(), t->y());
            if (!QTest::qWaitFor([&] { return nav().routes().size() == 2 && pela_janela::emRepouso(0); }, espera(20000))) return std::nullopt;
            if (entrada) {
                QWidget *e = nullptr;
                if (!QTest::qWaitFor([&] { return (e = entradaDoMenu(pagina(), QString::fromUtf8(entrada))) != nullptr; }, espera(10000)))
                    return std::nullopt;
                pela_janela::clicar(e);
                if (!QTest::qWaitFor([&] { return nav().routes().size() == 3 && pela_janela::emRepouso(0); }, espera(20000))) return std::nullopt;
            }
            return primeiraLinha();
        };
    }
    // The payment page of a sale of one item, and where that button of it stands.
    std::function<std::optional<QPoint>()> noPagamento(const char *alvo) {
        return [this, alvo]() -> std::optional<QPoint> {
            const QPointer<PdvPage> pdv = balcaoPronto();
            if (!pdv) return std::nullopt;
            clicarTelha(pdv, QStringLiteral("Cesta básica"));
            if (!QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == 1 && pela_janela::emRepouso(0); }, espera(10000))) {
                ADD_FAILURE() << "the item was not added: " << estado(pdv);
                return std::nullopt;
            }
            const auto f9 = ponto("pdv pagamento button");
            if (!f9) return std::nullopt;
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            x11::click(f9->x(), f9->y());
            if (!finalizarPronto()) {
                ADD_FAILURE() << "no payment page: " << estado(pdv);
                return std::nullopt;
            }
            return ponto(alvo);
        };
    }
    // The counter ready, and where that button of it stands.
    std::function<std::optional<QPoint>()> noBalcao(const char *alvo) {
        return [this, alvo]() -> std::optional<QPoint> {
            if (!balcaoPronto()) return std::nullopt;
            return ponto(alvo);
        };
    }
};

TEST_F(CliquesRepetidos, EachDashboardTileOpensItsPageOnce) {
    comoUmClique({
        {"Caixa", noPainel("BtnCaixaCard")},
        {"Mesas", noPainel("BtnMesasComandasCard")},
        {"Delivery", noPainel("BtnDeliveryCard")},
        {"Estoque", noPainel("BtnEstoqueCard")},
        {"Clientes", noPainel("BtnClientesCard")},
        {"Relatórios", noPainel("BtnRelatoriosCard")},
        {"Config", noPainel("BtnConfigCard")},
    });
}

TEST_F(CliquesRepetidos, EachListRowOpensItsFormOnce) {
    comoUmClique({
        {"a product", linhaDe("BtnProdutosCard")},
        {"a customer", linhaDe("BtnClientesCard")},
        {"a supplier", linhaDe("BtnConfigCard", "Fornecedores")},
    });
}

TEST_F(CliquesRepetidos, TheCountersMenuButtonOpensItsMenuOnce) { comoUmClique({{"the counter's menu", noBalcao("BtnMenuPdvLandScape")}}); }

// "F6 - Desconto na venda": its dialog answered as soon as it is up, so that
// a later press made on the page the dialog held (or once it has gone) would
// open it again.
TEST_F(CliquesRepetidos, TheDiscountButtonOpensItsDialogOnce) {
    // The whole window on the screen: the payment page's buttons all in it.
    janela_->resize(1280, 720);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela()->windowHandle()->height() == 720; }, espera(5000)));
    comoUmClique({{"Desconto na venda", noPagamento("Btn Desconto")}});
}

// The till closed: the Caixa tile asks for its opening; the dialog is the
// page's answer to the press, and opens once.
TEST_F(CliquesRepetidos, TheCaixaTileWithTheTillClosedAsksForItsOpeningOnce) {
    comoUmClique({{"Caixa, till closed", [this]() -> std::optional<QPoint> {
                       auto caixa = modular::Modular::get<IFechamentoCaixaService>();
                       if (!abrirMenu(QStringLiteral("/dashboard/"))) return std::nullopt;
                       if (caixa->temCaixaAberto(kDispositivo)) caixa->fecharCaixa(kDispositivo);
                       return ponto("BtnCaixaCard");
                   }}});
}

// A table's card clicked and a barcode scanned at once: the counter the
// click asked for takes the code, as when scanned once it is up.
TEST_F(CliquesRepetidos, ABarcodeScannedRightAfterATablesCardGoesToItsCounter) {
    caixaAberto();
    for (const int ms : {600, 0}) {
        SCOPED_TRACE(std::to_string(ms) + " ms between the click and the code");
        ASSERT_TRUE(abrirMenu(QStringLiteral("/mesas_comandas/")));
        const auto card = ponto("MesaComanda2");
        ASSERT_TRUE(card && noQuadro());
        const int bipes = bipes_;
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        xdotoolSemParar(QStringList{QStringLiteral("mousemove"), QString::number(card->x()), QString::number(card->y()), QStringLiteral("click"), QStringLiteral("1"),
                         QStringLiteral("sleep"), QString::number(ms / 1000.0), QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} +
                        QStringLiteral("7 8 9 1 0 0 0 1 0 0 1 0 3 Return").split(u' '));
        EXPECT_EQ(deixadoNoFim(bipes), "/dashboard/ > /mesas_comandas/ > /pdv/ | opened  | dialog none | lines 1 | sounds 0 | errors ");
        if (PdvPage *pdv = balcao()) {
            EXPECT_EQ(pdv->controller().textoPesquisa.value().toStdString(), "");
        }
    }
}

// A click on where the list's "+" will stand, made 0 to 50 ms after the
// tile that opens the list: refused with the sound while the list was not
// yet on screen, acted on once it was; never lost in silence.
TEST_F(CliquesRepetidos, AClickWhileTheListComesIsRefusedOrActsNeverLost) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    const auto tile = ponto("BtnProdutosCard");
    ASSERT_TRUE(tile);
    x11::click(tile->x(), tile->y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav().routes().size() == 2; }, espera(20000)));
    const auto mais = ponto("FAB");
    ASSERT_TRUE(mais);
    for (const int ms : {0, 20, 50}) {
        SCOPED_TRACE(std::to_string(ms) + " ms after the tile");
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        ASSERT_TRUE(ponto("BtnProdutosCard"));
        const int bipes = bipes_;
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        xdotoolSemParar({QStringLiteral("mousemove"), QString::number(tile->x()), QString::number(tile->y()), QStringLiteral("click"), QStringLiteral("1"),
                         QStringLiteral("sleep"), QString::number(ms / 1000.0), QStringLiteral("mousemove"), QString::number(mais->x()),
                         QString::number(mais->y()), QStringLiteral("click"), QStringLiteral("1")});
        const std::string deixado = deixadoNoFim(bipes);
        EXPECT_TRUE(deixado == "/dashboard/ > /produto/ | opened  | dialog none | sounds 1 | errors " ||
                    deixado == "/dashboard/ > /produto/ > /produto/adicionar | opened  | dialog none | sounds 0 | errors ")
            << deixado;
    }
}

}  // namespace
