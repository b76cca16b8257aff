// Clicks made while a key's handler still runs: on the dialog that key opens,
// before it is on screen, and on the counter behind the key that finishes the
// sale. Made in one go, each acts as made slowly.
#include "tests/navegacao/sem_repetir.h"
#include "tests/navegacao/teclado_na_janela.h"

#include <map>

namespace {

constexpr char kRefri[] = "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50";
constexpr char kRefriComDesconto[] = "kind 1 | refri x1 | discount 0.50 | 0:12.00 | total 12.00";
constexpr char kCesta[] = "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00";
constexpr char kDuasCestas[] = "kind 1 | cesta x1,cesta x1 | discount 0.00 | 0:100.00 | total 100.00";
constexpr char kEmRepouso[] = "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ";

using Pontos = std::map<QString, QPoint>;

class CliquesDuranteATecla : public TecladoNaJanela {
protected:
    // xdotool's steps ("key F6", "click 1", "mousemove NOME" for a point of
    // `pontos`), each `ms` after the one before.
    static QStringList passos(const QStringList &lista, int ms, const Pontos &pontos) {
        QStringList xdo;
        for (const QString &p : lista) {
            xdo << QStringLiteral("sleep") << QString::number(ms / 1000.0, 'f', 3);
            for (const QString &parte : p.split(u' '))
                if (const auto i = pontos.find(parte); i != pontos.end()) xdo << QString::number(i->second.x()) << QString::number(i->second.y());
                else xdo << parte;
        }
        return xdo;
    }

    // Where the discount dialog's option R, its keypad's 5 and 0 and its
    // CONFIRMAR stand, once it stays put: opened by F6 and left by Esc.
    std::optional<Pontos> pontosDoDesconto() {
        auto onde = std::make_shared<std::optional<Pontos>>();
        pela_janela::quando([] {
            QWidget *d = QApplication::activeModalWidget();
            QWidget *b = d && d->objectName() == QLatin1String("desconto dialog") && d->isActiveWindow() ? d->findChild<QWidget *>(QStringLiteral("Btn Confirmar")) : nullptr;
            return b && pela_janela::alcancavel(b, b->rect().center()) ? d : nullptr;
        }, [onde](QWidget *d) {
            QTimer::singleShot(espera(500), d, [onde, d] {
                Pontos p;
                for (const auto &[nome, filho] : {std::pair{"R", "opcao R"}, {"CINCO", "btn teclado 5"}, {"ZERO", "btn teclado 0"}, {"CONFIRMAR", "Btn Confirmar"}})
                    if (auto *w = d->findChild<QWidget *>(QString::fromLatin1(filho))) p[QString::fromLatin1(nome)] = w->mapToGlobal(w->rect().center());
                if (p.size() == 4) *onde = p;
                digitarDepois(QStringLiteral("Escape"), 0);
            });
        });
        digitar(QStringLiteral("F6"), 0);
        if (!QTest::qWaitFor([&] { return onde->has_value(); }, espera(20000))) return std::nullopt;
        if (!finalizarPronto()) return std::nullopt;
        return *onde;
    }
};

// The discount dialog F6 opens, answered by clicks alone (the option in reais,
// 5 and 0 on its keypad, CONFIRMAR) made right behind F6, before the dialog
// is on screen (the window manager held still as it comes, or not), then F9:
// the clicks are the dialog's, as made slowly.
TEST_F(CliquesDuranteATecla, ClicksOnTheDialogAKeyOpensMadeBeforeItIsOnScreenAreItsOwn) {
    const SemRepetir f6("F6"), f9("F9");
    for (const bool parado : {true, false}) {
        SCOPED_TRACE(parado ? "the window manager held still" : "the window manager at work");
        emCadaRitmo({600, 0, 5}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            digitar(QStringLiteral("r e f r Down Return F9"), 100);
            ASSERT_TRUE(finalizarPronto()) << estado(pdv);
            const auto pontos = pontosDoDesconto();
            ASSERT_TRUE(pontos) << estado(pdv);
            AoMostrar aoMostrar(QStringLiteral("desconto dialog"), [&] {
                if (parado && !pararGerenciador(300)) ADD_FAILURE() << "the window manager was not stopped";
            });
            xdotoolSemParar(passos({"key F6", "mousemove R", "click 1", "mousemove CINCO", "click 1", "mousemove ZERO", "click 1",
                                    "mousemove CONFIRMAR", "click 1", "key F9"},
                                   ms, *pontos));
            EXPECT_EQ(deixado(pdv, m, bipes), std::string(kRefriComDesconto) + kEmRepouso);
        });
    }
}

// The mouse on the counter right behind the F9 that finishes the sale, while
// its work runs (before its steps come up, or as they do), then keys: made
// slowly, once the steps have gone, the basket's tile double clicked is added
// twice; the menu button opens the side menu, which Esc closes, and the sale
// typed after is stored.
TEST_F(CliquesDuranteATecla, TheMouseOnTheCounterBehindTheFinishingKeyActsAfterTheSteps) {
    const struct {
        const char *caso;
        QStringList passos;
        const char *gravada;
    } casos[] = {
        {"a double click on the basket's tile", {"mousemove TELHA", "key F9", "click --repeat 2 --delay 60 1", "key F9", "key F9"}, kDuasCestas},
        {"the menu button, Esc, a sale typed",
         {"mousemove MENU", "key F9", "click 1", "key Escape", "key c", "key e", "key s", "key t", "key Down", "key Return", "key F9", "key F9"},
         kCesta},
    };
    const SemRepetir f9("F9");
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        emCadaRitmo({600, 0, 5, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            QRect r;
            ProdutosGridView *v = telhaDoProduto(pdv, QStringLiteral("Cesta básica"), &r);
            auto *menu = pdv->findChild<QToolButton *>(QStringLiteral("BtnMenuPdvLandScape"));
            ASSERT_TRUE(v && menu && menu->isVisible());
            const Pontos pontos{{QStringLiteral("TELHA"), v->viewport()->mapToGlobal(r.center())},
                                {QStringLiteral("MENU"), menu->mapToGlobal(menu->rect().center())}};
            digitar(QStringLiteral("r e f r Down Return F9"), 100);
            ASSERT_TRUE(finalizarPronto()) << estado(pdv);
            xdotoolSemParar(passos(caso.passos, ms, pontos));
            EXPECT_EQ(deixado(pdv, m, bipes), std::string(kRefri) + "\n" + caso.gravada + kEmRepouso);
        });
    }
}

}  // namespace
