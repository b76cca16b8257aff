/*
 * Drives the progress dialogs through their real windows: work starts on a worker thread or on the
 * screen's own, keys and clicks reach the dialog meanwhile, and the result, the error or the
 * closing is checked afterwards. Calls such as inProgress block, so whatever must happen during
 * them is set up first, through whenProgress or a sampling timer. A step dialog opened as an
 * object leaves the test running, and waitFor turns the loop until a StepStore reaches the wanted
 * status. The Recorder's lists are read once the run has stopped.
 */
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/services/wait_off_ui.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"
#include "tests/support/tela_durante_espera.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace testing_ui;

TEST(LoadingDialog, AnswersTheResultOrRaisesTheErrorAndClosesItself) {
    QWidget page;
    page.show();
    // inProgress blocks here until the work is done and hands back what the lambda returned; the
    // dialog is gone by then, so no modal widget is left.
    const int value = LoadingDialog::inProgress<int>(&page, "Salvando...", [](LoadingDialogController &c) {
        c.setMessage("Quase lá...");
        return 42;
    });
    EXPECT_EQ(value, 42);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(page.isVisible()) << "the page beneath stays";
    EXPECT_THROW(LoadingDialog::inProgress<void>(&page, "Salvando...",
                                                 [](LoadingDialogController &) { throw std::runtime_error("falhou"); }),
                 std::runtime_error);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(LoadingDialog, CancelReachesTheWork) {
    std::atomic<bool> callbackRan{false};
    std::atomic<bool> started{false};
    QString textAfterCancel;
    bool noCancelButtonWhenNotCancelable = false;
    whenProgress([&](Guardado<QWidget> d) {
        // started is set after setCancelCallback, so a click made from here on finds the callback
        // in place.
        waitFor([&] { return started.load(); });
        auto *cancel = d->findChild<QPushButton *>("btn cancelar loading");
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), "Cancelar");
        window_input::key(d, Qt::Key_Escape);  // Esc leaves it open
        EXPECT_TRUE(d->isVisible());
        window_input::click(cancel);
        // Read right after the click, while the worker may still be sending its Lote texts: the
        // cancelling notice must win over them.
        textAfterCancel = d->findChild<QLabel *>("loading text")->text();
    });
    EXPECT_THROW(LoadingDialog::inProgress<int>(
                     nullptr, "Transmitindo...",
                     [&](LoadingDialogController &c) {
                         c.setCancelCallback([&] { callbackRan = true; });
                         started = true;
                         // At most 500 rounds of 5 ms, about 2.5 s. After the cancel a setMessage
                         // throws LoadingDialogCancelException and ends the work; the return below
                         // is reached when no cancel came, and the test then fails.
                         for (int i = 0; i < 500; ++i) {  // the work polls through its progress texts
                             c.setMessage(QString("Lote %1").arg(i));
                             QThread::msleep(5);
                         }
                         return 1;
                     },
                     true),
                 LoadingDialogCancelException);
    EXPECT_EQ(textAfterCancel, "Cancelando, aguarde...");
    EXPECT_TRUE(callbackRan);

    // The last argument is left out here, so the dialog isn't cancelable and must not offer the
    // button; the work lasts 50 ms to keep it up for a moment.
    whenProgress([&](QWidget *d) { noCancelButtonWhenNotCancelable = !d->findChild<QPushButton *>("btn cancelar loading"); });
    LoadingDialog::inProgress<void>(nullptr, "x", [](LoadingDialogController &) { QThread::msleep(50); });
    EXPECT_TRUE(noCancelButtonWhenNotCancelable);
}

// A progress asked from the work of one already on screen (a form's save
// inside the frame's progress) shows in that one: never two at once, the
// inner text while it runs, the outer one back after, errors passed on.
TEST(LoadingDialog, AProgressAskedInsideAnotherShowsInTheOneOnScreen) {
    QWidget page;
    page.show();
    int juntos = 0;
    QStringList textos;
    QTimer amostra;
    amostra.setInterval(5);
    // Samples every 5 ms while an event loop turns on the screen's thread: the greatest number of
    // visible dialogs seen together goes to juntos, and a text goes to textos when it differs from
    // the last one noted.
    QObject::connect(&amostra, &QTimer::timeout, [&] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<LoadingDialog *>(w); d && d->isVisible()) {
                ++n;
                const QString t = d->findChild<QLabel *>("loading text")->text();
                if (textos.isEmpty() || textos.last() != t) textos << t;
            }
        juntos = std::max(juntos, n);
    });
    amostra.start();
    std::atomic<bool> noTrabalhador{false};
    QString depois;
    // The outer work runs on the screen's thread and nests three inner progresses: one that
    // answers, one that throws and one that also stays on this thread.
    const int valor = LoadingDialog::inProgressOnUi<int>(&page, "Salvando...", [&](LoadingDialogController &c) {
        const int v = LoadingDialog::inProgress<int>(&page, "Enviando à nuvem...", [&](LoadingDialogController &) {
            noTrabalhador = QThread::currentThread() != QCoreApplication::instance()->thread();
            QThread::msleep(150);
            return 7;
        });
        EXPECT_THROW(LoadingDialog::inProgress<void>(&page, "Removendo...",
                                                     [](LoadingDialogController &) {
                                                         QThread::msleep(50);
                                                         throw std::runtime_error("recusado");
                                                     }),
                     std::runtime_error);
        LoadingDialog::inProgressOnUi<void>(&page, "Gravando...", [](LoadingDialogController &) { QTest::qWait(50); });
        // Taken after all three inner runs, one of them failed, so it shows that the outer text
        // returns on either way out.
        depois = c.message();
        QTest::qWait(30);
        return v;
    });
    amostra.stop();
    EXPECT_EQ(valor, 7);
    EXPECT_TRUE(noTrabalhador) << "the inner work left the screen's thread";
    // Exactly 1 checks both sides: 0 would mean the dialog was never seen, 2 that a second one
    // opened.
    EXPECT_EQ(juntos, 1) << textos.join(" / ").toStdString();
    EXPECT_TRUE(textos.contains("Enviando à nuvem...")) << textos.join(" / ").toStdString();
    EXPECT_TRUE(textos.contains("Removendo...")) << textos.join(" / ").toStdString();
    EXPECT_EQ(depois, "Salvando...");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A blocking wait set off from the screen (a handler, as a click runs it):
// the progress with its text is painted at once and the loop turns while the
// worker blocks; the result or the work's own error comes back. From a worker
// it runs right there; under a progress of the window's own (the steps
// dialog) no second one opens.
TEST(WaitOffUi, AWaitSetOffFromTheScreenShowsItsProgressAtOnce) {
    QWidget page;
    page.show();
    // Runs f from a timer event, as a click handler would run, and turns the loop until it has
    // finished. The wait is what makes the captures by reference hold.
    const auto numEvento = [](const std::function<void()> &f) {
        bool feito = false;
        QTimer::singleShot(0, qApp, [&] {
            f();
            feito = true;
        });
        waitFor([&] { return feito; });
    };
    struct Caso {
        const char *oQue;
        bool falha;
    } casos[] = {{"answered", false}, {"failed", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oQue);
        TelaDuranteEspera tela;
        QString texto;
        whenProgress([&](QWidget *d) { texto = d->findChild<QLabel *>("loading text")->text(); });
        std::optional<int> valor;
        QString erro;
        numEvento([&] {
            tela.marcar();
            try {
                valor = waitOffUi(QStringLiteral("Imprimindo..."), [&] {
                    tela.segurar(600);
                    if (c.falha) throw AppException(QStringLiteral("A impressora recusou a comunicação."));
                    return 5;
                });
            } catch (const AppException &e) {
                erro = e.message();
            }
        });
        EXPECT_EQ(texto, "Imprimindo...");
        EXPECT_GE(tela.msAteProgresso(), 0) << "no progress painted";
        EXPECT_EQ(tela.girou.load(), 1) << "the loop stood still";
        EXPECT_EQ(tela.comProgresso.load(), 1);
        EXPECT_EQ(valor, c.falha ? std::nullopt : std::optional<int>(5));
        EXPECT_EQ(erro, c.falha ? QStringLiteral("A impressora recusou a comunicação.") : QString());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // From a worker: right there, no dialog.
    std::atomic<bool> mesmaThread{false};
    // waitOffUi called off the screen's thread runs its lambda in place: comparing the two thread
    // handles proves that no further thread was used.
    LoadingDialog::inProgress<void>(&page, "Salvando...", [&](LoadingDialogController &) {
        const auto eu = QThread::currentThread();
        waitOffUi(QStringLiteral("Imprimindo..."), [&] { mesmaThread = QThread::currentThread() == eu; });
    });
    EXPECT_TRUE(mesmaThread);

    // A step run on the screen's thread: its dialog is the progress.
    int juntos = 0;
    QTimer amostra;
    amostra.setInterval(5);
    // Counts loading and steps dialogs alike, since what must not happen here is one of each at
    // the same time.
    QObject::connect(&amostra, &QTimer::timeout, [&] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if ((qobject_cast<LoadingDialog *>(w) || qobject_cast<StepperLoadingDialog *>(w)) && w->isVisible()) ++n;
        juntos = std::max(juntos, n);
    });
    amostra.start();
    auto passo = std::make_shared<StepStore>(
        "Imprimir comprovante", "Imprimindo comprovante...",
        [](StepStore &, bool) { waitOffUi(QStringLiteral("Imprimindo..."), [] { QThread::msleep(150); }); }, std::nullopt, true);
    // Set before the dialog shows. Left at its default the action would run on a worker, waitOffUi
    // would run in place and the case meant here would not arise.
    passo->actionOnUiThread = true;
    numEvento([&] { StepperLoadingDialog::show(&page, {passo}); });
    amostra.stop();
    EXPECT_EQ(passo->status.value(), EnumStepStatus::success);
    EXPECT_EQ(juntos, 1) << "a second progress over the steps";
}

namespace {

// Shared by the steps of one test. calls lists attempts in the order they ran, failed ones too,
// with the matching entry of retryFlags saying how each was called; failuresLeft is how many
// throws the failing step still has to make.
struct Recorder {
    QStringList calls;
    QList<bool> retryFlags;
    int failuresLeft = 1;
};

StepPtr step(const QString &name, std::shared_ptr<Recorder> rec, bool fails = false, bool retry = true) {
    return std::make_shared<StepStore>(
        name, name + "...",
        [rec, name, fails](StepStore &, bool tentarNovamente) {
            rec->calls << name;
            rec->retryFlags << tentarNovamente;
            // failuresLeft is counted down only by a failing step, as fails is tested first: its
            // first attempt finds 1 and throws, the retry finds 0 and passes. The leading
            // "Exception: " is there to be stripped by messageError.
            if (fails && rec->failuresLeft-- > 0) throw std::runtime_error("Exception: Falha em " + name.toStdString());
        },
        std::nullopt, retry);
}

}  // namespace

TEST(StepDialog, StopsAtTheFailingStepAndRetriesFromIt) {
    auto rec = std::make_shared<Recorder>();
    QList<StepPtr> steps{step("Salvar", rec), step("Emitir", rec, true), step("Imprimir", rec)};
    StepperLoadingDialog d(steps, std::nullopt, nullptr, true);
    d.show();
    ASSERT_TRUE(waitFor([&] { return steps[1]->statusError(); }));
    EXPECT_EQ(rec->calls, (QStringList{"Salvar", "Emitir"}));
    EXPECT_TRUE(steps[2]->statusPending()) << "the run stopped at the failure";
    EXPECT_EQ(steps[1]->messageError(), "Falha em Emitir");
    EXPECT_TRUE(d.messageShown(1).contains("Falha em Emitir"));
    EXPECT_EQ(d.closeButton()->text(), "OK");
    ASSERT_TRUE(d.retryButton()->isVisible());

    window_input::click(d.retryButton());
    ASSERT_TRUE(waitFor([&] { return d.controller()->operacaoFinalizada.value(); }));
    // Salvar is not repeated, as the retry resumes at Emitir. The flag belongs to the run, not the
    // step: Imprimir gets true although it is its first attempt.
    EXPECT_EQ(rec->calls, (QStringList{"Salvar", "Emitir", "Emitir", "Imprimir"}));
    EXPECT_EQ(rec->retryFlags, (QList<bool>{false, false, true, true}));
    EXPECT_EQ(steps[1]->messageError(), "Falha em Emitir") << "a step that succeeds on retry keeps its old message";
    ASSERT_TRUE(waitFor([&] { return !d.isVisible(); }, 2000)) << "auto close 300 ms after a complete run";
}

TEST(StepDialog, FirstStepFailureReadsVoltarAndNoRetryWhenHidden) {
    auto rec = std::make_shared<Recorder>();
    QList<StepPtr> steps{step("Cancelar transação", rec, true, false), step("Excluir", rec)};
    StepperLoadingController controller(false, steps.first(), steps);
    StepperLoadingDialog d(steps, std::nullopt, &controller);
    d.show();
    ASSERT_TRUE(waitFor([&] { return steps[0]->statusError(); }));
    // A failure in the first step means nothing was completed, and the button reads VOLTAR; in the
    // test above the second step failed and it reads OK.
    EXPECT_EQ(d.closeButton()->text(), "VOLTAR");
    EXPECT_FALSE(d.retryButton()->isVisible());
    // A step type skips the failed step and continues.
    steps[0]->setStatus(EnumStepStatus::success);
    // The failed step is marked done by hand, without an exception, so that init carries on at
    // Excluir instead of running it again.
    steps[0]->setException();
    controller.init();
    ASSERT_TRUE(waitFor([&] { return controller.operacaoFinalizada.value(); }));
    // Longer than the 300 ms of the auto close, so a dialog that closed by mistake would be gone
    // by now.
    QTest::qWait(400);
    EXPECT_TRUE(d.isVisible()) << "without autoClose it stays, showing OK";
    EXPECT_EQ(d.closeButton()->text(), "OK");
    window_input::click(d.closeButton());
    EXPECT_FALSE(d.isVisible());
}

// While a step runs nothing closes the dialog; once the run stopped, Esc and
// the window's close do what the close button does, and after a complete run
// Enter does it too (the success of a withdrawal is read and dismissed).
TEST(StepDialog, EscAndTheWindowsCloseActAsTheCloseButtonOnceTheRunStopped) {
    struct Case {
        const char *name;
        bool fails;
        std::function<void(StepperLoadingDialog &)> leave;
    };
    const Case cases[] = {
        {"Esc after a failure", true, [](StepperLoadingDialog &d) { window_input::key(&d, Qt::Key_Escape); }},
        {"window close after a failure", true, [](StepperLoadingDialog &d) { d.close(); }},
        {"Enter after success", false, [](StepperLoadingDialog &d) { window_input::key(&d, Qt::Key_Return); }},
        {"Esc after success", false, [](StepperLoadingDialog &d) { window_input::key(&d, Qt::Key_Escape); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Holds the step in its loop until the test lets go, so that the closing attempts surely
        // fall while it runs.
        std::atomic<bool> release{false};
        const bool fails = c.fails;
        auto s = std::make_shared<StepStore>(QStringLiteral("Confirmar sangria"), QStringLiteral("Confirmando sangria..."),
                                             [&release, fails](StepStore &, bool) {
                                                 while (!release) QThread::msleep(2);
                                                 if (fails) throw std::runtime_error("Caixa fechado.");
                                             },
                                             QStringLiteral("Sangria confirmada"));
        QWidget page;
        page.show();
        StepperLoadingDialog d({s}, std::nullopt, nullptr, false, &page);
        d.show();
        ASSERT_TRUE(waitFor([&] { return s->statusLoading(); }));
        window_input::key(&d, Qt::Key_Escape);
        window_input::key(&d, Qt::Key_Return);
        d.close();
        EXPECT_TRUE(d.isVisible()) << "nothing closes it while the step runs";
        release = true;
        ASSERT_TRUE(waitFor([&] { return !s->statusLoading(); }));
        // The status may change before the dialog has handled the end of the run; pending events
        // go first so that leave meets a dialog that can be closed.
        QCoreApplication::processEvents();
        c.leave(d);
        EXPECT_TRUE(waitFor([&] { return !d.isVisible(); }));
        EXPECT_TRUE(page.isVisible());
    }
}

TEST(StepDialog, APrintThatSucceedsOnRetryClearsTheOldPrinterError) {
    std::atomic<int> tries{0};
    auto print = std::make_shared<StepImpressora>([&tries] {
        // Post-increment: the first attempt sees 0 and throws, the retry sees 1 and succeeds.
        if (tries++ == 0) throw std::runtime_error("A impressora recusou a comunicação. Verifique o IP configurado.");
    });
    StepperLoadingDialog d({print}, std::nullopt, nullptr, false);
    d.show();
    ASSERT_TRUE(waitFor([&] { return print->statusError(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.messageShown(0).contains("recusou"));
    EXPECT_TRUE(d.findChild<QPushButton *>("btn config impressora"));
    window_input::click(d.retryButton());
    ASSERT_TRUE(waitFor([&] { return print->statusSuccess(); }));
    // The message and the settings button may go a little after the status turns, so both are
    // waited for together. The button may be deleted or just hidden. Unlike a plain StepStore,
    // which keeps its old message after a retry, this step has to drop it.
    ASSERT_TRUE(waitFor([&] {
        auto *b = d.findChild<QPushButton *>("btn config impressora");
        return d.messageShown(0).isEmpty() && (!b || b->isHidden());
    })) << "\"Comprovante impresso\" stands alone: " << d.messageShown(0).toStdString();
    EXPECT_EQ(d.findChild<QLabel *>("step label 0")->text(), "Comprovante impresso");
}

TEST(StepDialog, AutoCloseClosesTheDialogItselfNotThePageBeneath) {
    // Modal and visible, the page becomes the active modal widget once the steps are hidden, which
    // is what a close aimed at the active one would hit.
    QDialog page;
    page.setModal(true);
    page.show();
    auto rec = std::make_shared<Recorder>();
    auto *d = new StepperLoadingDialog({step("Salvar", rec)}, std::nullopt, nullptr, true, &page);
    d->show();
    ASSERT_TRUE(waitFor([&] { return d->controller()->operacaoFinalizada.value(); }));
    d->hide();  // the user closed it already before the delay ran out
    // 400 ms passes the 300 ms delay, so the pending auto close comes due with the dialog already
    // hidden; it must not reach the page instead.
    QTest::qWait(400);
    EXPECT_TRUE(page.isVisible());
    delete d;
}

TEST(StepStore, LongMessagesAndTimeouts) {
    StepStore s("Enviar", "Enviando...", [](StepStore &, bool) {});
    // 96 characters after the prefix, one over the limit of 95, so the short form is 95 of them
    // and three dots; the prefix itself isn't counted.
    s.exception = std::make_exception_ptr(std::runtime_error("Exception: " + std::string(96, 'x')));
    EXPECT_TRUE(s.exibirVerMais());
    EXPECT_EQ(s.messageError(), QString(95, 'x') + "...");
    EXPECT_TRUE(s.toggleShowMore());
    EXPECT_EQ(s.messageError(), QString(96, 'x'));
    s.exception = std::make_exception_ptr(std::runtime_error("TimeoutException after 0:00:30: Sem resposta"));
    EXPECT_EQ(s.messageError(), "Exception after 0:00:30: Sem resposta");
    StepImpressora p([] {});
    EXPECT_EQ(p.label, "Imprimir comprovante");
    EXPECT_EQ(p.labelLoading.value(), "Imprimindo comprovante...");
    EXPECT_EQ(p.labelSuccess, "Comprovante impresso");
    EXPECT_TRUE(p.tentarNovamenteVisible);
}

// A long error, opened with "Ver mais", shows whole: the message gets the
// height its wrapped lines need.
TEST(StepDialog, LongErrorShowsWholeAfterVerMais) {
    // repeated(4) binds to the second literal alone, giving 68 characters plus 4 times 86, 412 in
    // all, far over the 95 of the short form.
    const QString longo = QStringLiteral("Rejeição 539: Duplicidade de NF-e com diferença na chave de acesso. ") +
                          QStringLiteral("A nota já foi autorizada com outra chave; consulte o protocolo e corrija a numeração. ")
                              .repeated(4);
    auto falha = std::make_shared<StepStore>(
        QStringLiteral("Emitir NFC-e"), QStringLiteral("Emitindo..."),
        [longo](StepStore &, bool) { throw std::runtime_error(longo.toStdString()); }, std::nullopt, true);
    QList<StepPtr> steps{falha};
    StepperLoadingDialog d(steps, std::nullopt, nullptr, true);
    d.show();
    ASSERT_TRUE(waitFor([&] { return falha->statusError(); }));
    ASSERT_TRUE(falha->exibirVerMais());
    falha->toggleShowMore();
    // More than 300 can't be the short form, whose 95 characters, dots and link stay far below, so
    // the opened text has reached the dialog.
    ASSERT_TRUE(waitFor([&] { return d.messageShown(0).size() > 300; }));
    const Guardado m = d.findChild<QLabel *>(QStringLiteral("step message 0"));
    ASSERT_TRUE(m);
    // heightForWidth is the height the text needs when wrapped to the label's present width; a
    // lower label would hide its last lines. The next check makes sure the label isn't cut by the
    // dialog's own edge.
    EXPECT_TRUE(waitFor([&] { return m->isVisible() && m->height() >= m->heightForWidth(m->width()); })) << "the wrapped message is cut";
    EXPECT_TRUE(d.rect().contains(m->mapTo(&d, m->rect().bottomRight())));
    d.grab().save(pastaDeSaida() + QStringLiteral("/step_erro_longo.png"));
}

namespace {
// Moves the pointer over the label, through its window, until it hovers the
// link; answers that point in the label's own coordinates.
std::optional<QPoint> sobreOLink(QLabel *m) {
    QString hovered;
    auto c = QObject::connect(m, &QLabel::linkHovered, m, [&hovered](const QString &l) { hovered = l; });
    std::optional<QPoint> found;
    // The link ends the text, so the search goes from the bottom right corner backwards. Steps of
    // 3 and 4 pixels are small enough not to jump over it.
    for (int y = m->height() - 2; y >= 1 && !found; y -= 3)
        for (int x = m->width() - 2; x >= 1 && !found; x -= 4) {
            QTest::mouseMove(window_input::windowOf(m), window_input::inWindow(m, QPoint(x, y)));
            if (!hovered.isEmpty()) found = QPoint(x, y);
        }
    // The lambda writes to a local of this function, so it must not stay connected after the
    // return.
    QObject::disconnect(c);
    return found;
}
}  // namespace

// A failure's text holding quotes, angle brackets and an ampersand (a product's
// name) reads as written: short, and long with "Ver mais" and whole after it.
TEST(StepDialog, AMessageWithQuotesBracketsAndAmpersandReadsAsWritten) {
    const QString curto = QStringLiteral("NCM não informado para o produto \"Cafe torrado 500g\" <b>Marca & Cia</b>");
    const QString longo = curto + QStringLiteral(". Corrija o NCM no cadastro do produto e emita a nota novamente, <sem> \"atalhos\".");
    ASSERT_LE(curto.size(), 95);
    ASSERT_GT(longo.size(), 95);
    const QString link = QStringLiteral("  Ver mais"), linkMenos = QStringLiteral("  Ver menos");
    for (const QString &texto : {curto, longo}) {
        SCOPED_TRACE(texto.toStdString());
        auto falha = std::make_shared<StepStore>(
            QStringLiteral("Emitir NFC-e"), QStringLiteral("Emitindo NFC-e..."),
            [texto](StepStore &, bool) { throw std::runtime_error(texto.toStdString()); }, std::nullopt, true);
        StepperLoadingDialog d({falha}, std::nullopt, nullptr, false);
        d.show();
        ASSERT_TRUE(waitFor([&] { return falha->statusError() && !d.messageShown(0).isEmpty(); }));
        QCoreApplication::processEvents();
        const bool verMais = texto.size() > 95;
        d.grab().save(pastaDeSaida() + (verMais ? QStringLiteral("/step_mensagem_marcas_ver_mais.png")
                                                : QStringLiteral("/step_mensagem_marcas.png")));
        if (!verMais) {
            EXPECT_EQ(d.messageShown(0).toStdString(), texto.toStdString());
            continue;
        }
        // The 95 are counted on the text as written, where the ampersand and each bracket are one
        // character, not on any escaped form of it.
        EXPECT_EQ(d.messageShown(0).toStdString(), (texto.left(95) + QStringLiteral("...") + link).toStdString());
        auto *m = d.findChild<QLabel *>(QStringLiteral("step message 0"));
        ASSERT_TRUE(m);
        const auto ponto = sobreOLink(m);
        ASSERT_TRUE(ponto) << "the link is on the label";
        window_input::click(m, *ponto);
        ASSERT_TRUE(waitFor([&] { return d.messageShown(0) == texto + linkMenos; })) << d.messageShown(0).toStdString();
        d.grab().save(pastaDeSaida() + QStringLiteral("/step_mensagem_marcas_ver_menos.png"));
    }
}
