// Keys and clicks judged by when they were made, on the window system's
// clock, not by when the program reads them; and held within a bound.
#include "tests/navegacao/teclado_na_janela.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace {

class TeclasNoSeuTempo : public TecladoNaJanela {
protected:
    std::string sons(int bipes) { return "sounds " + std::to_string(bipes_ - bipes); }
    void caixaComLeitor(bool gerenciadorParado);
};

// The till closed: Caixa clicked and a barcode scanned right behind, its
// keys made before the till's opening dialog is up: the counter slow to
// come (the keys made before the dialog is shown), or the window manager
// slow to map the dialog (made once it is shown, before it is on screen).
// The dialog, which no key asked for, takes none of them: each is refused
// with the sound, and its value stays at zero.
void TeclasNoSeuTempo::caixaComLeitor(bool gerenciadorParado) {
    const char *teclas = "7 8 9 1 2 3 4 Return";
    {
        auto caixa = modular::Modular::get<IFechamentoCaixaService>();
        if (caixa->temCaixaAberto(kDispositivo)) caixa->fecharCaixa(kDispositivo);
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        QWidget *tile = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            tile = pagina() ? pagina()->findChild<QWidget *>(QStringLiteral("BtnCaixaCard")) : nullptr;
            return tile && pela_janela::emRepouso(0) && pela_janela::alcancavel(tile, tile->rect().center());
        }, espera(20000)));
        const QPoint p = tile->mapToGlobal(tile->rect().center());
        const int bipes = bipes_;
        // The dialog waits in a loop of its own, within the page's opening: it
        // is read from there, once its keys have come (refused, or taken into
        // its value).
        std::string visto;
        const auto valor = [](QWidget *d) {
            QStringList valores;
            for (auto *l : d->findChildren<QLabel *>())
                if (l->text().startsWith(QStringLiteral("R$"))) valores << l->text();
            return valores.join(u' ');
        };
        pela_janela::quando([&]() -> QWidget * {
            QWidget *d = pela_janela::aberta("abertura caixa dialog");
            return d && (bipes_ - bipes >= 8 || valor(d) != QStringLiteral("R$\u00a00,00")) ? d : nullptr;
        }, [&](QWidget *d) {
            visto = valor(d).toStdString() + " " + sons(bipes);
            static_cast<DefaultDialog *>(d)->closeWith({});
        }, 30000);
        std::optional<PaginaLenta<PdvPage>> lenta;
        std::optional<AoMostrar> aoMostrar;
        QStringList xdo{"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"};
        if (gerenciadorParado) {
            aoMostrar.emplace(QStringLiteral("abertura caixa dialog"), [teclas] {
                ASSERT_TRUE(pararGerenciador(espera(800)));
                digitarDepois(QString::fromLatin1(teclas), 0);
            });
        } else {
            lenta.emplace(300);
            xdo << "key" << "--delay" << "0" << QString::fromLatin1(teclas).split(u' ');
        }
        xdotoolSemParar(xdo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visto.empty(); }, espera(40000)));
        EXPECT_EQ(visto, "R$\u00a00,00 sounds 8");
        if (aoMostrar) aoMostrar->parar();
    }
}

TEST_F(TeclasNoSeuTempo, TheTillsOpeningTakesNoKeyMadeBeforeTheCounterCame) { caixaComLeitor(false); }
TEST_F(TeclasNoSeuTempo, TheTillsOpeningTakesNoKeyMadeBeforeItWasMapped) { caixaComLeitor(true); }

// While a page's opening does not clear, 300 letters and 20 clicks come:
// 256 presses are held, the rest refused each with the sound; once it
// clears the letters held go to the search in order, and no click acts.
TEST_F(TeclasNoSeuTempo, PressesPastTheBoundAreRefusedWhateverTheirKind) {
    const QPointer<PdvPage> pdv = balcaoPronto();
    ASSERT_TRUE(pdv);
    QRect r;
    ProdutosGridView *v = telhaDoProduto(pdv, QStringLiteral("Cesta básica"), &r);
    ASSERT_TRUE(v);
    const QPoint telha = v->viewport()->mapToGlobal(r.center());
    const int bipes = bipes_;
    {
        const teclas_adiantadas::Obra abrindo(pdv, true);
        digitar(QStringList(256, QStringLiteral("x")).join(u' '), 0);
        xdotoolSemParar({"mousemove", QString::number(telha.x()), QString::number(telha.y()), "click", "--repeat", "20", "--delay", "30", "1"});
        digitar(QStringList(44, QStringLiteral("x")).join(u' '), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bipes_ - bipes >= 64; }, espera(20000))) << sons(bipes);
    }
    ASSERT_TRUE(pela_janela::emRepouso());
    EXPECT_EQ(pdv->controller().textoPesquisa.value().toStdString() + " " + sons(bipes) + " lines " +
                  std::to_string(pdv->controller().venda.value()->itensNaoCancelados().size()),
              std::string(256, 'x') + " sounds 64 lines 0");
}

// In a manual stock entry, Enter in "Quantidade" adds the item and hands
// the search the focus a moment later: the next barcode, scanned at once,
// goes to the search, not into "Quantidade".
TEST_F(TeclasNoSeuTempo, TheBarcodeScannedRightAfterAnItemIsAddedGoesToTheSearch) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/estoque/")));
    QWidget *entrada = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (entrada = entradaDoMenu(pagina(), QStringLiteral("Entrada manual"))) != nullptr; }, espera(10000)));
    pela_janela::clicar(entrada);
    const QString lista = nav().currentPath();
    QWidget *nova = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        nova = pagina() ? pagina()->findChild<QWidget *>(QStringLiteral("btn adicionar")) : nullptr;
        return nova && nova->isVisible() && pela_janela::emRepouso(0);
    }, espera(20000)));
    pela_janela::clicar(nova);
    QWidget *painel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        painel = pagina() && nav().currentPath() != lista ? pagina()->findChild<QWidget *>(QStringLiteral("AdicionarItemEntradaManualWidget")) : nullptr;
        return painel && painel->isVisible() && pela_janela::emRepouso(0);
    }, espera(20000)));
    janela_->activateWindow();
    ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
    const int bipes = bipes_;
    digitar(QStringLiteral("7 8 9 1 0 0 0 1 0 0 1 0 3 Return 5 Return 2 Return 7 8 9 1 0 0 0 2 0 0 2 0 9 Return"), 0);
    ASSERT_TRUE(pela_janela::emRepouso());
    auto *quantidade = painel->findChild<QWidget *>(QStringLiteral("campo quantidade"));
    ASSERT_TRUE(quantidade);
    QStringList campos;
    for (auto *e : painel->findChildren<QLineEdit *>())
        if (e->isVisible()) campos << e->text();
    EXPECT_EQ(campos.join(QStringLiteral(" | ")).toStdString() + " " + sons(bipes), "Cesta básica | 0,00 | 0 sounds 0");
}

}  // namespace
