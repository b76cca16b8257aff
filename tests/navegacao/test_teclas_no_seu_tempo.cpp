// Keys and clicks judged by when they were made, on the window system's
// clock, not by when the program reads them; and held within a bound.
#include "tests/navegacao/teclado_na_janela.h"

#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/utils/politica_entradas.h"

#include <QLabel>
#include <QLineEdit>

#include <csignal>
#include <optional>

namespace {

class TeclasNoSeuTempo : public TecladoNaJanela {
protected:
    std::string sons(int bipes) { return "sounds " + std::to_string(bipes_ - bipes); }
};

// Types `teclas` (xdotool's names) and returns once the X server has them
// all: xdotool's last request is answered before it exits.
void digitarAteOFim(const QString &teclas) {
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} +
                                                              teclas.split(u' ', Qt::SkipEmptyParts)),
              0);
}

bool continuarGerenciador() {
    const int pid = pidDoGerenciador();
    return pid > 0 && ::kill(pid, SIGCONT) == 0;
}

// The value the till's opening dialog shows.
QString valorDoDialogo(QWidget *d) {
    QStringList valores;
    if (d)
        for (auto *l : d->findChildren<QLabel *>())
            if (l->text().startsWith(QStringLiteral("R$"))) valores << l->text();
    return valores.join(u' ');
}

// The window on screen with the keyboard: what is typed now is made for it.
QWidget *naTela(const char *nome) {
    QWidget *d = pela_janela::aberta(nome);
    return d && d->windowHandle() && d->windowHandle()->isExposed() && os::inputFocus() == d->winId() ? d : nullptr;
}

// The till closed: Caixa clicked and a barcode scanned right behind it, its
// keys made before the till's opening dialog is up. Made so by construction:
// xdotool runs to its end (the X server has stamped its keys) from within
// the program, as the counter is being shown, as the dialog is being shown
// (before its map is asked for), or once its map is asked for while the
// window manager, stopped, has not mapped it. The dialog, which no key asked
// for, takes none: each is refused with the sound and its value stays at
// zero; the Enter typed once it is on screen opens the till, empty. Keys
// typed once it is on screen are its own: it takes them.
TEST_F(TeclasNoSeuTempo, TheTillsOpeningTakesNoKeyMadeBeforeItWasUp) {
    enum class Feitas { comOBalcao, comODialogo, antesDeMapear, comODialogoNaTela };
    struct Caso {
        const char *nome;
        Feitas feitas;
        const char *esperado;
    };
    static const QString leitor = QStringLiteral("7 8 9 1 2 3 4 Return");
    const Caso casos[] = {
        {"made as the counter is shown", Feitas::comOBalcao, "R$\u00a00,00 | sounds 8 | Caixa aberto sem suprimento. | open, 0 supplies | sounds 8"},
        {"made as the dialog is shown", Feitas::comODialogo, "R$\u00a00,00 | sounds 8 | Caixa aberto sem suprimento. | open, 0 supplies | sounds 8"},
        {"made before the dialog is mapped", Feitas::antesDeMapear, "R$\u00a00,00 | sounds 8 | Caixa aberto sem suprimento. | open, 0 supplies | sounds 8"},
        {"made once the dialog is on screen", Feitas::comODialogoNaTela,
         "R$\u00a078.912,34 | sounds 0 | Suprimento confirmado | open, 1 supplies 78912.34 | sounds 0"},
    };
    auto caixa = modular::Modular::get<IFechamentoCaixaService>();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caixa->temCaixaAberto(kDispositivo)) caixa->fecharCaixa(kDispositivo);
        const auto suprimentos = [&] {
            const auto r = db_->query(QStringLiteral("SELECT COUNT(*) AS n, TOTAL(valor) AS v FROM suprimento"));
            return std::pair(r.first().value(QStringLiteral("n")).toInt(), r.first().value(QStringLiteral("v")).toDouble());
        };
        const auto antes = suprimentos();
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        QWidget *tile = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            tile = pagina() ? pagina()->findChild<QWidget *>(QStringLiteral("BtnCaixaCard")) : nullptr;
            return tile && pela_janela::emRepouso(0) && pela_janela::alcancavel(tile, tile->rect().center());
        }, espera(20000)));
        const QPoint p = tile->mapToGlobal(tile->rect().center());
        const int bipes = bipes_;
        std::optional<AoMostrar> aoMostrar;
        switch (caso.feitas) {
        case Feitas::comOBalcao:
            aoMostrar.emplace(QStringLiteral("PdvPage"), [] { digitarAteOFim(leitor); });
            break;
        case Feitas::comODialogo:
            aoMostrar.emplace(QStringLiteral("abertura caixa dialog"), [] { digitarAteOFim(leitor); });
            break;
        case Feitas::antesDeMapear:
            // Stopped, the window manager holds the map it is asked for (a
            // process of its own lets it go on, should the test end first).
            aoMostrar.emplace(QStringLiteral("abertura caixa dialog"), [] {
                ASSERT_TRUE(pararGerenciador(espera(30000)));
                QTimer::singleShot(0, [] {
                    // A round trip: the map asked for as the dialog was shown has reached the server.
                    (void)os::inputFocus();
                    digitarAteOFim(leitor);
                    EXPECT_TRUE(continuarGerenciador());
                });
            });
            break;
        case Feitas::comODialogoNaTela:
            break;
        }
        // The dialog waits in a loop of its own, within the page's opening:
        // the keys after the scanned ones are typed from there, once it is on
        // screen with the keyboard and the scanned keys have come (refused,
        // or taken into its value).
        pela_janela::quando([&]() -> QWidget * {
            QWidget *d = naTela("abertura caixa dialog");
            if (!d || caso.feitas == Feitas::comODialogoNaTela) return d;
            return bipes_ - bipes >= 8 || valorDoDialogo(d) != QStringLiteral("R$\u00a00,00") ? d : nullptr;
        }, [&](QWidget *) { digitarDepois(caso.feitas == Feitas::comODialogoNaTela ? leitor : QStringLiteral("Return"), 0); }, 30000);
        std::string visto;
        pela_janela::quando([&]() -> QWidget * {
            auto *s = qobject_cast<StepperLoadingDialog *>(naTela("StepperLoadingDialog"));
            return s && s->controller()->operacaoFinalizada.value() ? s : nullptr;
        }, [&](QWidget *w) {
            auto *s = static_cast<StepperLoadingDialog *>(w);
            const auto passo = s->controller()->steps.value().value(0);
            visto = valorDoDialogo(pela_janela::aberta("abertura caixa dialog")).toStdString() + " | " + sons(bipes) + " | " +
                    (passo ? (passo->statusSuccess() ? passo->labelSuccess : passo->messageError()) : QStringLiteral("no step")).toStdString();
            pela_janela::clicar(s->closeButton());
        }, 40000);
        // Each case's click is a click of its own, not the last case's made again.
        x11::click(p.x(), p.y());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visto.empty() && !pela_janela::aberta("abertura caixa dialog"); }, espera(60000)))
            << [&] {
                   QWidget *d = pela_janela::aberta("abertura caixa dialog");
                   return "dialog " + std::string(d ? "up" : "none") + ", " + valorDoDialogo(d).toStdString() + ", " + sons(bipes) + ", exposed " +
                          std::to_string(d && d->windowHandle() && d->windowHandle()->isExposed()) + ", keyboard there " +
                          std::to_string(d && os::inputFocus() == d->winId()) + ", " + estado(balcao());
               }();
        ASSERT_TRUE(pela_janela::emRepouso());
        if (aoMostrar) aoMostrar->parar();
        const auto depois = suprimentos();
        std::string caixaAgora = caixa->temCaixaAberto(kDispositivo) ? "open, " : "closed, ";
        caixaAgora += std::to_string(depois.first - antes.first) + " supplies";
        if (depois.first > antes.first) caixaAgora += " " + QString::number(depois.second - antes.second, 'f', 2).toStdString();
        // Nothing sounded once the step was done.
        EXPECT_EQ(visto + " | " + caixaAgora + " | " + sons(bipes), caso.esperado);
    }
}

// Esc typed as the first key while the counter opens: an opening that
// clears within the short bound a back request waits for is waited for, and
// Esc then leaves the counter; one that stays opening past it has Esc
// refused with the sound (nothing waits in silence), and the counter, once
// open, stays in front.
TEST_F(TeclasNoSeuTempo, EscTypedWhileAPageOpensWaitsOnlyAShortBound) {
    using politica_entradas::Politica;
    const struct {
        const char *caso;
        bool passaDoLimite;
        const char *esperado;
    } casos[] = {
        {"opened within the bound", false, "/dashboard/ | sounds 0"},
        {"still opening past the bound", true, "/pdv/ | sounds 1"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        ASSERT_TRUE(pela_janela::emRepouso());
        const int bipes = bipes_;
        {
            const teclas_adiantadas::Obra abrindo(pdv, true);
            digitar(QStringLiteral("Escape"), 0);
            if (caso.passaDoLimite)
                EXPECT_TRUE(QTest::qWaitFor([&] { return bipes_ > bipes; }, int(Politica::kVoltarNaAbertura) + espera(10000)))
                    << "Esc still waits in silence after " << Politica::kVoltarNaAbertura << " ms";
            else
                QTest::qWait(int(Politica::kVoltarNaAbertura) / 10);
        }
        ASSERT_TRUE(pela_janela::emRepouso());
        EXPECT_EQ(nav().currentPath().toStdString() + " | " + sons(bipes), caso.esperado);
    }
}

// While the counter's opening does not clear, 300 letters come at once (256
// held, the rest refused each with the sound), then 200 clicks on a
// product's tile and 10 wheel steps over it, each refused with the sound
// past the bound. Let go before the queue's time limit, the letters held go
// to the search in order; held past it, all that waited is refused with the
// sound. No refused click adds the product once the counter clears.
TEST_F(TeclasNoSeuTempo, PressesPastTheBoundAreRefusedWhateverTheirKind) {
    using politica_entradas::Politica;
    const struct {
        const char *caso;
        bool passaDoTempo;
        int sons;
        std::string busca;
    } casos[] = {
        {"let go before the time limit", false, 300 - Politica::kLimite + 210, std::string(Politica::kLimite, 'x')},
        {"held past the time limit", true, 300 + 210, ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        QRect r;
        ProdutosGridView *v = telhaDoProduto(pdv, QStringLiteral("Cesta básica"), &r);
        ASSERT_TRUE(v);
        const QPoint telha = v->viewport()->mapToGlobal(r.center());
        ASSERT_TRUE(pela_janela::emRepouso());
        const int bipes = bipes_;
        {
            const teclas_adiantadas::Obra abrindo(pdv, true);
            digitar(QStringList(300, QStringLiteral("x")).join(u' '), 0);
            xdotoolSemParar({"mousemove", QString::number(telha.x()), QString::number(telha.y()), "click", "--repeat", "200", "--delay", "5", "1",
                             "click", "--repeat", "10", "--delay", "5", "5"});
            const int limite = caso.passaDoTempo ? caso.sons : 300 - Politica::kLimite + 210;
            EXPECT_TRUE(QTest::qWaitFor([&] { return bipes_ - bipes >= limite; }, int(Politica::kEsperaMaxima) + espera(30000))) << sons(bipes);
        }
        ASSERT_TRUE(pela_janela::emRepouso());
        EXPECT_EQ(pdv->controller().textoPesquisa.value().toStdString() + " | " + sons(bipes) + " | lines " +
                      std::to_string(pdv->controller().venda.value()->itensNaoCancelados().size()),
                  caso.busca + " | sounds " + std::to_string(caso.sons) + " | lines 0");
    }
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
