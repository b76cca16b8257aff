// Notices a background worker raises while a barcode is being read at the
// counter: the worker's answer reaches the screen in the rounds that follow
// a key's handling, but the notice is none that key asked for. The keys of
// the code made before it came up are refused, each with the sound; none
// goes into it, and its OK is not pressed by the code's Enter.
#include "tests/navegacao/teclado_na_janela.h"

#include "app/modules/nota_fiscal/services/numeros_usados_aviso.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

class AvisosEntreAsTeclas : public TecladoNaJanela {};

// Counts the presses that reach a widget of a window of that class, and
// once the counter has taken `antes` presses, has `avisar` run on
// a worker (as the issuing or syncing thread does), once the scanner's keys
// were all made: the worker's call is queued to the screen behind that key.
class AvisoNaTecla : public QObject {
public:
    AvisoNaTecla(const char *classe, int antes, std::function<void()> avisar, const std::atomic<bool> &feitas)
        : classe_(classe), antes_(antes), avisar_(std::move(avisar)), feitas_(feitas) {
        qApp->installEventFilter(this);
    }
    ~AvisoNaTecla() override { qApp->removeEventFilter(this); }
    int noAviso = 0;

    bool visto = false;  // it came on screen

    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show && QLatin1String(o->metaObject()->className()) == QLatin1String(classe_)) visto = true;
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(o);
        // A press goes up to the parents that ignore it: counted once, where it first goes.
        if (w != QApplication::focusWidget()) return false;
        if (QLatin1String(w->window()->metaObject()->className()) == QLatin1String(classe_)) ++noAviso;
        // The program's own window (the counter), not a dialog over it.
        if (!w->window()->parentWidget() && avisar_ && ++busca_ == antes_) {
            const auto inicio = std::chrono::steady_clock::now();
            while (!feitas_ && std::chrono::steady_clock::now() - inicio < std::chrono::seconds(5))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::thread(std::exchange(avisar_, {})).join();
        }
        return false;
    }

private:
    const char *classe_;
    int antes_;
    std::function<void()> avisar_;
    const std::atomic<bool> &feitas_;
    int busca_ = 0;
};

// The refrigerant's barcode scanned at once; as its third digit reaches the
// search, a worker raises the notice. What the code left: the search, the
// notice up or not, the presses that reached it, the sounds and the lines.
TEST_F(AvisosEntreAsTeclas, ANoticeAWorkerRaisesMidScanTakesNoKeyOfTheCode) {
    const struct {
        const char *caso, *classe;
        std::function<void()> avisar;
        const char *deixado;
    } casos[] = {
        // A note number the authority says is taken, told by the issuing thread.
        {"the used numbers' notice", "ConfirmDialog",
         [] {
             NotaFiscalNumeroUsadoDto r;
             r.serie = 1;
             r.numero = 77;
             r.codigo = QStringLiteral("539");
             NumerosUsadosAviso::avisar(r);
         },
         "search \"789\" | notice up | presses in it 0 | sounds 11 | lines 0"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        const int bipes = bipes_;
        std::atomic<bool> feitas{false};
        AvisoNaTecla aviso(caso.classe, 3, caso.avisar, feitas);
        std::thread scanner([&feitas] {
            // The X server has every key once xdotool has ended.
            (void)std::system("xdotool key --delay 0 7 8 9 1 0 0 0 1 0 0 1 0 3 Return");
            feitas = true;
        });
        const auto leitura = [&](const char *aviso_) {
            return "search \"" + (pdv ? pdv->controller().textoPesquisa.value().toStdString() : std::string("?")) + "\" | notice " + aviso_ +
                   " | presses in it " + std::to_string(aviso.noAviso) + " | sounds " + std::to_string(bipes_ - bipes) + " | lines " +
                   std::to_string(pdv ? pdv->controller().venda.value()->itensNaoCancelados().size() : -1);
        };
        // The notice waits in a loop of its own: read from inside it, once
        // every key has come and nothing waits, then closed.
        std::string deixado;
        bool expirou = false;
        QObject dono;  // the read stops with this case
        pela_janela::quando([&]() -> QWidget * {
            QWidget *n = pela_janela::aberta(caso.classe);
            return n && feitas && pela_janela::emRepouso(0) ? n : nullptr;
        }, [&](QWidget *n) {
            deixado = leitura("up");
            if (auto *d = qobject_cast<DefaultDialog *>(n)) d->closeWith({});
        }, 20000, &expirou, &dono);
        // Gone without its OK clicked: a key answered it.
        const auto foi = [&] { return aviso.visto && !pela_janela::aberta(caso.classe) && pela_janela::emRepouso(0); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return feitas && (!deixado.empty() || expirou || foi()); }, espera(30000)));
        scanner.join();
        EXPECT_TRUE(pela_janela::emRepouso()) << estado(pdv);
        if (deixado.empty()) deixado = leitura(aviso.visto ? "gone" : "never came");
        EXPECT_EQ(deixado, caso.deixado) << estado(pdv);
        for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
            if (auto *d = qobject_cast<DefaultDialog *>(QApplication::activeModalWidget())) d->closeWith({});
            else QApplication::activeModalWidget()->close();
            QTest::qWait(50);
        }
    }
}

}  // namespace
