// Every kind of dialog, opened from a program window that is not in the middle
// of the screen, on a desktop with a window manager: it must come up centred
// over the window that opened it and hold the keyboard at once, so that the
// first Enter or Esc typed on the real keyboard acts on it.
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/ativacao_dialog.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/informar_quantidade_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/observation_dialog.h"
#include "app/shared/components/dialogs/printer_error_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/comprovante/impressao_comprovante_exceptions.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/root_app.h"
#include "tests/support/window_input.h"
#include "tests/window_manager/formulario_produto.h"
#include "tests/window_manager/x11_tools.h"
#include "tests/support/guardado.h"

#include <atomic>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QThread>
#include <QToolButton>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using testing_ui::waitFor;

namespace {

// The program's window, away from the screen's middle so that "centred on the
// screen" and "centred over the window" differ.
class ProgramWindow {
public:
    ProgramWindow() {
        window.setObjectName(QStringLiteral("program window"));
        auto *col = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("abrir"));
        col->addWidget(button);
        window.setGeometry(560, 200, 760, 520);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window manager gave the window the keyboard";
    }
    QWidget window;
    QPushButton *button;
};

// Runs action once the modal widget named `name` (object or class name) is on screen (with
// `onceActive`, once the window manager has also given it the keyboard; the
// test then waits for nothing while the window manager frames the dialog).
void whenModalNamed(const QString &name, std::function<void(QWidget *)> action, bool onceActive = false) {
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [timer, action, name, elapsed, onceActive] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool found = modal && (modal->objectName() == name || QLatin1String(modal->metaObject()->className()) == name) &&
                           modal->isVisible() &&
                           (!onceActive || QApplication::activeWindow() == modal);
        if (found || elapsed->elapsed() > 8000) {
            timer->stop();
            timer->deleteLater();
            if (found) action(modal);
        }
    });
    timer->start();
}

struct Seen {
    QString name;
    QPoint centre;
    QRect geometry;
    bool active = false;
    quint64 xFocus = 0;
    quint64 winId = 0;
};

// Once Qt has moved its keyboard focus to the dialog's window. Qt's own wait
// for an active window already returns while the focus is still on the
// window that opened the dialog, and a key typed then goes to that window,
// which the modal dialog blocks: the key is lost.
bool holdsQtsKeyboard(Guardado<QWidget> d, int ms = 5000) {
    return QTest::qWaitFor([d] { return d->windowHandle() && QGuiApplication::focusWindow() == d->windowHandle(); }, ms);
}

// Where the X server shows the dialog, and which window holds the keyboard.
void look(Seen &seen, Guardado<QWidget> d) {
    seen.name = d->objectName();
    seen.winId = quint64(d->winId());
    seen.xFocus = x11::focusedWindowOnceItIs(seen.winId);
    // A dialog that has just grown is moved back to the middle: the X server
    // shows it there once the window manager has carried the move out, which
    // on a loaded machine can take seconds. Looked at once it stays there.
    QElapsedTimer t;
    t.start();
    seen.geometry = x11::geometry(seen.winId);
    int quietas = 0;
    while (quietas < 5 && t.elapsed() < 10000) {
        QTest::qWait(20);
        const QRect agora = x11::geometry(seen.winId);
        quietas = agora == seen.geometry && agora == d->geometry() ? quietas + 1 : 0;
        seen.geometry = agora;
    }
    seen.centre = seen.geometry.center();
}

// A key that did not reach the dialog must fail the test, not hang it.
void closeIfStillOpen(QWidget *d, int ms = 4000) {
    QPointer<QDialog> dialog(qobject_cast<QDialog *>(d));
    QTimer::singleShot(ms, [dialog] {
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << dialog->objectName().toStdString() << " was still open: the key did not reach it";
            dialog->done(QDialog::Rejected);
        }
    });
}

// Waits for the dialog to be mapped and active, reads where it stands and who
// holds the keyboard, then types `key` on the X keyboard.
void inspectThenType(Seen &seen, const QString &key, QWidget *below = nullptr) {
    testing_ui::whenModal(
        [&seen, key](Guardado<QWidget> d) {
            seen.active = holdsQtsKeyboard(d);
            look(seen, d);
            x11::key(key);
            closeIfStillOpen(d);
        },
        below);
}

void expectOverWindow(const Seen &seen, const ProgramWindow &w, bool sheet = false) {
    const QRect host = x11::geometry(quint64(w.window.winId()));
    EXPECT_TRUE(seen.active) << seen.name.toStdString() << ": the dialog's window is the active one";
    EXPECT_EQ(seen.xFocus, seen.winId) << seen.name.toStdString() << ": X gives the keyboard to the dialog";
    if (sheet) {
        // A sheet rises from the window's bottom edge, as wide as the window.
        EXPECT_NEAR(seen.geometry.bottom(), host.bottom(), 2) << seen.name.toStdString();
        EXPECT_NEAR(seen.geometry.left(), host.left(), 2) << seen.name.toStdString();
        EXPECT_NEAR(seen.geometry.width(), host.width(), 2) << seen.name.toStdString();
        return;
    }
    const auto where = [&] {
        return QStringLiteral("%1 at %2,%3 %4x%5 over %6,%7 %8x%9")
            .arg(seen.name)
            .arg(seen.geometry.x())
            .arg(seen.geometry.y())
            .arg(seen.geometry.width())
            .arg(seen.geometry.height())
            .arg(host.x())
            .arg(host.y())
            .arg(host.width())
            .arg(host.height())
            .toStdString();
    };
    EXPECT_NEAR(seen.centre.x(), host.center().x(), 2) << where();
    EXPECT_NEAR(seen.centre.y(), host.center().y(), 2) << where();
}

// A dialog opened from another one: centred over it, holding the keyboard.
void expectCentredOver(const Seen &seen, const Seen &host) {
    EXPECT_EQ(seen.xFocus, seen.winId) << seen.name.toStdString() << ": X gives the keyboard to the dialog";
    const auto where = [&] { return QStringLiteral("%1 at %2,%3").arg(seen.name).arg(seen.geometry.x()).arg(seen.geometry.y()).toStdString(); };
    EXPECT_NEAR(seen.centre.x(), host.centre.x(), 2) << where();
    EXPECT_NEAR(seen.centre.y(), host.centre.y(), 2) << where();
}

}  // namespace

TEST(DialogPlacement, MessageDialogsOpenCentredAndTakeEnterAndEsc) {
    ProgramWindow w;
    ErrorDialog::setBeeper([] {});
    struct Case {
        const char *name;
        QString key;
        std::function<QVariant(QWidget *)> open;
        QVariant expected;
    };
    const std::vector<Case> cases{
        {"confirm, Enter", "Return",
         [](QWidget *c) { return QVariant(ConfirmDialog::confirm(c, QStringLiteral("Título"), QStringLiteral("Mensagem"))); },
         QVariant(true)},
        {"confirm, Esc", "Escape",
         [](QWidget *c) { return QVariant(ConfirmDialog::confirm(c, QStringLiteral("Título"), QStringLiteral("Mensagem"))); },
         QVariant(false)},
        {"ok, Enter", "Return", [](QWidget *c) { return QVariant(ConfirmDialog::ok(c, QStringLiteral("Pronto."))); },
         QVariant(true)},
        {"info, Enter", "Return", [](QWidget *c) { return QVariant(InfoDialog::ok(c, QStringLiteral("Aceito."))); },
         QVariant(true)},
        {"success, Enter", "Return",
         [](QWidget *c) {
             SuccessDialog::ok(c, QStringLiteral("Salvo."));
             return QVariant(QStringLiteral("closed"));
         },
         QVariant(QStringLiteral("closed"))},
        {"error, Esc", "Escape",
         [](QWidget *c) {
             ErrorDialog::show(c, QStringLiteral("Falhou."));
             return QVariant(QStringLiteral("closed"));
         },
         QVariant(QStringLiteral("closed"))},
        {"observation, Esc", "Escape",
         [](QWidget *c) {
             const auto a = ObservationDialog::show(c, QStringLiteral("Você está fazendo uma sangria."), [](const QString &) {},
                                                    QStringLiteral("Sangria"));
             return a ? QVariant(*a) : QVariant(QStringLiteral("nothing"));
         },
         QVariant(QStringLiteral("nothing"))},
        {"quantity, digit then Enter", "5 Return",
         [](QWidget *c) {
             const auto q = InformarQuantidadeDialog::show(c, 1, 1, 0);
             return q ? QVariant(*q) : QVariant();
         },
         QVariant(5.0)},
        {"printer error, Esc", "Escape",
         [](QWidget *c) {
             const auto a = PrinterErrorDialog::show(c, std::make_exception_ptr(std::runtime_error("sem papel")));
             return a ? QVariant(*a) : QVariant(QStringLiteral("nothing"));
         },
         QVariant(QStringLiteral("nothing"))},
        {"delete sheet, Esc", "Escape", [](QWidget *c) { return QVariant(DeleteConfirmationWidget::show(c)); },
         QVariant(false)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        inspectThenType(seen, c.key);
        const QVariant answer = c.open(w.button);
        expectOverWindow(seen, w, QString::fromLatin1(c.name).contains(QLatin1String("sheet")));
        EXPECT_EQ(answer, c.expected);
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &w.window; }))
            << "the keyboard goes back to the program's window";
    }
    ErrorDialog::setBeeper({});
}

TEST(DialogPlacement, ProgressAndStepDialogsOpenCentredAndHoldTheKeyboard) {
    ProgramWindow w;
    {
        Seen seen;
        std::atomic<bool> visto{false};
        testing_ui::whenProgress([&seen, &visto](Guardado<QWidget> d) {
            seen.active = holdsQtsKeyboard(d);
            look(seen, d);
            visto = true;
        });
        // The work waits until the dialog has been looked at, focus and place
        // included: ending it earlier closes the dialog under the look.
        const int r = LoadingDialog::inProgress<int>(w.button, QStringLiteral("Salvando..."), [&visto](LoadingDialogController &) {
            const QDeadlineTimer limite(10000);
            while (!visto && !limite.hasExpired()) QThread::msleep(5);
            return 7;
        });
        EXPECT_EQ(r, 7);
        expectOverWindow(seen, w);
    }
    {
        // A finished run without automatic closing shows its success; Enter closes it.
        QList<StepPtr> steps{std::make_shared<StepStore>(QStringLiteral("Confirmar sangria"),
                                                         QStringLiteral("Confirmando sangria..."),
                                                         [](StepStore &, bool) {}, QStringLiteral("Sangria confirmada"))};
        Seen seen;
        testing_ui::whenModal([&seen, steps](Guardado<QWidget> d) {
            waitFor([&] { return steps.first()->statusSuccess(); });
            seen.active = holdsQtsKeyboard(d);
            look(seen, d);
            x11::key(QStringLiteral("Return"));
            closeIfStillOpen(d);
        });
        QElapsedTimer t;
        t.start();
        StepperLoadingDialog::show(w.button, steps, std::nullopt, false);
        EXPECT_LT(t.elapsed(), 8000) << "Enter closed the finished step dialog";
        expectOverWindow(seen, w);
    }
}

// The receipts dialog of the last sale: IMPRIMIR prints behind "Imprimindo..."
// and, with no printer set up, "Ops! Impressora não configurada." opens from
// there; it must come up over the receipts dialog, not in the screen's corner.
TEST(DialogPlacement, ThePrinterSettingsErrorOpenedFromADialogIsCentredOverIt) {
    ProgramWindow w;
    ErrorDialog::setBeeper([] {});
    Seen outer, inner;
    QString texto;
    DefaultDialogOptions o;
    o.title = QStringLiteral("Impressão de comprovantes");
    o.objectName = QStringLiteral("receipts dialog");
    Guardado<DefaultDialog> receipts = nullptr;
    o.actions = QList<DialogAction>{DialogAction::text(
        QStringLiteral("IMPRIMIR"),
        [&receipts] {
            LoadingDialog::inProgressOnUi<void>(receipts, QStringLiteral("Imprimindo..."), [&receipts](LoadingDialogController &) {
                PrinterErrorDialog::show(receipts, std::make_exception_ptr(PrinterNotConfiguredException()));
            });
            receipts->closeWith(true);
        },
        QStringLiteral("Btn Imprimir"))};
    receipts = new DefaultDialog(new QLabel(QStringLiteral("Venda não fiscal")), o, w.button);
    testing_ui::whenModal([&](Guardado<QWidget> d) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(d, 5000));
        look(outer, d);
        // "Imprimindo..." first, then the error over it.
        whenModalNamed(QStringLiteral("printer settings dialog"), [&](Guardado<QWidget> erro) {
            for (auto *l : erro->findChildren<QLabel *>())
                if (l->text() != QStringLiteral("Ops!")) texto = l->text();
            inner.active = holdsQtsKeyboard(erro);
            look(inner, erro);
            x11::key(QStringLiteral("Escape"));
            closeIfStillOpen(erro);
        });
        window_input::click(d->findChild<QPushButton *>(QStringLiteral("Btn Imprimir")));
    });
    receipts->execAnswer();
    delete receipts;
    EXPECT_EQ(texto, QStringLiteral("Impressora não configurada."));
    EXPECT_TRUE(inner.active);
    EXPECT_EQ(inner.xFocus, inner.winId) << "the error holds the keyboard";
    EXPECT_NEAR(inner.centre.x(), outer.geometry.center().x(), 2)
        << "at " << inner.geometry.x() << "," << inner.geometry.y();
    EXPECT_NEAR(inner.centre.y(), outer.geometry.center().y(), 2)
        << "at " << inner.geometry.x() << "," << inner.geometry.y();
    ErrorDialog::setBeeper({});
}

namespace {
// The step dialog has run its steps and shows how they ended, at its final size.
bool terminou(QWidget *passos) {
    auto *d = qobject_cast<StepperLoadingDialog *>(passos);
    if (!d || !d->controller()->operacaoFinalizada.value()) return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return true;
}
}  // namespace

// The counter of the program's own root, driven on the X server as an operator
// does: the till opened in its dialog at the counter's start, then "Suprimento"
// and "Sangria" from the side menu, each typed on the keyboard. The
// observation dialog the value dialog opens, and the step dialog after it,
// come up centred over the value dialog (not at the screen's left edge) and
// take the keys; every time, not only the first.
TEST(DialogPlacement, DialogsOpenedFromTheSideMenusCashDialogsAreCentredOverThem) {
    ErrorDialog::setBeeper([] {});
    root_app::Root root;
    ASSERT_TRUE(root_app::mostrarAtiva(root, QRect(60, 40, 1200, 700))) << "the window manager gave the window the keyboard";
    ASSERT_TRUE(inserirEmpresaLoja(*SQFLiteHelper::getDb(), QStringLiteral("Mercado Teste")));
    auto movimentos = [] {
        return SQFLiteHelper::getDb()->query(QStringLiteral("SELECT (SELECT COUNT(*) FROM suprimento) + (SELECT COUNT(*) FROM sangria) AS n"))
            .value(0)
            .value(QStringLiteral("n"))
            .toInt();
    };

    // Value dialog → observation dialog → step dialog, each looked at once it
    // holds the keyboard; the value typed on the keyboard, the observation
    // confirmed, the steps closed by Enter.
    struct Vistos {
        Seen valor, observacao, passos;
    };
    auto digitar = [&movimentos](const QString &teclas, Vistos &v) {
        const int antes = movimentos();
        const auto passos = [&v, antes, &movimentos](Guardado<QWidget> st) {
            waitFor([&] { return movimentos() > antes && terminou(st); }, 5000);
            look(v.passos, st);
            x11::key(QStringLiteral("Return"));
            closeIfStillOpen(st);
        };
        const auto observacao = [&v, passos](Guardado<QWidget> o) {
            look(v.observacao, o);
            whenModalNamed(QStringLiteral("stepper loading dialog"), passos, true);
            window_input::click(o->findChild<QPushButton *>(QStringLiteral("btn confirmar")));
        };
        whenModalNamed(
            QStringLiteral("sangria suprimento dialog"),
            [&v, teclas, observacao](Guardado<QWidget> d) {
                look(v.valor, d);
                whenModalNamed(QStringLiteral("observation dialog"), observacao, true);
                x11::key(teclas);
                closeIfStillOpen(d, 15000);
            },
            true);
    };
    auto sobreOValor = [](const Vistos &v) {
        ASSERT_FALSE(v.valor.geometry.isEmpty()) << "the value dialog opened";
        for (const Seen *s : {&v.observacao, &v.passos}) {
            SCOPED_TRACE(s->name.toStdString());
            ASSERT_FALSE(s->geometry.isEmpty()) << "the dialog opened and took the keyboard";
            expectCentredOver(*s, v.valor);
        }
    };

    // The counter opens on a closed till: its opening dialog, 100,00 and Enter.
    Seen abertura, passosAbertura;
    whenModalNamed(
        QStringLiteral("abertura caixa dialog"),
        [&](Guardado<QWidget> d) {
            look(abertura, d);
            whenModalNamed(
                QStringLiteral("stepper loading dialog"),
                [&](Guardado<QWidget> st) {
                    waitFor([&] { return movimentos() > 0 && terminou(st); }, 5000);
                    look(passosAbertura, st);
                    x11::key(QStringLiteral("Return"));
                    closeIfStillOpen(st);
                },
                true);
            x11::key(QStringLiteral("1 0 0 0 0 Return"));
            closeIfStillOpen(d, 15000);
        },
        true);
    ASSERT_TRUE(root.nav().push(QStringLiteral("/pdv/")));
    Guardado<PdvPage> page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        page = qobject_cast<PdvPage *>(root.nav().currentPage());
        return page && page->controller().temCaixaAberto.value() && !QApplication::activeModalWidget();
    }, 20000)) << "the till was opened in its dialog";
    EXPECT_NEAR(passosAbertura.centre.x(), abertura.centre.x(), 2);
    EXPECT_NEAR(passosAbertura.centre.y(), abertura.centre.y(), 2);

    struct Caso {
        const char *entrada, *teclas;
    };
    // Each time, not only the first: the window manager frames every dialog anew.
    for (const Caso &caso : {Caso{"Suprimento", "5 0 0 0 0 Return"}, Caso{"Sangria", "2 0 0 0 0 Return"},
                             Caso{"Suprimento", "2 5 0 0 Return"}, Caso{"Sangria", "1 0 0 0 Return"}}) {
        SCOPED_TRACE(caso.entrada);
        const int antes = movimentos();
        const QPoint botao = page->botaoMenu()->mapToGlobal(page->botaoMenu()->rect().center());
        x11::click(botao.x(), botao.y());
        Guardado<QWidget> linha = nullptr;
        ASSERT_TRUE(waitFor([&] {
            linha = page->menuLateral() ? page->menuLateral()->linha(QString::fromLatin1(caso.entrada)) : nullptr;
            return linha && linha->isVisible();
        }, 5000)) << "the side menu shows the entry";
        root_app::settle();
        Vistos v;
        digitar(QString::fromLatin1(caso.teclas), v);
        const QPoint onde = linha->mapToGlobal(linha->rect().center());
        x11::click(onde.x(), onde.y());
        ASSERT_TRUE(waitFor([&] { return movimentos() > antes && !QApplication::activeModalWidget(); }, 20000))
            << "the movement was stored and its dialogs closed";
        sobreOValor(v);
    }
    ErrorDialog::setBeeper({});
}

namespace {
// Clicks the widget of that name in the window with the X pointer, once the
// window stands still where the program put it (a dialog that grew as its
// content came is moved back to the middle first). The point is taken from
// where X shows the window: Qt's own idea of a window's place can lag behind
// the window manager's move.
void clicarPeloX(Guardado<QWidget> janela, const QString &nome) {
    QPointer<QWidget> alvo;
    QRect naTela;
    int leiturasIguais = 0;
    waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        alvo = janela->findChild<QWidget *>(nome);
        const QRect agora = x11::geometry(quint64(janela->winId()));
        leiturasIguais = agora == naTela && agora == janela->geometry() ? leiturasIguais + 1 : 0;
        naTela = agora;
        return alvo && alvo->isVisible() && leiturasIguais >= 2;
    }, 5000);
    ASSERT_TRUE(alvo) << nome.toStdString();
    const QPoint onde = naTela.topLeft() + alvo->mapTo(janela, alvo->rect().center());
    x11::click(onde.x(), onde.y());
}
}  // namespace

// A catalogue order whose import failed, removed from the delivery board's
// failed-orders list by clicks: "Deseja realmente remover o pedido?" comes up
// centred over the order's dialog it was asked from and takes the keys; Esc
// answers it and keeps the order.
TEST(DialogPlacement, TheOrderRemovalQuestionIsCentredOverTheOrderDialog) {
    ErrorDialog::setBeeper([] {});
    root_app::Root root;
    ASSERT_TRUE(root_app::mostrarAtiva(root, QRect(60, 40, 1200, 700))) << "the window manager gave the window the keyboard";
    auto db = SQFLiteHelper::getDb();
    ASSERT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Lanches Teste")));
    db->execute(QStringLiteral("INSERT INTO integracoes_pedido_error (id_integracoes_pedido_error, data_hora_criado, id_pedido, "
                               "integrador, json, error) VALUES ('erro-51', '2026-03-01T12:00:00.000', '51', 2, ?, 'Falhou.')"),
                {QString::fromStdString(pedidos_catalogo::delivery(51).dump())});
    const auto vivo = [&db] {
        return db->query(QStringLiteral("SELECT COUNT(*) AS n FROM integracoes_pedido_error WHERE data_hora_deletado IS NULL"))
            .value(0)
            .value(QStringLiteral("n"))
            .toInt();
    };
    ASSERT_TRUE(root.nav().push(QStringLiteral("/delivery/")));
    ASSERT_TRUE(waitFor([&] {
        auto *quadro = qobject_cast<DeliveryPage *>(root.nav().currentPage());
        QWidget *icone = quadro ? quadro->findChild<QWidget *>(QStringLiteral("PedidoErrorIconButton")) : nullptr;
        return icone && icone->isVisible() && !QApplication::activeModalWidget();
    }, 10000)) << "the board shows its failed-orders button";
    root_app::settle();

    Seen detalhe, pergunta;
    QString texto;
    bool voltou = false;
    const auto esc = [](QWidget *d) {
        x11::key(QStringLiteral("Escape"));
        closeIfStillOpen(d);
    };
    whenModalNamed(
        QStringLiteral("IntegracoesPedidoErrorDialog"),
        [&](Guardado<QWidget> lista) {
            whenModalNamed(
                QStringLiteral("PedidoCatalogoErrorDialog"),
                [&](Guardado<QWidget> d) {
                    look(detalhe, d);
                    whenModalNamed(
                        QStringLiteral("ConfirmDialog"),
                        [&](Guardado<QWidget> c) {
                            look(pergunta, c);
                            if (auto *m = c->findChild<QLabel *>(QStringLiteral("dialog message"))) texto = m->text();
                            // Esc answers the question; the order's dialog, then the list, take the next ones.
                            whenModalNamed(QStringLiteral("PedidoCatalogoErrorDialog"), [&](Guardado<QWidget> d2) {
                                voltou = true;
                                whenModalNamed(QStringLiteral("IntegracoesPedidoErrorDialog"), esc, true);
                                esc(d2);
                            }, true);
                            esc(c);
                        },
                        true);
                    clicarPeloX(d, QStringLiteral("Btn remover da lista"));
                },
                true);
            clicarPeloX(lista, QStringLiteral("pedido com erro 51"));
        },
        true);
    clicarPeloX(root.widget.get(), QStringLiteral("PedidoErrorIconButton"));
    ASSERT_TRUE(waitFor([&] { return voltou && !QApplication::activeModalWidget(); }, 20000)) << "the dialogs opened and closed";
    EXPECT_EQ(texto, QStringLiteral("Deseja realmente remover o pedido?"));
    ASSERT_FALSE(detalhe.geometry.isEmpty());
    ASSERT_FALSE(pergunta.geometry.isEmpty());
    expectCentredOver(pergunta, detalhe);
    EXPECT_EQ(vivo(), 1) << "Esc removed nothing";
    ErrorDialog::setBeeper({});
}

// "Importar produto através do código de barras" on the product form, the code
// typed on the keyboard: "Dados encontrados", the summary of what the lookup
// found, comes up centred over the lookup dialog it was opened from and takes
// the keys (Esc leaves it, and the form keeps what it had).
TEST(DialogPlacement, TheSummaryOfTheProductLookupIsCentredOverTheLookupDialog) {
    ErrorDialog::setBeeper([] {});
    FakeHttpServer consulta;
    consulta.Get("/v1/produtos/consulta/(.*)", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"descricao": "Refrigerante Cola 2L", "unidade": "UN", "numero_casas_decimais": 0, "ncm": "22021000"})",
                        "application/json");
    });
    consulta.start();
    os::InstallationSettings::setForTesting(QStringLiteral("PRODUTO_API_URL"), consulta.base());
    os::InstallationSettings::setForTesting(QStringLiteral("PRODUTO_API_TOKEN"), QString(244, QLatin1Char('T')));
    {
        root_app::Root root;
        Guardado<ProdutoCadastroPage> page = abrirFormularioDeProduto(root);
        ASSERT_TRUE(page) << "the window holds the keyboard and the form is up";

        Seen busca, resumo;
        whenModalNamed(
            QStringLiteral("CadastroAutomaticoProdutoDialog"),
            [&](Guardado<QWidget> d) {
                look(busca, d);
                whenModalNamed(
                    QStringLiteral("CadastroAutomaticoResumoProduto"),
                    [&](Guardado<QWidget> r) {
                        resumo.active = true;
                        // The lookup may have changed its size (and so its place) since it opened.
                        busca.geometry = x11::geometry(busca.winId);
                        busca.centre = busca.geometry.center();
                        look(resumo, r);
                        x11::key(QStringLiteral("Escape"));
                        closeIfStillOpen(r);
                    },
                    true);
                x11::key(QStringLiteral("7 8 9 4 9 0 0 0 1 1 5 1 7 Return"));
                closeIfStillOpen(d, 15000);
            },
            true);
        clicarPeloX(root.widget.get(), QStringLiteral("Botão - Cadastro automático produto"));
        ASSERT_TRUE(waitFor([&] { return resumo.active && !QApplication::activeModalWidget(); }, 20000))
            << "the summary opened with the keyboard and Esc closed it";
        ASSERT_FALSE(busca.geometry.isEmpty());
        expectCentredOver(resumo, busca);
        EXPECT_EQ(page->campo(QStringLiteral("Descrição"))->text(), QString()) << "Esc used none of the data found";
    }
    os::InstallationSettings::setForTesting(QStringLiteral("PRODUTO_API_URL"), std::nullopt);
    os::InstallationSettings::setForTesting(QStringLiteral("PRODUTO_API_TOKEN"), std::nullopt);
    consulta.stop();
    ErrorDialog::setBeeper({});
}
