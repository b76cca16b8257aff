/*
 * Drives the dialogs of the payment and till screens from a test. The main piece is
 * fecharPassosQuandoAbrir(), which is armed before the action that opens a step dialog, waits for
 * its steps to stop, copies what they showed into a PassosVistos and closes the dialog. Copying
 * matters because the assertions run after the dialog is gone.
 */
#pragma once

// Helpers of the payment and till screen tests: finding controls, waiting for
// a step dialog to end and keeping screenshots under the build folder.
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "tests/components/dialog_driver.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace pagamento_teste {

// Compares without regard to case and skips hidden buttons, so a button of the same text on a
// hidden page is not clicked. Gives nullptr when none matches.
inline QPushButton *botaoComTexto(QWidget *w, const QString &texto) {
    for (auto *b : w->findChildren<QPushButton *>())
        if (b->text().compare(texto, Qt::CaseInsensitive) == 0 && b->isVisible()) return b;
    return nullptr;
}

inline QString texto(QWidget *w, const QString &nome) {
    auto *l = w->findChild<QLabel *>(nome);
    // A missing label yields "<sem valor>" for the name "valor", so a failed comparison names the
    // label instead of crashing on null.
    return l ? l->text() : QStringLiteral("<sem ") + nome + QStringLiteral(">");
}

inline QString foto(Guardado<QWidget> w, const QString &nome) {
    // Runs the event loop briefly so that pending layout and paint work is done before the grab.
    QTest::qWait(30);
    const QString path = testOutputDir() + QStringLiteral("/") + nome + QStringLiteral(".png");
    w->grab().save(path);
    return path;
}

// What a finished step dialog showed.
struct PassosVistos {
    int passos = 0;
    QStringList mensagens;
    QList<EnumStepStatus> status;
};

// Waits for the step dialog to stop, records it, runs `antes` and closes it.
inline void fecharPassosQuandoAbrir(PassosVistos &vistos, QWidget *abaixo, std::function<void()> antes = {},
                                    const QString &nomeFoto = {}) {
    // `vistos` is captured by reference and must outlive the dialog; `antes` and `nomeFoto` are
    // copied.
    testing_ui::whenModal(
        [&vistos, antes, nomeFoto](QWidget *m) {
            const Guardado dialog = qobject_cast<StepperLoadingDialog *>(m);
            if (!dialog) return;
            // An enabled close button is not enough: the current step must also have left the
            // loading and pending states, so it has ended in success or error.
            testing_ui::waitFor([&] {
                auto atual = dialog->controller()->stepCurrent.value();
                return dialog->closeButton() && dialog->closeButton()->isEnabled() && atual && !atual->statusLoading() &&
                       !atual->statusPending();
            });
            const auto passos = dialog->controller()->steps.value();
            vistos.passos = passos.size();
            for (int i = 0; i < passos.size(); ++i) {
                const auto &p = passos[i];
                // A successful step is recorded by its success label, a failed one by its error
                // message, and one that never ran by its plain label.
                vistos.mensagens << (p->statusSuccess() ? p->labelSuccess
                                                        : p->statusError() ? p->messageError() : p->label);
                vistos.status << passos[i]->status.value();
            }
            if (!nomeFoto.isEmpty()) foto(dialog, nomeFoto);
            // Runs while the finished dialog is still open, so a test can act on the window
            // underneath it.
            if (antes) antes();
            dialog->closeButton()->click();
        },
        abaixo);
}

}  // namespace pagamento_teste
