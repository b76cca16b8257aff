/*
 * Runs a list of steps as a modal dialog whose OK button follows their progress. The constructor
 * subscribes atualizarFechar to the controller and to each step, and that method works out the
 * button's text and state anew on every change.
 */
#include "app/modules/pdv/components/stepper_finalizar_negociacao/stepper_finalizar_negociacao_dialog.h"

#include <QPushButton>

namespace {

StepperLoadingController *novoControlador(const QList<StepPtr> &steps) {
    // An empty list gives a null current step, which keeps the close button disabled.
    return new StepperLoadingController(true, steps.isEmpty() ? nullptr : steps.first(), steps);
}

}  // namespace

StepperFinalizarNegociacaoDialog::StepperFinalizarNegociacaoDialog(QList<StepPtr> steps, QWidget *parent)
    : StepperLoadingDialog(steps,
                           QList<DialogAction>{DialogAction([this](QWidget *p) -> QWidget * {
                               auto *b = new TextButton(QStringLiteral("OK"), [this] { closeWith(QVariant()); }, p);
                               b->setObjectName(QStringLiteral("btn fechar finalizar"));
                               return b;
                           })},
                           novoControlador(steps), true, parent) {
    // Created before the dialog existed, the controller gets its parent here and is deleted with
    // it.
    controller()->setParent(this);
    fechar_ = findChild<QPushButton *>(QStringLiteral("btn fechar finalizar"));
    setCloseButton(fechar_);
    auto again = [this] { atualizarFechar(); };
    // A QPropertyNotifier stops observing when destroyed, so they are kept in a member.
    observadores_.push_back(controller()->stepCurrent.addNotifier(again));
    observadores_.push_back(controller()->operacaoFinalizada.addNotifier(again));
    for (const StepPtr &s : steps) {
        observadores_.push_back(s->status.addNotifier(again));
        observadores_.push_back(s->exception.addNotifier(again));
    }
    atualizarFechar();
}

void StepperFinalizarNegociacaoDialog::atualizarFechar() {
    if (!fechar_) return;
    const StepPtr atual = controller()->stepCurrent.value();
    fechar_->setText(controller()->textButtonDisplay());
    // A failed step counts as not loading, so the operator can close the dialog then.
    fechar_->setEnabled(atual && !atual->statusLoading() && !controller()->operacaoFinalizada.value());
}

void StepperFinalizarNegociacaoDialog::show(QWidget *ctx, QList<StepPtr> steps) {
    StepperFinalizarNegociacaoDialog d(std::move(steps), hostFor(ctx));
    runModal(&d);
}
