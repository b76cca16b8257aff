// Keys typed into another program on the same desktop, or taken by the
// window manager's own keys and menus, never reach the point of sale: the
// program also hears every key the X server makes, to recover the ones its
// keyboard missed while a window of its own went, and those heard while the
// keyboard was another's are no key of the cashier's.
#include "tests/navegacao/teclado_na_janela.h"

#include "app/shared/components/dialogs/confirm_dialog.h"

#include <QRegularExpression>

#include <memory>

namespace {

// Another X client beside the program, on the bare screen at its right: xev,
// telling each key it got.
class OutroPrograma {
public:
    OutroPrograma() {
        xev_.start(QStringLiteral("stdbuf"), {QStringLiteral("-oL"), QStringLiteral("xev"), QStringLiteral("-geometry"),
                                              QStringLiteral("64x260+1296+120")});
        const QRegularExpression re(QStringLiteral("Outer window is 0x([0-9a-f]+)"));
        (void)QTest::qWaitFor([&] {
            lido_ += QString::fromLocal8Bit(xev_.readAllStandardOutput());
            janela_ = re.match(lido_).captured(1).toULongLong(nullptr, 16);
            return janela_ != 0;
        }, espera(10000));
        (void)QTest::qWaitFor([&] { return janela_ && x11::geometry(janela_).width() > 0 && mapeada(); }, espera(10000));
    }
    ~OutroPrograma() {
        xev_.kill();
        xev_.waitForFinished(5000);
    }
    quint64 janela() const { return janela_; }
    QPoint centro() const { return x11::geometry(janela_).center(); }
    bool vivo() const { return xev_.state() == QProcess::Running; }
    // The keys it got pressed, by their X names ("a", "1", "Return").
    QStringList teclas() {
        lido_ += QString::fromLocal8Bit(xev_.readAllStandardOutput());
        static const QRegularExpression re(QStringLiteral("KeyPress event.*?keysym 0x[0-9a-f]+, ([^)]+)\\)"),
                                           QRegularExpression::DotMatchesEverythingOption);
        QStringList t;
        for (auto it = re.globalMatch(lido_); it.hasNext();) t << it.next().captured(1);
        return t;
    }
    // Once it got at least `n` keys pressed, those it got.
    QString recebidas(qsizetype n) {
        (void)QTest::qWaitFor([&] { return teclas().size() >= n; }, espera(15000));
        return teclas().join(u' ');
    }

private:
    bool mapeada() const { return x11::xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                QStringLiteral("^Event Tester$")}).contains(QString::number(janela_)); }
    QProcess xev_;
    QString lido_;
    quint64 janela_ = 0;
};

class TeclasDeOutroPrograma : public TecladoNaJanela {
protected:
    static QString id(quint64 w) { return QString::number(w); }
    // The program's window takes the keyboard back by the window manager, as a
    // click on its task does.
    bool devolver() {
        x11::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id(janela()->winId())});
        return x11::focusedWindowOnceItIs(janela()->winId(), espera(5000)) == janela()->winId();
    }
    static constexpr const char *kNada = "\n/pdv/ | dialog none | search \"\" | lines 0 | sounds 0 | errors ";
    // Letters, digits and the counter's keys, as a user types them into the other program.
    static constexpr const char *kTeclas = "a b c 1 2 3 r e f r Return F9 space";
    static constexpr const char *kRecebidas = "a b c 1 2 3 r e f r Return F9 space";
};

// The other program takes the keyboard by a click on it or by the window
// manager, keys are typed into it fast and slowly, and the program's window
// takes the keyboard back: the other program got every key, and the counter
// none (its search empty, no sale, no sound). Also with the program's loop
// held all the while (a loaded machine), so that it reads the keys it heard
// and the keyboard's goings only after the keyboard came back.
TEST_F(TeclasDeOutroPrograma, KeysTypedIntoAnotherProgramNeverReachTheCounter) {
    const struct {
        bool clique;
        int ms;
        bool ocupado;
    } casos[] = {{false, 0, false}, {false, 60, false}, {true, 0, false}, {true, 60, false},
                 {false, 0, true},  {false, 15, true},  {true, 0, true},  {true, 15, true}};
    emCadaCaso(casos, [](const auto &c) {
        return std::string(c.clique ? "by a click" : "by the window manager") + ", " + std::to_string(c.ms) + " ms a key" + (c.ocupado ? ", the program busy" : "");
    }, [&](const auto &c, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_FALSE(QApplication::widgetAt(outro.centro())) << "the program's window covers the other one";
        QStringList xdo;
        if (c.clique)
            xdo << QStringLiteral("mousemove") << QString::number(outro.centro().x()) << QString::number(outro.centro().y()) << QStringLiteral("click")
                << QStringLiteral("1");
        else
            xdo << QStringLiteral("windowactivate") << QStringLiteral("--sync") << id(outro.janela());
        // The keys wait for the keyboard to be the other's, as the user's eyes do.
        const QString esperar = QStringLiteral("until [ \"$(xdotool getwindowfocus -f)\" = %1 ]; do sleep 0.01; done; ").arg(outro.janela());
        const QString teclas = QStringLiteral("xdotool key --delay %1 %2; ").arg(c.ms).arg(QString::fromLatin1(kTeclas));
        const QString script = QStringLiteral("xdotool %1; ").arg(xdo.join(u' ')) + esperar + teclas +
                               (c.ocupado ? QStringLiteral("xdotool windowactivate --sync %1").arg(id(janela()->winId())) : QString());
        QProcess p;
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        if (c.ocupado) {
            // Nothing read by the program until all is done.
            EXPECT_TRUE(p.waitForFinished(espera(60000)));
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, espera(60000)));
        }
        EXPECT_EQ(outro.recebidas(13).toStdString(), kRecebidas);
        ASSERT_TRUE(devolver());
        EXPECT_EQ(deixado(pdv, m, bipes), kNada);
    });
}

// The other program takes the keyboard as the sale's finishing progress
// goes and keys are typed there, while the program's dialogs go and come:
// by the X server straight as the progress goes, the window manager held
// still from then on (so that only the program could take the keyboard
// back), or by a person's click on it a moment after F9. The sale is
// stored, the other program got every key and still holds the keyboard
// once they are typed, the counter got none.
TEST_F(TeclasDeOutroPrograma, KeysTypedIntoAnotherProgramAsTheProgramsProgressGoesNeverReachTheCounter) {
    const struct {
        bool clique;
        int ms;
    } casos[] = {{false, 0}, {false, 15}, {false, 60}, {true, 0}, {true, 60}};
    emCadaCaso(casos, [](const auto &c) {
        return std::string(c.clique ? "a click a moment after F9" : "the window manager held still as the progress goes") + ", " +
               std::to_string(c.ms) + " ms a key";
    }, [&](const auto &c, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_TRUE(devolver());
        const QRect tela = janela()->screen()->geometry();
        x11::xdotool({QStringLiteral("mousemove"), QString::number(tela.right() - 5), QString::number(tela.bottom() - 5)});
        // The payment chosen and at rest: the next progress is the finishing's.
        digitar(QStringLiteral("c e s t Down Return F9"), 60);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        digitar(QStringLiteral("p"), 60);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        auto foco = std::make_shared<QString>();
        const auto rodar = [foco](const QString &script) {
            auto *p = new QProcess;
            QObject::connect(p, &QProcess::finished, p, [p, foco, vivo = roteiroAndando()] {
                *foco = QString::fromLatin1(p->readAllStandardOutput()).trimmed();
                p->deleteLater();
            });
            p->start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        };
        const QString teclas = QStringLiteral("xdotool key --delay %1 %2; xdotool getwindowfocus -f").arg(c.ms).arg(QString::fromLatin1(kTeclas));
        std::unique_ptr<AoMostrar> aoSair;
        if (c.clique) {
            // The keys wait for the keyboard to be the other's, as the person's eyes do.
            rodar(QStringLiteral("xdotool key F9 sleep 0.3 mousemove %1 %2 click 1; n=0; until [ \"$(xdotool getwindowfocus -f)\" = %3 ] || [ $n -gt 500 ]; "
                                 "do sleep 0.002; n=$((n+1)); done; ")
                      .arg(outro.centro().x()).arg(outro.centro().y()).arg(outro.janela()) + teclas);
        } else {
            aoSair = std::make_unique<AoMostrar>(QStringLiteral("loading dialog"), [rodar, teclas, w = id(outro.janela())] {
                // Held still long after the keys are typed.
                pararGerenciador(3000);
                rodar(QStringLiteral("xdotool windowfocus --sync %1; ").arg(w) + teclas);
            }, QEvent::Hide);
            digitar(QStringLiteral("F9"), 60);
        }
        EXPECT_EQ(outro.recebidas(13).toStdString(), kRecebidas);
        aoSair.reset();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !foco->isEmpty(); }, espera(20000)));
        // Whose the keyboard was as the last key was typed.
        QString dono = *foco == id(outro.janela()) ? QStringLiteral("the other program") : QStringLiteral("window ") + *foco;
        for (QWindow *w : QGuiApplication::allWindows())
            if (w->handle() && id(w->winId()) == *foco) dono = QStringLiteral("the program's ") + QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        EXPECT_EQ(dono.toStdString(), "the other program");
        ASSERT_TRUE(devolver());
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("kind 1 | cesta x1 | discount 0.00 | 3:50.00 | total 50.00") + kNada);
    });
}

// The window manager's own keys: Alt+Tab to the other program with keys
// typed while Alt is held (the window manager holds the keyboard), letters
// there and Alt+Tab back; Alt+Space's window menu over the program (the
// window manager's menu holds the keyboard), digits and Esc there; Alt+F4
// closing the other program while it has the keyboard. None reaches the
// counter.
TEST_F(TeclasDeOutroPrograma, TheWindowManagersKeysAndMenuTakeNoKeyToTheCounter) {
    const struct {
        const char *nome, *script;
        bool outroFecha;
    } casos[] = {
        {"Alt+Tab", "xdotool keydown alt key Tab sleep 0.1 key 4 5 6 x y keyup alt; sleep 0.3; xdotool key --delay 30 a b c 1 2 3; "
                    "xdotool keydown alt key Tab sleep 0.1 key 7 8 keyup alt", false},
        {"Alt+Space", "xdotool key alt+space; sleep 0.4; xdotool key --delay 30 4 5 6 Escape", false},
        {"Alt+F4", "xdotool windowactivate --sync OUTRO; xdotool key --delay 30 a b c alt+F4", true},
    };
    emCadaCaso(casos, [](const auto &c) { return std::string(c.nome); }, [&](const auto &c, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_TRUE(devolver());
        QString script = QString::fromLatin1(c.script);
        script.replace(QStringLiteral("OUTRO"), id(outro.janela()));
        QProcess p;
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, espera(60000)));
        if (c.outroFecha) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !outro.vivo(); }, espera(10000))) << "Alt+F4 closed the other program";
        } else if (QString::fromLatin1(c.nome) == QStringLiteral("Alt+Tab")) {
            // Alt, pressed for the way back, reaches it too.
            EXPECT_EQ(outro.recebidas(7).toStdString(), "a b c 1 2 3 Alt_L");
        }
        ASSERT_TRUE(devolver());
        EXPECT_EQ(deixado(pdv, m, bipes), kNada);
    });
}

// The ways a person comes back from the other program to the program's
// dialog: a click on the dialog, a click on the window beneath it, the
// window manager's Alt+Tab, its task list (activating the program's window),
// or closing the other program by Alt+F4. The keys typed after wait for the
// keyboard to have left the other program and a moment more, as a person's
// eyes do.
struct Volta {
    const char *nome, *script;
};
constexpr Volta kVoltas[] = {
    {"a click on the dialog", "xdotool mousemove DX DY click 1"},
    {"a click on the window beneath", "xdotool mousemove JX JY click 1"},
    {"Alt+Tab", "xdotool keydown alt key Tab sleep 0.1 keyup alt"},
    {"the window manager's task", "xdotool windowactivate JANELA"},
    {"the other program closed by Alt+F4", "xdotool key alt+F4"},
};

class DialogoEOutroPrograma : public TeclasDeOutroPrograma {
protected:
    // The script that brings the person back by `v` and types `teclas` then.
    QString voltarETeclar(const Volta &v, QWidget *dialogo, const OutroPrograma &outro, const char *teclas) {
        const QRect d = dialogo->frameGeometry();
        QString volta = QString::fromLatin1(v.script);
        volta.replace(QStringLiteral("DX"), QString::number(d.center().x()))
            .replace(QStringLiteral("DY"), QString::number(d.top() + 6))
            .replace(QStringLiteral("JX"), QString::number(janela()->geometry().left() + 12))
            .replace(QStringLiteral("JY"), QString::number(janela()->geometry().top() + 12))
            .replace(QStringLiteral("JANELA"), id(janela()->winId()));
        return volta + QStringLiteral("; n=0; while [ \"$(xdotool getwindowfocus -f)\" = %1 ] && [ $n -lt 500 ]; do sleep 0.01; n=$((n+1)); done; sleep 0.3; "
                                      "xdotool key --delay 60 %2")
                           .arg(outro.janela())
                           .arg(QString::fromLatin1(teclas));
    }
    // Keys typed into the other program, once a click gave it the keyboard.
    static QString paraOOutro(const OutroPrograma &outro, const char *teclas) {
        return QStringLiteral("xdotool mousemove %1 %2 click 1; n=0; until [ \"$(xdotool getwindowfocus -f)\" = %3 ] || [ $n -gt 500 ]; do sleep 0.01; n=$((n+1)); done; "
                              "xdotool key --delay 30 %4")
            .arg(outro.centro().x())
            .arg(outro.centro().y())
            .arg(outro.janela())
            .arg(QString::fromLatin1(teclas));
    }
    // Runs `f` with the program's modal dialog, from whichever loop turns,
    // until it answers true.
    class QuandoDialogo {
    public:
        explicit QuandoDialogo(std::function<bool(QWidget *)> f) {
            QObject::connect(&t_, &QTimer::timeout, [this, f] {
                t_.stop();
                QWidget *d = QApplication::activeModalWidget();
                if (!d || !d->isVisible() || !f(d)) t_.start();
            });
            t_.start(20);
        }

    private:
        QTimer t_;
    };
    // A script run while the program's loops go on; what it typed is read
    // once it ended.
    static void rodarDepois(const QString &script) {
        auto *p = new QProcess;
        QObject::connect(p, &QProcess::finished, p, [p, vivo = roteiroAndando()] { p->deleteLater(); });
        p->start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    }
    static void rodarSemParar(const QString &script) {
        QProcess p;
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, espera(60000)));
    }
    // Whose the keyboard is now, by name.
    std::string dono(const OutroPrograma &outro) {
        const quint64 f = x11::focusedWindow();
        if (f == outro.janela()) return "the other program";
        for (QWindow *w : QGuiApplication::allWindows())
            if (w->handle() && w->winId() == f) return ("the program's " + QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName()).toStdString();
        return "window " + std::to_string(f);
    }
};

// A dialog of the program waiting for input (the cash value the payment asks
// for) as the person clicks another program and types there; then comes back
// each way and types the dialog's answer and F9: the other program got its
// keys, the dialog the answer, and the sale is stored as typed.
TEST_F(DialogoEOutroPrograma, ADialogWaitingForInputTakesTheKeysOnceThePersonIsBack) {
    emCadaCaso(kVoltas, [](const Volta &v) { return std::string(v.nome); }, [&](const Volta &v, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_TRUE(devolver());
        const QRect tela = janela()->screen()->geometry();
        x11::xdotool({QStringLiteral("mousemove"), QString::number(tela.right() - 5), QString::number(tela.bottom() - 5)});
        digitar(QStringLiteral("r e f r Down Return F9"), 60);
        ASSERT_TRUE(finalizarPronto()) << estado(pdv);
        // Once the dialog holds the keyboard (its loop runs the rest).
        bool teclado = false;
        QuandoDialogo q([&](QWidget *d) {
            if (d->objectName() != QStringLiteral("informar valor forma pagamento dialog") || x11::focusedWindow() != d->winId()) return false;
            teclado = true;
            rodarDepois(paraOOutro(outro, "5 0 Return Escape") + QStringLiteral("; sleep 0.3; ") + voltarETeclar(v, d, outro, "Return F9"));
            return true;
        });
        digitar(QStringLiteral("d"), 60);
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50") + kNada) << dono(outro);
        EXPECT_TRUE(teclado) << "the dialog took the keyboard as it came";
        // Alt, of the way back, may reach it; none of the keys typed after.
        EXPECT_EQ(outro.teclas().join(u' ').remove(QStringLiteral(" Alt_L")).toStdString(), "5 0 Return Escape");
    });
}

// A notice of the program's own (from a timer, not from a key) comes up while
// the person types into another program: the keys stay there, the keyboard
// with it; the person comes back each way and Enter answers the notice, and
// the next keys reach the counter.
TEST_F(DialogoEOutroPrograma, ANoticeShownWhileThePersonIsInAnotherProgramTakesTheKeysOnceThePersonIsBack) {
    emCadaCaso(kVoltas, [](const Volta &v) { return std::string(v.nome); }, [&](const Volta &v, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_TRUE(devolver());
        rodarSemParar(paraOOutro(outro, "a b"));
        ASSERT_EQ(outro.recebidas(2).toStdString(), "a b");
        // Once the notice is on screen, keys typed into the other program, and
        // whose the keyboard then is; then the way back and Enter.
        std::string donoLonge;
        QuandoDialogo q([&](QWidget *d) {
            if (!qobject_cast<ConfirmDialog *>(d) || x11::geometry(d->winId()).width() <= 0) return false;
            QProcess p;
            p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.3; xdotool key --delay 30 c d Return; sleep 0.3")});
            (void)QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, espera(20000));
            donoLonge = dono(outro);
            rodarDepois(voltarETeclar(v, d, outro, "Return c e"));
            return true;
        });
        const bool resposta = ConfirmDialog::ok(pdv, QStringLiteral("Há uma nova versão disponível."));
        EXPECT_TRUE(resposta);
        EXPECT_EQ(donoLonge, "the other program");
        EXPECT_EQ(outro.recebidas(5).toStdString().substr(0, 14), "a b c d Return");
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("\n/pdv/ | dialog none | search \"ce\" | lines 0 | sounds 0 | errors ")) << dono(outro);
        x11::key(QStringLiteral("BackSpace BackSpace"));
        EXPECT_TRUE(pela_janela::emRepouso());
    });
}

}  // namespace

namespace {

using TeclasRecuperadas = TeclasDeOutroPrograma;

// Shift+letters and digits typed as the sale's finishing progress goes and
// the window manager (held still) has not yet handed the keyboard on, Shift
// also held down across the window manager's return: the search reads as
// when the same keys are typed slowly at the counter at rest, each letter in
// its case, none doubled nor out of order.
TEST_F(TeclasRecuperadas, ShiftedLettersAndDigitsTypedAsAProgressGoesReadAsTypedSlowly) {
    const char *scripts[] = {
        "xdotool key --delay MS shift+c e shift+s t 1 2",
        "xdotool keydown shift key --delay MS c e; sleep 0.6; xdotool keyup shift key --delay MS s t 1 2",
    };
    for (const char *s : scripts) {
        SCOPED_TRACE(s);
        std::string devagar;
        emCadaCaso(std::initializer_list<int>{600, 0, 15, 60}, [](int ms) { return std::to_string(ms) + " ms a key"; },
                   [&](int ms, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
            QString script = QString::fromLatin1(s);
            script.replace(QStringLiteral("MS"), QString::number(ms));
            const QRect tela = janela()->screen()->geometry();
            x11::xdotool({QStringLiteral("mousemove"), QString::number(tela.right() - 5), QString::number(tela.bottom() - 5)});
            std::string visto;
            if (ms == 600) {
                // Slowly, at the counter at rest.
                QProcess p;
                p.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
                EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, espera(60000)));
                visto = deixado(pdv, m, bipes);
                devagar = visto;
                EXPECT_EQ(visto.find("search \"\""), std::string::npos) << visto;
            } else {
                GerenciadorLento lento(400);
                ASSERT_TRUE(lento.achado());
                AoMostrar aoSair(QStringLiteral("loading dialog"), [script] {
                    auto *p = new QProcess;
                    QObject::connect(p, &QProcess::finished, p, [p, vivo = roteiroAndando()] { p->deleteLater(); });
                    p->start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
                }, QEvent::Hide);
                digitar(QStringLiteral("c e s t Down Return F9 p F9"), 60);
                visto = deixado(pdv, m, bipes);
                aoSair.parar();
                EXPECT_EQ(visto, "kind 1 | cesta x1 | discount 0.00 | 3:50.00 | total 50.00" + devagar);
            }
            // The search emptied by keys for the next round.
            x11::key(QStringLiteral("BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace"));
            EXPECT_TRUE(pela_janela::emRepouso());
        });
    }
}

}  // namespace
