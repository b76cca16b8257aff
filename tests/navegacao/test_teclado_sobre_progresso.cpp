// Clicks, a drag and keys made while a progress is up over the counter (the
// sale's finishing steps, a supply's steps), when the save ends in an error,
// and keys typed as an error the program raises comes up.
#include "tests/navegacao/teclado_na_janela.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr char kRefri[] = "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50";
constexpr char kCesta[] = "kind 1 | cesta x1 | discount 0.00 | 0:50.00 | total 50.00";

class TecladoSobreProgresso : public TecladoNaJanela {
protected:
    // Where that tile of the counter stands on screen, at rest.
    static std::optional<QPoint> telha(const QPointer<PdvPage> &pdv, const char *descricao) {
        QRect r;
        ProdutosGridView *v = pdv ? telhaDoProduto(pdv, QString::fromUtf8(descricao), &r) : nullptr;
        if (!v) return std::nullopt;
        return v->viewport()->mapToGlobal(r.center());
    }

    // A write that takes a while on the database file itself: the statements
    // of `gatilhos` run a join of some million rows (fewer on a slowed program,
    // whose keys still come at the keyboard's pace) before they go on or fail.
    void lentoNoBanco(const QString &gatilhos) {
        const int linhas = std::max(60, int(450 / std::cbrt(espera(1000) / 1000.0)));
        db_->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS lento (x INTEGER)"));
        db_->execute(QStringLiteral("DELETE FROM lento"));
        db_->execute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) INSERT INTO lento SELECT x FROM c")
                         .arg(linhas));
        for (const QString &g : gatilhos.split(u';', Qt::SkipEmptyParts)) {
            db_->execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + g.trimmed().section(u' ', 2, 2));
            db_->execute(g.trimmed() + QStringLiteral(";END"));
        }
    }
    static QString demora() { return QStringLiteral("(SELECT count(*) FROM lento a, lento b, lento c WHERE a.x + b.x > c.x)"); }

    // The steps' dialog, its run ended and its close button enabled.
    static QWidget *passosParados(const char *botao) {
        QWidget *m = pela_janela::aberta("stepper loading dialog");
        auto *b = m ? m->findChild<QPushButton *>(QString::fromLatin1(botao)) : nullptr;
        return b && b->isVisible() && b->isEnabled() ? m : nullptr;
    }
    // Where the program stands (and the sounds since `bipes`), once every
    // script has typed its keys and the queue is idle.
    std::string assentado(const QPointer<PdvPage> &pdv, int bipes) {
        EXPECT_TRUE(QTest::qWaitFor([] { return ScriptVivo::andando() == 0; }, espera(60000))) << ScriptVivo::andando() << " scripts still typing";
        EXPECT_TRUE(pela_janela::emRepouso(60000)) << estado(pdv);
        return estado(pdv) + " | sounds " + std::to_string(bipes_ - bipes);
    }
    // Once `achar` finds the window at rest with nothing waiting (from the
    // loop of the handler that waits on it): where the program stands then,
    // into `visto`, and xdotool's `depois` run while the loop goes on. Left
    // "never" if it never stood so.
    void quandoParado(std::function<QWidget *()> achar, const QPointer<PdvPage> &pdv, int bipes, std::string *visto, QStringList depois) {
        *visto = "never";
        // Held from now until its keys are typed, or its window never came.
        const auto vivo = roteiroAndando();
        pela_janela::quando([achar, vivo] { return teclas_adiantadas::esperando() == 0 ? achar() : nullptr; },
                            [=, this](QWidget *w) {
                                // Not stretched on a slowed program: the watch over dialogs left up waits 15 s.
                                QTimer::singleShot(std::min(espera(1000), 3000), w, [=, this] {
                                    *visto = estado(pdv) + " | sounds " + std::to_string(bipes_ - bipes);
                                    auto *p = new QProcess;
                                    QObject::connect(p, &QProcess::finished, p, [p, vivo] { p->deleteLater(); });
                                    p->start(QStringLiteral("xdotool"), depois);
                                });
                            },
                            30000, &nunca_);
    }
    bool nunca_ = false;
    void salvamentoComErro(const char *antes);
    int suprimentos(double valor) {
        return db_->query(QStringLiteral("SELECT count(*) AS n FROM suprimento WHERE valor = ? AND data_hora_deletado IS NULL"), {valor})
            .first()
            .value(QStringLiteral("n"))
            .toInt();
    }
};

// A sale finished by a click on FINALIZAR whose save fails (the database
// refuses the finished sale after a while); while it is saving, a click on
// where the counter's tile stood, then the keys `antes`. Slowly the error is
// read first and the click on the window beneath does nothing. Fast, the
// click acts neither behind nor on the error, and it and the keys, made
// before the error was there, are refused with the sound. Esc typed once the
// error is up closes it; the sale waits on its payment page and F9 stores it
// once the database takes it.
void TecladoSobreProgresso::salvamentoComErro(const char *antes) {
    const int recusadas = int(QString::fromLatin1(antes).split(u' ', Qt::SkipEmptyParts).size());
    emCadaRitmo({600, 15, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        const auto cesta = telha(pdv, "Cesta básica");
        ASSERT_TRUE(cesta);
        lentoNoBanco(QStringLiteral("CREATE TRIGGER venda_recusada_i BEFORE INSERT ON venda WHEN NEW.data_hora_finalizada IS NOT NULL BEGIN "
                                    "SELECT RAISE(ABORT, 'disco cheio') WHERE %1 >= 0;"
                                    "CREATE TRIGGER venda_recusada_u BEFORE UPDATE ON venda WHEN NEW.data_hora_finalizada IS NOT NULL BEGIN "
                                    "SELECT RAISE(ABORT, 'disco cheio') WHERE %1 >= 0;")
                         .arg(demora()));
        digitar(QStringLiteral("r e f r Down Return F9"), ms);
        const auto fim = finalizarPronto();
        ASSERT_TRUE(fim) << estado(pdv);
        const std::string sons = std::to_string(ms == 600 ? 0 : 1 + recusadas);
        // Slowly the error is up before the mouse moves on, and the keys are not typed.
        QStringList depois = roteiro({*cesta}, ms);
        if (ms != 600 && recusadas) depois << roteiro({antes}, ms);
        std::string noErro;
        quandoParado([] { return passosParados("btn fechar finalizar"); }, pdv, bipes, &noErro,
                     ms == 600 ? depois + roteiro({"Escape"}, ms) : roteiro({"Escape"}, ms));
        QStringList xdo{QStringLiteral("mousemove"), QString::number(fim->x()), QString::number(fim->y()), QStringLiteral("click"), QStringLiteral("1")};
        xdotoolSemParar(ms == 600 ? xdo : xdo + depois);
        EXPECT_EQ(noErro, "/pdv/pdv_pagamento | dialog StepperFinalizarNegociacaoDialog stepper loading dialog | search \"\" | lines 1 | sounds " + sons);
        EXPECT_EQ(assentado(pdv, bipes), "/pdv/pdv_pagamento | dialog none | search \"\" | lines 1 | sounds " + sons);
        EXPECT_EQ(vendasDepois(m).join(u'\n').toStdString(), "");
        db_->execute(QStringLiteral("DROP TRIGGER venda_recusada_i"));
        db_->execute(QStringLiteral("DROP TRIGGER venda_recusada_u"));
        digitar(QStringLiteral("F9"), ms);
        EXPECT_EQ(deixado(pdv, m, bipes), std::string(kRefri) + "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds " + sons + " | errors ");
    });
}

TEST_F(TecladoSobreProgresso, AClickMadeWhileASaveThatFailsRunsActsNeitherBehindNorOnTheError) { salvamentoComErro(""); }

TEST_F(TecladoSobreProgresso, KeysTypedWhileASaveThatFailsRunsAreRefusedByTheError) { salvamentoComErro("Return"); }

// A drag over the tiles (pressed on one, moved, released on the next) made
// while the finishing steps a click on FINALIZAR set off are up, then a sale
// typed: stored and left as done slowly, once the steps had gone.
TEST_F(TecladoSobreProgresso, ADragDuringTheFinishingStepsThenASaleTypedAreAsSlowly) {
    emCadaRitmo({600, 15, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        const auto cesta = telha(pdv, "Cesta básica");
        const auto refri = telha(pdv, "Refrigerante cola 2L");
        ASSERT_TRUE(cesta && refri);
        digitar(QStringLiteral("r e f r Down Return F9"), ms);
        const auto fim = finalizarPronto();
        ASSERT_TRUE(fim) << estado(pdv);
        const QString pausa = QString::number(ms / 1000.0, 'f', 3);
        auto em = [](QPoint p) { return QStringList{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}; };
        QStringList xdo = em(*fim) << QStringLiteral("click") << QStringLiteral("1");
        // Slowly: the steps have gone before the mouse moves on.
        if (ms == 600) xdo << QStringLiteral("sleep") << QStringLiteral("2");
        xdo << QStringLiteral("sleep") << pausa << em(*cesta) << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep") << pausa
            << em((*cesta + *refri) / 2) << QStringLiteral("sleep") << pausa << em(*refri) << QStringLiteral("mouseup") << QStringLiteral("1");
        xdotoolSemParar(xdo + roteiro({"c e s t Down Return F9 F9"}, ms));
        EXPECT_EQ(deixado(pdv, m, bipes),
                  std::string(kRefri) + "\n" + kCesta + "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ");
    });
}

// A supply confirmed from the counter's side menu, its save slow on the
// database; while its steps run, a click on a tile of the counter beneath
// and Esc. Esc is refused with the sound; the click, falling under the
// steps' result once the steps stop, is refused with the sound too and does
// not act, nor once OK closed it; a sale typed after is stored alone, the
// supply once.
TEST_F(TecladoSobreProgresso, AClickAndEscMadeDuringASupplysStepsAreNotTakenByTheCounter) {
    lentoNoBanco(QStringLiteral("CREATE TRIGGER suprimento_lento BEFORE INSERT ON suprimento BEGIN SELECT %1;").arg(demora()));
    emCadaRitmo({600, 15, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        const auto cesta = telha(pdv, "Cesta básica");
        ASSERT_TRUE(cesta);
        const auto pontos = pontosDoMenu(pdv, QStringLiteral("Suprimento"));
        ASSERT_TRUE(pontos);
        ASSERT_TRUE(emRepouso(pdv)) << estado(pdv);
        const int antes = suprimentos(50);
        std::string noFim;
        quandoParado([] { return passosParados("btn fechar step"); }, pdv, bipes, &noFim, roteiro({"Return"}, ms));
        // The menu clicked at a hand's pace: it is up before its entry is clicked.
        xdotoolSemParar(roteiro({pontos->menu, pontos->entrada}, 600) + roteiro({"5 0 0 0 Return Tab Tab Return", *cesta, "Escape"}, ms));
        EXPECT_EQ(noFim, "/pdv/ | dialog StepperLoadingDialog stepper loading dialog | search \"\" | lines 0 | sounds 2");
        digitar(QStringLiteral("c e s t Down Return F9 F9"), ms);
        EXPECT_EQ(deixado(pdv, m, bipes, [&] { return QString::number(suprimentos(50) - antes); }),
                  std::string(kCesta) + "\n1\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 2 | errors ");
    });
}

// A withdrawal larger than the till holds, confirmed by Enter: the program
// raises its error (with its sound). Esc typed slowly, once the error is up,
// closes it; typed at once behind Enter, before the error was there, it is
// refused with the sound and the error waits for an Esc typed once it is up.
// Then Esc leaves the withdrawal and a sale is stored, no withdrawal.
TEST_F(TecladoSobreProgresso, KeysTypedBeforeAnErrorTheProgramRaisesAreRefused) {
    // The error is read here, not closed by the test.
    fechaErros_.reset();
    emCadaRitmo({600, 0}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        const auto pontos = pontosDoMenu(pdv, QStringLiteral("Sangria"));
        ASSERT_TRUE(pontos);
        const int sangrias = db_->query(QStringLiteral("SELECT count(*) AS n FROM sangria")).first().value(QStringLiteral("n")).toInt();
        const std::string sons = ms == 600 ? "1" : "2";
        auto erroVisto = std::make_shared<bool>(false);
        pela_janela::quando([] { return pela_janela::aberta("ErrorDialog"); }, [erroVisto](QWidget *) { *erroVisto = true; });
        std::string noErro, naSangria;
        if (ms != 600) quandoParado([] { return pela_janela::aberta("ErrorDialog"); }, pdv, bipes, &noErro, roteiro({"Escape"}, ms));
        quandoParado([erroVisto]() -> QWidget * {
            QWidget *d = QApplication::activeModalWidget();
            return *erroVisto && d && d->inherits("SangriaSuprimentoDialog") ? d : nullptr;
        }, pdv, bipes, &naSangria, roteiro({"Escape c e s t Down Return F9 F9"}, ms));
        xdotoolSemParar(roteiro({pontos->menu, pontos->entrada}, 600) + roteiro({"9 9 9 9 9 9 Return Escape"}, ms));
        if (ms != 600) {
            EXPECT_EQ(noErro, "/pdv/ | dialog ErrorDialog dialog error | search \"\" | lines 0 | sounds 2");
        }
        EXPECT_EQ(naSangria, "/pdv/ | dialog SangriaSuprimentoDialog sangria suprimento dialog | search \"\" | lines 0 | sounds " + sons);
        fechaErros_ = std::make_unique<FechaDialogosDeErro>();
        EXPECT_EQ(deixado(pdv, m, bipes), std::string(kCesta) + "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds " + sons + " | errors ");
        EXPECT_EQ(db_->query(QStringLiteral("SELECT count(*) AS n FROM sangria")).first().value(QStringLiteral("n")).toInt(), sangrias);
        fechaErros_.reset();
    });
    fechaErros_ = std::make_unique<FechaDialogosDeErro>();
}

}  // namespace
