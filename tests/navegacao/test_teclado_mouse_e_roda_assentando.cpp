// Keys, clicks and the wheel typed ahead where what the key before set off
// is still settling: the mouse right behind the search's letters, the
// tables' board typed at as one stream and corrected, a key held down over a
// busy window.
#include "tests/navegacao/impressora_sem_resposta.h"
#include "tests/navegacao/sem_repetir.h"
#include "tests/navegacao/teclado_com_comandas.h"

#include <QLineEdit>
#include <QScrollBar>

#include <regex>

namespace {

constexpr char kEmRepouso[] = "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ";

// The shop with a shelf of thirty items more, "Item 01" to "Item 30" at 1
// to 30 reais: more tiles than the catalogue's view shows at once.
class TecladoComPrateleira : public TecladoNaJanela {
protected:
    void semearMais() override { inserirPrateleira(*db_); }
};

// The letters of a search typed, then the mouse where the catalogue's first
// tile stands (the basket's, before the letters are read): a click, or the
// wheel turned down and a click; then F9 F9. Made slowly the list of those
// letters is up by then: the click adds its first tile, or the one the wheel
// brought there. Behind, the search erased and the wheel turned up bring
// the catalogue back to its top.
TEST_F(TecladoComPrateleira, TheMouseRightBehindTheSearchsLettersActsOnTheListOfThoseLetters) {
    const struct {
        const char *caso, *letras;
        int giros;  // the wheel's steps down before the click
        const char *gravada;
    } casos[] = {
        {"a click", "r e f", 0, "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50"},
        {"the wheel, then a click", "i t e m", 3, "kind 1 | item17 x1 | discount 0.00 | 0:17.00 | total 17.00"},
    };
    const SemRepetir f9("F9");
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        emCadaRitmo({600, 0, 60}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            ProdutosGridView *v = telhaDoProduto(pdv, QStringLiteral("Cesta básica"));
            ASSERT_TRUE(v && v->modelo()->produto(0) && v->modelo()->produto(0)->descricao == QStringLiteral("Cesta básica"));
            const QPoint telha = v->viewport()->mapToGlobal(v->visualRect(v->model()->index(0, 0)).center());
            const QString pausa = QString::number(ms / 1000.0, 'f', 3), x = QString::number(telha.x()), y = QString::number(telha.y());
            const auto roda = [&](int giros, const char *botao, int intervalo) {
                return giros == 0 ? QStringList{}
                                  : QStringList{"sleep", pausa, "mousemove", x, y, "click", "--repeat", QString::number(giros), "--delay", QString::number(intervalo), botao};
            };
            xdotoolSemParar(roteiro({caso.letras}, ms) + roda(caso.giros, "5", ms) + QStringList{"sleep", pausa, "mousemove", x, y, "click", "1"} +
                            roteiro({"F9 F9 BackSpace BackSpace BackSpace BackSpace"}, ms) + roda(10, "4", 20));
            EXPECT_EQ(deixado(pdv, m, bipes, [&] { return QStringLiteral("scrolled %1").arg(v->verticalScrollBar()->value()); }),
                      std::string(caso.gravada) + "\nscrolled 0" + kEmRepouso);
        });
    }
}

// The sale finished by F9 F9 while the receipt's printer never answers: its
// steps stay busy until the connection times out. Down held over them, let
// go and held again: each run's first press waits and its repeats are
// refused; the failure, which no key asked for, refuses the two presses
// that waited, and Esc typed once it is up closes it. Nothing acts, and no
// run goes unheard: quiet, one sound a run; loaded, the platform may read
// each repeat as a press of its own, and each is refused with its sound.
TEST_F(TecladoNaJanela, EachRunOfAKeyHeldOverABusyProgressIsRefusedWithItsSound) {
    const ImpressoraSemResposta impressora;
    const SemRepetir f9("F9");
    emCadaRitmo({0}, [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        const auto botao = [] {
            QWidget *d = pela_janela::aberta("stepper loading dialog");
            return d && d->isActiveWindow() ? d->findChild<QPushButton *>(QStringLiteral("btn fechar finalizar")) : nullptr;
        };
        {
            // Both scripts held until their keys are typed, or their window never came.
            const auto vivo = roteiroAndando();
            pela_janela::quando([botao, vivo] {
                QPushButton *ok = botao();
                return ok && !(ok->isVisible() && ok->isEnabled()) && teclas_adiantadas::esperando() == 0 ? ok->window() : nullptr;
            }, [vivo](QWidget *) {
                auto *p = new QProcess;
                QObject::connect(p, &QProcess::finished, p, [p, vivo] { p->deleteLater(); });
                p->start(QStringLiteral("xdotool"),
                         QStringLiteral("keydown Down sleep 1.5 keyup Down sleep 0.3 keydown Down sleep 1.5 keyup Down").split(u' '));
            }, 40000);
            pela_janela::quando([botao, vivo] {
                QPushButton *ok = botao();
                return ok && ok->isVisible() && ok->isEnabled() && teclas_adiantadas::esperando() == 0 ? ok->window() : nullptr;
            }, [ms, vivo](QWidget *d) { QTimer::singleShot(espera(500), d, [ms, vivo] { digitarDepois(QStringLiteral("Escape"), ms); }); }, 40000);
        }
        digitar(QStringLiteral("r e f r Down Return F9 F9"), ms);
        const std::string visto = deixado(pdv, m, bipes);
        const std::smatch sons = [&] {
            std::smatch s;
            std::regex_search(visto, s, std::regex(" sounds (\\d+) "));
            return s;
        }();
        ASSERT_FALSE(sons.empty()) << visto;
        EXPECT_GE(std::stoi(sons[1]), 4) << visto;
        EXPECT_EQ(std::regex_replace(visto, std::regex(" sounds \\d+ "), " sounds "),
                  "kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50\n/pdv/ | dialog none | search \"\" | lines 0 | sounds | errors ");
    });
}

// The board's keys as one stream: a table opened by its number, an item
// added and the board back (Ctrl+S), the other table opened, again, then
// each paid from the board: both tables stored as typed slowly, with their
// 10 % fee.
TEST_F(TecladoComMesas, TablesOpenedInTurnFromTheBoardAsOneStreamAreStoredAsTyped) {
    caixaAberto();
    const SemRepetir f9("F9");
    comandasEmCadaRitmo(QStringLiteral("1 Return r e f r Down Return ctrl+s 2 Return c e s t Down Return ctrl+s "
                                       "1 Return c e s t Down Return ctrl+s 1 Return F9 d Return F9 2 Return F9 d Return F9"),
                        {QStringLiteral("kind 3 | refri x1,cesta x1 | discount 0.00 | 0:68.75 | total 68.75"),
                         QStringLiteral("kind 3 | cesta x1 | discount 0.00 | 0:55.00 | total 55.00")},
                        {600, 0});
}

// A number typed on the board and corrected, once the board is back from a
// table (Ctrl+S): "2 BackSpace 1" leaves "1" in the board's field, slowly or
// at once, and Enter opens table 1, not a loose service "21".
TEST_F(TecladoComMesas, ACorrectionTypedOnTheBoardErasesTheDigitBeforeIt) {
    caixaAberto();
    for (const int ms : {600, 0}) {
        SCOPED_TRACE(std::to_string(ms) + " ms a key");
        ASSERT_TRUE(abrirMenu(QStringLiteral("/mesas_comandas/")));
        MesasComandasPage *quadro = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (quadro = noQuadro()) != nullptr; }, espera(20000)));
        janela_->activateWindow();
        ASSERT_EQ(x11::focusedWindowOnceItIs(janela()->winId()), janela()->winId());
        auto *campo = quadro->findChild<QLineEdit *>(QStringLiteral("Identificador"));
        ASSERT_TRUE(campo);
        const int bipes = bipes_;
        digitar(QStringLiteral("1 Return c e s t Down Return ctrl+s"), ms);
        ASSERT_TRUE(QTest::qWaitFor([&] { return noQuadro() != nullptr && pela_janela::emRepouso(0); }, espera(20000)));
        digitar(QStringLiteral("2 BackSpace 1"), ms);
        ASSERT_TRUE(pela_janela::emRepouso());
        EXPECT_EQ(campo->text().toStdString(), "1");
        digitar(QStringLiteral("Return"), ms);
        ASSERT_TRUE(QTest::qWaitFor([&] { return balcao() && pela_janela::emRepouso(0); }, espera(20000))) << nav().currentPath().toStdString();
        const auto atendimento = balcao()->controller().venda.value()->atendimento.value();
        EXPECT_EQ(atendimento ? atendimento->identificador.value().toStdString() + (atendimento->idMesa.value() ? " table" : " loose") : std::string("none"), "1 table");
        EXPECT_EQ(bipes_, bipes);
    }
}

}  // namespace
