// Keys typed into another program on the same desktop, or taken by the
// window manager's own keys and menus, never reach the point of sale: the
// program also hears every key the X server makes, to recover the ones its
// keyboard missed while a window of its own went, and those heard while the
// keyboard was another's are no key of the cashier's.
#include "tests/navegacao/teclado_na_janela.h"

#include "app/shared/components/dialogs/confirm_dialog.h"

#include <QLineEdit>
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
            // Pressed and let go before the program reads it, as one keyboard
            // does: a fast progress hid while F9 was still held would have
            // the other program's F9 pressed on a key already down, which the
            // X server drops.
            digitar(QStringLiteral("F9"), 0);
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
    // The payment page of a refri typed at the counter, at rest, the pointer
    // off every window.
    bool pagamentoDoRefri(const QPointer<PdvPage> &pdv) {
        const QRect tela = janela()->screen()->geometry();
        x11::xdotool({QStringLiteral("mousemove"), QString::number(tela.right() - 5), QString::number(tela.bottom() - 5)});
        digitar(QStringLiteral("r e f r Down Return F9"), 60);
        const bool pronto = finalizarPronto().has_value();
        EXPECT_TRUE(pronto) << estado(pdv);
        return pronto;
    }
    // Whose the window `f` is, by name.
    static std::string nome(quint64 f, const OutroPrograma &outro) {
        if (f == outro.janela()) return "the other program";
        for (QWindow *w : QGuiApplication::allWindows())
            if (w->handle() && w->winId() == f) return ("the program's " + QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName()).toStdString();
        return "window " + std::to_string(f);
    }
    // Whose the keyboard is now, by name.
    std::string dono(const OutroPrograma &outro) { return nome(x11::focusedWindow(), outro); }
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
        ASSERT_TRUE(pagamentoDoRefri(pdv));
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

// The person goes back and forth between the program's dialog waiting for
// input (the cash value) and another program, several times, by the window
// manager's switcher or by clicks, typing at each stop as soon as the
// keyboard moved or a moment after: each key reaches the window the person
// is on, none lost, none elsewhere; the dialog's keys read as when typed
// there in one go.
TEST_F(DialogoEOutroPrograma, EachKeyReachesTheWindowThePersonIsOnAsThePersonGoesBackAndForth) {
    static constexpr const char *kAltTab = "xdotool keydown alt key Tab sleep 0.1 keyup alt";
    static constexpr const char *kCliqueNoOutro = "xdotool mousemove OX OY click 1";
    static constexpr const char *kCliqueNoDialogo = "xdotool mousemove DX DY click 1";
    const struct {
        const char *nome, *ida, *volta;
        const char *pausa;
    } casos[] = {
        {"staying in the dialog", nullptr, nullptr, "0"},
        {"Alt+Tab each way", kAltTab, kAltTab, "0.3"},
        {"Alt+Tab each way, keys at once", kAltTab, kAltTab, "0"},
        {"clicks each way", kCliqueNoOutro, kCliqueNoDialogo, "0.3"},
        {"clicks each way, keys at once", kCliqueNoOutro, kCliqueNoDialogo, "0"},
        {"a click there, Alt+Tab back", kCliqueNoOutro, kAltTab, "0.3"},
    };
    // Where the person types each stop's keys.
    const struct {
        bool outro;
        const char *teclas;
    } paradas[] = {{true, "a b"}, {false, "1 5"}, {true, "c d"}, {false, "0"}, {true, "e"}, {false, "0 Return F9"}};
    std::string referencia;
    emCadaCaso(casos, [](const auto &c) { return std::string(c.nome); }, [&](const auto &c, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_TRUE(devolver());
        ASSERT_TRUE(pagamentoDoRefri(pdv));
        auto visto = std::make_shared<QString>();
        quint64 dialogo = 0;
        QuandoDialogo q([&](QWidget *d) {
            if (d->objectName() != QStringLiteral("informar valor forma pagamento dialog") || x11::focusedWindow() != d->winId()) return false;
            dialogo = d->winId();
            const QRect g = d->frameGeometry();
            QString script;
            if (!c.ida) {
                script = QStringLiteral("xdotool getwindowfocus -f; xdotool key --delay 60 1 5 0 0 Return F9");
            } else {
                for (const auto &p : paradas) {
                    QString passo = QString::fromLatin1(p.outro ? c.ida : c.volta);
                    passo.replace(QStringLiteral("OX"), QString::number(outro.centro().x()))
                        .replace(QStringLiteral("OY"), QString::number(outro.centro().y()))
                        .replace(QStringLiteral("DX"), QString::number(g.center().x()))
                        .replace(QStringLiteral("DY"), QString::number(g.top() + 6));
                    // As the person's eyes see the keyboard move.
                    const QString esperar = p.outro ? QStringLiteral("until [ \"$(xdotool getwindowfocus -f)\" = %1 ] || [ $n -gt 500 ]")
                                                    : QStringLiteral("while [ \"$(xdotool getwindowfocus -f)\" = %1 ] && [ $n -lt 500 ]");
                    script += passo + QStringLiteral("; n=0; ") + esperar.arg(outro.janela()) + QStringLiteral("; do sleep 0.005; n=$((n+1)); done; sleep %1; ")
                                                                                       .arg(QString::fromLatin1(c.pausa)) +
                              QStringLiteral("xdotool getwindowfocus -f; xdotool key --delay 60 %1; ").arg(QString::fromLatin1(p.teclas));
                }
            }
            auto *pr = new QProcess;
            QObject::connect(pr, &QProcess::finished, pr, [pr, visto, vivo = roteiroAndando()] {
                *visto = QString::fromLatin1(pr->readAllStandardOutput());
                pr->deleteLater();
            });
            pr->start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
            return true;
        });
        digitar(QStringLiteral("d"), 60);
        const std::string deixou = deixado(pdv, m, bipes);
        ASSERT_TRUE(dialogo) << "the dialog took the keyboard as it came; " << dono(outro) << deixou;
        // Whose the keyboard was at each stop.
        QStringList donos;
        for (const QString &f : visto->split(u'\n', Qt::SkipEmptyParts))
            donos << (f.toULongLong() == dialogo ? QStringLiteral("the dialog") : QString::fromStdString(nome(f.toULongLong(), outro)));
        if (!c.ida) {
            referencia = deixou;
            EXPECT_NE(referencia.find("refri x1"), std::string::npos) << referencia;
            EXPECT_EQ(donos.join(QStringLiteral(", ")).toStdString(), "the dialog");
            return;
        }
        EXPECT_EQ(donos.join(QStringLiteral(", ")).toStdString(),
                  "the other program, the dialog, the other program, the dialog, the other program, the dialog");
        EXPECT_EQ(deixou, referencia);
        // Alt, of the switcher, may reach it; none of the dialog's keys.
        EXPECT_EQ(outro.teclas().filter(QRegularExpression(QStringLiteral("^(?!Alt_L$)"))).join(u' ').toStdString(), "a b c d e");
    });
}

// The program's own notices come and go while the person types into another
// program: one closed by a timer, or closed and the next shown at once; the
// keyboard stays with the other program all the while, and once the person is
// back the keys reach the notice still up (Enter answers it) and then the
// counter. Also with the person staying in the program, typing as soon as the
// next notice is up: it takes the keys at once.
TEST_F(DialogoEOutroPrograma, NoticesComingAndGoingWhileThePersonIsAwayLeaveTheKeyboardThere) {
    const struct {
        const char *nome;
        bool longe, seguinte;
        const Volta *volta;
    } casos[] = {
        {"one closed by a timer, back by a click beneath", true, false, &kVoltas[1]},
        {"one closed by a timer, back by Alt+Tab", true, false, &kVoltas[2]},
        {"the next shown at once, back by a click on it", true, true, &kVoltas[0]},
        {"the next shown at once, back by a click beneath", true, true, &kVoltas[1]},
        {"the next shown at once, back by Alt+Tab", true, true, &kVoltas[2]},
        {"the next shown at once, the person in the program", false, true, nullptr},
    };
    emCadaCaso(casos, [](const auto &c) { return std::string(c.nome); }, [&](const auto &c, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_TRUE(devolver());
        if (c.longe) {
            rodarSemParar(paraOOutro(outro, "a b"));
            ASSERT_EQ(outro.recebidas(2).toStdString(), "a b");
        }
        const auto noOutro = [&](const char *teclas) {
            QProcess p;
            p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.2; xdotool key --delay 30 %1; sleep 0.3").arg(QString::fromLatin1(teclas))});
            (void)QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, espera(20000));
            return dono(outro);
        };
        std::vector<std::string> donos;
        QPointer<QWidget> primeiro;
        bool fechado = false, segundo = false;
        QuandoDialogo q([&](QWidget *d) {
            if (!qobject_cast<ConfirmDialog *>(d) || x11::geometry(d->winId()).width() <= 0 || d == primeiro) return false;
            if (!fechado) {
                primeiro = d;
                fechado = true;
                if (c.longe) donos.push_back(noOutro("c d Return"));
                // Closed by the program's own timer.
                QTimer::singleShot(0, d, [d] { static_cast<QDialog *>(d)->done(QDialog::Accepted); });
                return false;
            }
            segundo = true;
            if (!c.longe) {
                rodarDepois(QStringLiteral("xdotool key --delay 30 Return c e"));
                return true;
            }
            donos.push_back(noOutro("e f Return"));
            rodarDepois(voltarETeclar(*c.volta, d, outro, "Return c e"));
            return true;
        });
        ConfirmDialog::ok(pdv, QStringLiteral("Há uma nova versão disponível."));
        if (c.seguinte) {
            EXPECT_TRUE(ConfirmDialog::ok(pdv, QStringLiteral("A nova versão será instalada ao fechar o programa.")));
            EXPECT_TRUE(segundo);
        } else {
            // The notice gone, the person still there.
            EXPECT_TRUE(pela_janela::emRepouso());
            donos.push_back(noOutro("e f Return"));
            rodarDepois(voltarETeclar(*c.volta, janela(), outro, "c e"));
        }
        if (c.longe) {
            EXPECT_EQ(donos, (std::vector<std::string>{"the other program", "the other program"}));
            EXPECT_EQ(outro.recebidas(8).toStdString().substr(0, 24), "a b c d Return e f Retur");
        }
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("\n/pdv/ | dialog none | search \"ce\" | lines 0 | sounds 0 | errors ")) << dono(outro);
        x11::key(QStringLiteral("BackSpace BackSpace"));
        EXPECT_TRUE(pela_janela::emRepouso());
    });
}

// A dialog of the program comes up and takes the keyboard (a notice from a
// timer, or the cash value's dialog by its key), and the person clicks
// another program a moment after (as soon as it took it, or up to 20 ms
// later) and types there: the keyboard stays with the other program, none of
// its keys reaches the dialog; back by a click on the dialog, Enter answers
// it and the next keys reach the counter (or F9 stores the sale).
TEST_F(DialogoEOutroPrograma, AClickOnAnotherProgramJustAsADialogTookTheKeyboardLeavesItThere) {
    const struct {
        bool valor;
        const char *depois;
    } casos[] = {{false, "0"}, {false, "0.005"}, {false, "0.01"}, {false, "0.02"}, {true, "0"}, {true, "0.005"}, {true, "0.01"}, {true, "0.02"}};
    emCadaCaso(casos, [](const auto &c) { return std::string(c.valor ? "the cash value's dialog, " : "a notice, ") + c.depois + " s after"; },
               [&](const auto &c, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_TRUE(devolver());
        if (c.valor) ASSERT_TRUE(pagamentoDoRefri(pdv));
        // Once the keyboard left the program's window (the dialog took it).
        rodarDepois(QStringLiteral("n=0; while [ \"$(xdotool getwindowfocus -f)\" = %1 ] && [ $n -lt 5000 ]; do n=$((n+1)); done; sleep %2; ")
                        .arg(id(janela()->winId()))
                        .arg(QString::fromLatin1(c.depois)) +
                    paraOOutro(outro, "5 0 Return Escape"));
        std::string donoLonge;
        QuandoDialogo q([&](QWidget *d) {
            if ((c.valor ? d->objectName() != QStringLiteral("informar valor forma pagamento dialog") : !qobject_cast<ConfirmDialog *>(d)) ||
                outro.teclas().size() < 4)
                return false;
            QProcess p;
            p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.3")});
            (void)QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, espera(20000));
            donoLonge = dono(outro);
            rodarDepois(voltarETeclar(kVoltas[0], d, outro, c.valor ? "Return F9" : "Return c e"));
            return true;
        });
        if (c.valor) digitar(QStringLiteral("d"), 60);
        else EXPECT_TRUE(ConfirmDialog::ok(pdv, QStringLiteral("Há uma nova versão disponível.")));
        const std::string deixou = deixado(pdv, m, bipes);
        EXPECT_EQ(donoLonge, "the other program");
        EXPECT_EQ(outro.recebidas(4).toStdString(), "5 0 Return Escape");
        if (c.valor) {
            EXPECT_EQ(deixou, std::string("kind 1 | refri x1 | discount 0.00 | 0:12.50 | total 12.50") + kNada) << dono(outro);
            return;
        }
        EXPECT_EQ(deixou, std::string("\n/pdv/ | dialog none | search \"ce\" | lines 0 | sounds 0 | errors ")) << dono(outro);
        x11::key(QStringLiteral("BackSpace BackSpace"));
        EXPECT_TRUE(pela_janela::emRepouso());
    });
}

// F9 twice, the payment page and then the finishing progress, with the
// person clicking another program a moment after each and typing there
// (F9 too), coming back by Alt+Tab between them: the sale is stored as the
// keys typed in the program make it, the other program got its own keys,
// and it still has the keyboard once the last one is typed.
TEST_F(DialogoEOutroPrograma, F9TwiceWithAClickOnAnotherProgramAfterEachLeavesEachKeyWhereItWasTyped) {
    emCadaCaso(std::initializer_list<const char *>{"0", "0.05", "0.2"}, [](const char *s) { return std::string("the click ") + s + " s after F9"; },
               [&](const char *s, const QPointer<PdvPage> &pdv, const Marca &m, int bipes) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_TRUE(devolver());
        const QRect tela = janela()->screen()->geometry();
        x11::xdotool({QStringLiteral("mousemove"), QString::number(tela.right() - 5), QString::number(tela.bottom() - 5)});
        digitar(QStringLiteral("c e s t Down Return"), 60);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == 1; }, espera(20000))) << estado(pdv);
        ASSERT_TRUE(pela_janela::emRepouso()) << estado(pdv);
        const QString clique = QStringLiteral("sleep %1; xdotool mousemove %2 %3 click 1; n=0; until [ \"$(xdotool getwindowfocus -f)\" = %4 ] || [ $n -gt 500 ]; "
                                              "do sleep 0.005; n=$((n+1)); done; ")
                                   .arg(QString::fromLatin1(s))
                                   .arg(outro.centro().x())
                                   .arg(outro.centro().y())
                                   .arg(outro.janela());
        const QString volta = QStringLiteral("xdotool keydown alt key Tab sleep 0.1 keyup alt; n=0; while [ \"$(xdotool getwindowfocus -f)\" = %1 ] && [ $n -lt 500 ]; "
                                             "do sleep 0.01; n=$((n+1)); done; sleep 0.3; ")
                                  .arg(outro.janela());
        auto foco = std::make_shared<QString>();
        auto *p = new QProcess;
        QObject::connect(p, &QProcess::finished, p, [p, foco, vivo = roteiroAndando()] {
            *foco = QString::fromLatin1(p->readAllStandardOutput()).trimmed();
            p->deleteLater();
        });
        p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xdotool key F9; ") + clique + QStringLiteral("xdotool key --delay 30 F9 a b; ") + volta +
                                                             QStringLiteral("xdotool key --delay 60 p F9; ") + clique +
                                                             QStringLiteral("xdotool key --delay 30 c F9 d; xdotool getwindowfocus -f")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !foco->isEmpty(); }, espera(30000)));
        // Alt, of the way back, reaches it too.
        EXPECT_EQ(outro.teclas().join(u' ').toStdString(), "F9 a b Alt_L c F9 d");
        EXPECT_EQ(nome(foco->toULongLong(), outro), "the other program");
        ASSERT_TRUE(devolver());
        EXPECT_EQ(deixado(pdv, m, bipes), std::string("kind 1 | cesta x1 | discount 0.00 | 3:50.00 | total 50.00") + kNada);
    });
}

// The login's progress as the person clicks another program a moment after
// Enter (or as the progress comes up) and types there: the dashboard comes,
// the other program keeps the keyboard and gets every key; back by Alt+Tab,
// the program's window has it.
TEST_F(DialogoEOutroPrograma, TheLoginsProgressWhileThePersonIsInAnotherProgramLeavesTheKeyboardThere) {
    emCadaCaso(std::initializer_list<const char *>{"0", "0.02", "0.1", nullptr},
               [](const char *s) { return s ? std::string("the click ") + s + " s after Enter" : std::string("the click as the progress comes"); },
               [&](const char *s, const QPointer<PdvPage> &, const Marca &, int) {
        OutroPrograma outro;
        ASSERT_TRUE(outro.janela());
        ASSERT_TRUE(devolver());
        modular::Modular::to().navigate(QStringLiteral("/operador/login/"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return visivel(pagina(), QStringLiteral("senha")) != nullptr; }, espera(30000))) << nav().currentPath().toStdString();
        QWidget *senha = visivel(pagina(), QStringLiteral("senha"));
        if (auto *campo = senha->findChild<QLineEdit *>()) senha = campo;
        pela_janela::clicar(senha);
        std::unique_ptr<AoMostrar> aoMostrar;
        if (!s) aoMostrar = std::make_unique<AoMostrar>(QStringLiteral("loading dialog"), [&] { rodarDepois(paraOOutro(outro, "a b Return c")); });
        rodarSemParar(QStringLiteral("xdotool key --delay 30 1 2 3 4 Return") +
                      (s ? QStringLiteral("; sleep %1; ").arg(QString::fromLatin1(s)) + paraOOutro(outro, "a b Return c") : QString()));
        if (aoMostrar) EXPECT_TRUE(QTest::qWaitFor([] { return ScriptVivo::andando() == 0; }, espera(30000)));
        EXPECT_EQ(outro.recebidas(4).toStdString(), "a b Return c");
        EXPECT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String("/dashboard/") && !QApplication::activeModalWidget(); }, espera(30000)))
            << nav().currentPath().toStdString();
        EXPECT_TRUE(pela_janela::emRepouso());
        EXPECT_EQ(dono(outro), "the other program");
        rodarSemParar(QStringLiteral("xdotool keydown alt key Tab sleep 0.1 keyup alt; sleep 0.3"));
        EXPECT_EQ(dono(outro), "the program's QWidgetWindow runner::RunnerWindowClassWindow");
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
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
