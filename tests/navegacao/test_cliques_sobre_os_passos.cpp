// Clicks of the mouse made at the counter while the sale's finishing steps,
// set off by a click on FINALIZAR, are still up over it, and while a question
// is up: typed and clicked fast, the same is stored and left as slowly.
#include "app/shared/utils/shared_utils.h"
#include "tests/navegacao/teclado_na_janela.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kEmRepouso[] = "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ";

class CliquesSobreOsPassos : public TecladoNaJanela {
protected:
    // Where the counter's parts stand on screen, at rest.
    struct Pontos {
        QPoint cesta, refri, menu, busca;  // two tiles, the menu button, the search button
    };
    std::optional<Pontos> pontos(const QPointer<PdvPage> &pdv) {
        QRect c, r;
        ProdutosGridView *vc = pdv ? telhaDoProduto(pdv, QStringLiteral("Cesta básica"), &c) : nullptr;
        ProdutosGridView *vr = pdv ? telhaDoProduto(pdv, QStringLiteral("Refrigerante cola 2L"), &r) : nullptr;
        auto *menu = pdv ? pdv->findChild<QToolButton *>(QStringLiteral("BtnMenuPdvLandScape")) : nullptr;
        auto *busca = pdv ? pdv->findChild<QToolButton *>(QStringLiteral("Btn Buscar Produto")) : nullptr;
        if (!vc || !vr || !menu || !menu->isVisible() || !busca || !busca->isVisible()) return std::nullopt;
        return Pontos{vc->viewport()->mapToGlobal(c.center()), vr->viewport()->mapToGlobal(r.center()), menu->mapToGlobal(menu->rect().center()),
                      busca->mapToGlobal(busca->rect().center())};
    }

    // A gesture of the mouse as xdotool makes it, `ms` after what came
    // before and before what follows.
    enum class Gesto { clique, duplo, direito, comShift };
    static QStringList gesto(Gesto g, QPoint a, int ms) {
        const QString pausa = QString::number(ms / 1000.0, 'f', 3);
        auto em = [](QPoint p) { return QStringList{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}; };
        QStringList xdo{QStringLiteral("sleep"), pausa};
        xdo << em(a);
        switch (g) {
        case Gesto::clique: xdo << QStringLiteral("click") << QStringLiteral("1"); break;
        case Gesto::duplo:
            xdo << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay") << QStringLiteral("60")
                << QStringLiteral("1");
            break;
        case Gesto::direito: xdo << QStringLiteral("click") << QStringLiteral("3"); break;
        case Gesto::comShift:
            xdo << QStringLiteral("keydown") << QStringLiteral("shift") << QStringLiteral("click") << QStringLiteral("1") << QStringLiteral("keyup")
                << QStringLiteral("shift");
            break;
        }
        return xdo << QStringLiteral("sleep") << pausa;
    }

    // What the run left once it settled: the sales stored and where the counter stands.
    std::string deixadoComVendas(const QPointer<PdvPage> &pdv, const Marca &m, int vendas, int bipes) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return vendasDepois(m).size() >= vendas && emRepouso(pdv) && teclas_adiantadas::esperando() == 0; },
                                    espera(60000)))
            << estado(pdv);
        EXPECT_TRUE(pela_janela::emRepouso()) << estado(pdv);
        return vendasDepois(m).join(u'\n').toStdString() + "\n" + estado(pdv) + " | sounds " + std::to_string(bipes_ - bipes) + " | errors " +
               fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString();
    }

    // A sale finished by a click on FINALIZAR, then, while its steps are up, the
    // mouse on the counter beneath, then the keys of what follows: at each speed
    // the same sales are stored and the counter is left as done slowly, once the
    // steps had gone.
    struct RatoNosPassos {
        const char *caso;
        std::vector<std::pair<Gesto, const char *>> gestos;  // on "cesta", "refri", "menu" or "busca"
        const char *depois;
        int vendas;
        const char *gravado;
    };
    void ratoNosPassos(std::initializer_list<RatoNosPassos> casos) {
        for (const RatoNosPassos &caso : casos) {
            SCOPED_TRACE(caso.caso);
            emCadaRitmo({600, 15, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
                const auto p = pontos(pdv);
                ASSERT_TRUE(p);
                auto onde = [&](const char *nome) {
                    const std::string n = nome;
                    return n == "cesta" ? p->cesta : n == "refri" ? p->refri : n == "menu" ? p->menu : p->busca;
                };
                digitar(QStringLiteral("r e f r Down Return F9"), ms);
                const auto fim = finalizarPronto();
                ASSERT_TRUE(fim) << estado(pdv);
                QStringList xdo{QStringLiteral("mousemove"), QString::number(fim->x()), QString::number(fim->y()), QStringLiteral("click"), QStringLiteral("1")};
                // Slowly: the steps have gone before the mouse moves on.
                if (ms == 600) xdo << QStringLiteral("sleep") << QStringLiteral("2");
                for (const auto &[g, nome] : caso.gestos) xdo << gesto(g, onde(nome), ms);
                xdo << QStringLiteral("key") << QStringLiteral("--delay") << QString::number(ms) << QString::fromLatin1(caso.depois).split(u' ');
                xdotoolSemParar(xdo);
                EXPECT_EQ(deixadoComVendas(pdv, m, caso.vendas, bipes), std::string(caso.gravado) + kEmRepouso);
            });
        }
    }
    // Where FINALIZAR stands once the payment page is up: a sale typed and
    // finished by it, slowly, to find out.
    std::optional<QPoint> ondeFicaFinalizar() {
        const QPointer<PdvPage> pdv = balcaoPronto();
        if (!pdv) return std::nullopt;
        const Marca m = marca();
        digitar(QStringLiteral("r e f r Down Return F9"), 100);
        const auto fim = finalizarPronto();
        if (!fim) return std::nullopt;
        QTest::qWait(600);
        x11::click(fim->x(), fim->y());
        if (!QTest::qWaitFor([&] { return vendasDepois(m).size() == 1 && emRepouso(pdv); }, espera(30000))) return std::nullopt;
        return fim;
    }
};

constexpr char kRefri[] = "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50";
constexpr char kRefriECesta[] = "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00";

// A tile clicked, two tiles in turn, the menu button, the search button, a
// tile by the right button.
TEST_F(CliquesSobreOsPassos, TheMouseOnTheCounterDuringTheStepsFinalizarSetOffActsAfterThem) {
    ratoNosPassos({
        {"a tile", {{Gesto::clique, "cesta"}}, "F9 F9", 2, kRefriECesta},
        {"two tiles, in order", {{Gesto::clique, "cesta"}, {Gesto::clique, "refri"}}, "F9 F9", 2,
         "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | cesta x1,refri x1 | discount 0.00 | 0:62.50 | total 62.50"},
        {"the menu button", {{Gesto::clique, "menu"}}, "Escape c e s t Down Return F9 F9", 2, kRefriECesta},
        {"the search button", {{Gesto::clique, "busca"}}, "c e s t Down Return F9 F9", 2, kRefriECesta},
        // Slowly it adds nothing.
        {"a right click on a tile", {{Gesto::direito, "cesta"}}, "F9 F9", 1, kRefri},
    });
}

// A double click on a tile during the steps adds it twice, as two clicks made slowly.
TEST_F(CliquesSobreOsPassos, ADoubleClickOnATileDuringTheStepsAddsItTwiceAsSlowly) {
    ratoNosPassos({{"a double click on a tile", {{Gesto::duplo, "cesta"}}, "F9 F9", 2,
                    "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\nkind 1 | cesta x1,cesta x1 | discount 0.00 | 0:100.00 | total 100.00"}});
}

// A click with Shift held on a tile during the steps adds it, as a plain click does.
TEST_F(CliquesSobreOsPassos, AClickWithShiftOnATileDuringTheStepsAddsIt) {
    ratoNosPassos({{"a click with Shift on a tile", {{Gesto::comShift, "cesta"}}, "F9 F9", 2, kRefriECesta}});
}

// Clicks made while the repeated-press guard of an action just taken is
// closed (F9 opening the payment page, F9 finishing the sale): FINALIZAR
// clicked right after F9, or as soon as its page is ready, finishes the sale
// once; double clicked, it finishes once; a tile clicked right after the
// keys finished a sale is added. Each as slowly, the sale typed after it
// behind it.
TEST_F(CliquesSobreOsPassos, AClickWithinTheGuardOfAnActionJustTakenActsAsMadeSlowly) {
    const auto finalizar = ondeFicaFinalizar();
    ASSERT_TRUE(finalizar);
    const struct {
        const char *caso;
        const char *antes;
        bool naPaginaPronta;  // clicked as soon as the payment page is ready, not `ms` after the keys
        Gesto gesto;
        const char *onde;  // "fim" or a tile
        const char *depois;
        int vendas;
        const char *gravado;
    } casos[] = {
        {"FINALIZAR right after F9", "r e f r Down Return F9", false, Gesto::clique, "fim", "c e s t Down Return F9 F9", 2, kRefriECesta},
        {"FINALIZAR as its page is ready", "r e f r Down Return F9", true, Gesto::clique, "fim", "c e s t Down Return F9 F9", 2, kRefriECesta},
        {"FINALIZAR double clicked as its page is ready", "r e f r Down Return F9", true, Gesto::duplo, "fim", "c e s t Down Return F9 F9", 2,
         kRefriECesta},
        {"FINALIZAR double clicked right after F9", "r e f r Down Return F9", false, Gesto::duplo, "fim", "c e s t Down Return F9 F9", 2,
         kRefriECesta},
        {"a tile right after F9 F9 finished a sale", "r e f r Down Return F9 F9", false, Gesto::clique, "cesta", "F9 F9", 2, kRefriECesta},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        emCadaRitmo({600, 15, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            const auto p = pontos(pdv);
            ASSERT_TRUE(p);
            const QPoint onde = std::string(caso.onde) == "fim" ? *finalizar : p->cesta;
            QStringList xdo;
            if (caso.naPaginaPronta) {
                digitar(QString::fromLatin1(caso.antes), ms);
                ASSERT_TRUE(finalizarPronto()) << estado(pdv);
                // Slowly: the guard has long opened.
                xdo << gesto(caso.gesto, onde, ms == 600 ? ms : 0);
            } else {
                xdo << roteiro({caso.antes}, ms) << gesto(caso.gesto, onde, ms);
            }
            xdo << roteiro({caso.depois}, ms);
            xdotoolSemParar(xdo);
            EXPECT_EQ(deixadoComVendas(pdv, m, caso.vendas, bipes), std::string(caso.gravado) + kEmRepouso);
        });
    }
}

// Two buttons that act through the repeated-press guard and one that acts
// on its own, in a window of their own, clicked through the window manager;
// what each click did, in order.
class CliquesNaGuarda : public ::testing::Test {
protected:
    void SetUp() override {
        teclas_adiantadas::rever();
        janela_ = std::make_unique<QWidget>();
        janela_->setWindowTitle(QStringLiteral("Guarda"));
        auto *l = new QHBoxLayout(janela_.get());
        for (const char *nome : {"a", "b", "livre", "abre"}) {
            auto *b = new QPushButton(QString::fromLatin1(nome), janela_.get());
            b->setMinimumSize(160, 120);
            l->addWidget(b);
            botoes_[nome] = b;
            const QString feita = QString::fromLatin1(nome);
            if (feita == QLatin1String("abre"))
                // Sets off work elsewhere (a page opening in another window)
                // that outlasts the guard's 400 ms.
                QObject::connect(b, &QPushButton::clicked, [this, feita] {
                    performAction([this, feita] {
                        feitas_ << feita;
                        teclas_adiantadas::depois(espera(900), &fora_, [] {});
                    });
                });
            else if (feita == QLatin1String("livre"))
                QObject::connect(b, &QPushButton::clicked, [this, feita] {
                    feitas_ << feita;
                    livreNaGuarda_ = performActionPending();
                });
            else
                QObject::connect(b, &QPushButton::clicked, [this, feita] {
                    performAction([this, feita] {
                        feitas_ << feita;
                        comObra_ = comObra_ || teclas_adiantadas::emObra();
                    });
                });
        }
        janela_->show();
        janela_->activateWindow();
        ASSERT_EQ(x11::focusedWindowOnceItIs(janela_->winId()), janela_->winId());
        // Clicked where the window manager has put it, once it stays there.
        QPoint onde(-1, -1);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QPoint antes = onde;
            onde = janela_->mapToGlobal(QPoint(0, 0));
            if (onde != antes || onde != x11::geometry(janela_->winId()).topLeft() ||
                !pela_janela::alcancavel(botoes_["livre"], botoes_["livre"]->rect().center())) {
                QTest::qWait(200);
                return false;
            }
            return true;
        }, espera(5000)));
    }
    // Where a button stands on screen, `dx` from its centre.
    QPoint em(const char *nome, int dx = 0) const {
        QPushButton *b = botoes_.at(nome);
        return b->mapToGlobal(b->rect().center() + QPoint(dx, 0));
    }
    // What the clicks did once they settled: the guard open and the queue at
    // rest (a click the guard ignored waits in it until it is made again).
    QString feitas() {
        EXPECT_TRUE(QTest::qWaitFor([] { return !performActionPending() && pela_janela::emRepouso(0); }, espera(10000)));
        return feitas_.join(u' ');
    }
    std::unique_ptr<QWidget> janela_;
    std::map<std::string, QPushButton *> botoes_;
    QStringList feitas_;
    bool livreNaGuarda_ = false;  // whether the button that acts on its own acted while the guard was closed
    bool comObra_ = false;        // whether a guarded button acted while work was counted
    QWidget fora_;                // a window of its own, never shown, that work is counted on
};

// Clicked `ms` apart: another button clicked within the guard acts once it
// opens, as clicked slowly, and one that acts on its own acts at once (the
// guard still closed), in the order made; the same button clicked twice within the guard (double
// clicked, or pressed again a little aside) acts once, as the guard takes it.
TEST_F(CliquesNaGuarda, AClickWithinTheGuardActsOnceItOpensUnlessItIsTheSamePressAgain) {
    const struct {
        const char *caso;
        std::vector<std::pair<const char *, int>> cliques;  // a button and how far aside of its centre
        bool duplo;                                          // the first as a double click
        const char *rapido, *devagar;                        // done at 15 and 60 ms apart, and at 600
    } casos[] = {
        {"another guarded button", {{"a", 0}, {"b", 0}}, false, "a b", "a b"},
        {"a button that acts on its own, then another guarded one", {{"a", 0}, {"livre", 0}, {"b", 0}}, false, "a livre b", "a livre b"},
        {"the same button pressed again aside", {{"a", 0}, {"a", 40}}, false, "a", "a a"},
        {"a double click, then another guarded button", {{"a", 0}, {"b", 0}}, true, "a b", "a b"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        for (const int ms : {15, 60, 600}) {
            SCOPED_TRACE(std::to_string(ms) + " ms apart");
            ASSERT_TRUE(QTest::qWaitFor([] { return !performActionPending(); }, espera(5000)));
            feitas_.clear();
            livreNaGuarda_ = false;
            QStringList xdo;
            bool primeiro = true;
            for (const auto &[nome, dx] : caso.cliques) {
                const QPoint p = em(nome, dx);
                if (!primeiro) xdo << QStringLiteral("sleep") << QString::number(ms / 1000.0, 'f', 3);
                xdo << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y()) << QStringLiteral("click");
                if (primeiro && caso.duplo) xdo << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay") << QStringLiteral("60");
                xdo << QStringLiteral("1");
                primeiro = false;
            }
            QProcess x;
            x.start(QStringLiteral("xdotool"), xdo);
            ASSERT_TRUE(QTest::qWaitFor([&] { return x.state() == QProcess::NotRunning; }, espera(30000)));
            EXPECT_EQ(feitas().toStdString(), ms == 600 ? caso.devagar : caso.rapido);
            // It waited for no guard: it acted while the guard was still closed.
            if (ms != 600 && feitas_.contains(QStringLiteral("livre"))) {
                EXPECT_TRUE(livreNaGuarda_);
            }
        }
    }
}

// The guard stays closed while what its action set off is counted, though
// that outlasts its 400 ms: a guarded button clicked meanwhile acts once the
// work is done, never while it is counted.
TEST_F(CliquesNaGuarda, TheGuardOpensOnlyOnceTheWorkItsActionSetOffIsDone) {
    ASSERT_TRUE(QTest::qWaitFor([] { return !performActionPending(); }, espera(5000)));
    const QPoint abre = em("abre"), b = em("b");
    QProcess x;
    x.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(abre.x()), QString::number(abre.y()), QStringLiteral("click"),
                                        QStringLiteral("1"), QStringLiteral("sleep"), QString::number(espera(500) / 1000.0, 'f', 3),
                                        QStringLiteral("mousemove"), QString::number(b.x()), QString::number(b.y()), QStringLiteral("click"),
                                        QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.state() == QProcess::NotRunning; }, espera(30000)));
    EXPECT_TRUE(pela_janela::emRepouso());
    EXPECT_EQ(feitas().toStdString(), "abre b");
    EXPECT_FALSE(comObra_) << "b acted while the work abre set off was counted";
}

// A click on a tile made while the counter's question whether to drop the
// sale is up does nothing, as the platform leaves it there: Esc refuses the
// question and F9 twice stores the sale as it was. Fast, the click is made
// while the keys before it wait for the search's list, and waits behind them:
// it then falls on the counter the question blocks, and is refused with the
// sound.
TEST_F(CliquesSobreOsPassos, AClickUnderTheDiscardQuestionDoesNothing) {
    emCadaRitmo({600, 15, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        const auto p = pontos(pdv);
        ASSERT_TRUE(p);
        QStringList xdo = roteiro({"r e f r Down Return Escape"}, ms);
        xdo << gesto(Gesto::clique, p->cesta, ms) << roteiro({"Escape F9 F9"}, ms);
        xdotoolSemParar(xdo);
        const std::string sons = ms == 600 ? "0" : "1";
        EXPECT_EQ(deixadoComVendas(pdv, m, 1, bipes),
                  "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\n/pdv/ | dialog none | search \"\" | lines 0 | sounds " + sons + " | errors ");
    });
}

}  // namespace
