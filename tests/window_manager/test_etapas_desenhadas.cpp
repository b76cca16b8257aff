// The step dialog on a desktop with a window manager: its first step, run on
// a worker that may hold the database for long (the save of a sale of
// thousands of lines), starts only once the dialog is drawn on screen, so
// that the operator sees the progress and never a blank box. The same for the
// progress dialog whose work runs on the screen's own thread (the board's
// cloud check, a party order read behind it).
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <atomic>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Notes the first paint of a step or progress dialog on screen.
class PrimeiraPintura : public QObject {
public:
    std::atomic<bool> pintada{false};

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && (qobject_cast<StepperLoadingDialog *>(o) || qobject_cast<LoadingDialog *>(o))) pintada = true;
        return QObject::eventFilter(o, e);
    }
};

// Five openings over a window on screen: `abrir` opens the dialog and
// answers whether its work found it drawn already.
void aCadaAbertura(const std::function<bool(QWidget *, const PrimeiraPintura &)> &abrir) {
    QWidget janela;
    janela.setGeometry(100, 100, 800, 600);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    for (int vez = 0; vez < 5; ++vez) {
        SCOPED_TRACE(vez);
        PrimeiraPintura pintura;
        qApp->installEventFilter(&pintura);
        const bool desenhadaAntes = abrir(&janela, pintura);
        qApp->removeEventFilter(&pintura);
        EXPECT_TRUE(desenhadaAntes) << "the work ran before its dialog was drawn";
    }
}

}  // namespace

TEST(EtapasDesenhadas, TheFirstStepStartsOnceTheDialogIsDrawn) {
    aCadaAbertura([](QWidget *janela, const PrimeiraPintura &pintura) {
        std::atomic<bool> desenhadaAntes{false};
        auto passo = std::make_shared<StepStore>(QStringLiteral("Salvar negociação"), QStringLiteral("Salvando negociação..."),
                                                 [&](StepStore &, bool) { desenhadaAntes = pintura.pintada.load(); },
                                                 QStringLiteral("Negociação salva"));
        StepperLoadingDialog::show(janela, {passo});
        EXPECT_TRUE(passo->statusSuccess());
        return desenhadaAntes.load();
    });
}

TEST(EtapasDesenhadas, WorkOnTheScreensThreadStartsOnceItsProgressIsDrawn) {
    aCadaAbertura([](QWidget *janela, const PrimeiraPintura &pintura) {
        return LoadingDialog::inProgressOnUi<bool>(janela, QStringLiteral("Atualizando a negociação..."),
                                                  [&](LoadingDialogController &) { return pintura.pintada.load(); });
    });
}
