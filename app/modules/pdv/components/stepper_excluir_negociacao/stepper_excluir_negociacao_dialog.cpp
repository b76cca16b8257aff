/*
 * Builds the terminal-refund step and the modal dialog that runs the deletion steps. The
 * controller holds the progress; the dialog watches its current step, its end flag and the status
 * of each step, and recomputes the close button on every change. When the refund step fails, its
 * error details offer a skip, which marks the step successful and has the controller go on.
 */
#include "app/modules/pdv/components/stepper_excluir_negociacao/stepper_excluir_negociacao_dialog.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/values/styles/app_theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

const char *kBotaoFechar = "btn fechar exclusao";

}  // namespace

StepCancelarTransacaoPosStore::StepCancelarTransacaoPosStore(QWidget *ctx, Action cancelamento,
                                                             std::shared_ptr<StatusCancelamentoTransacaoPos> status,
                                                             Confirmar confirmar)
    : StepStore(QStringLiteral("Cancelar transação POS"), QStringLiteral("Cancelando transação POS..."), std::move(cancelamento),
                QStringLiteral("Transação POS cancelada"), true),
      ctx_(ctx), status_(std::move(status)), confirmar_(std::move(confirmar)) {
    labelError = label;
    // The hub exchange and its receipts belong to the UI thread.
    actionOnUiThread = true;
    // pularPasso calls this without a check, and calling an empty std::function throws, so a
    // missing one falls back to the real dialog.
    if (!confirmar_)
        confirmar_ = [](QWidget *w, const QString &t, const QString &m, const QString &ok, const QString &cancelar) {
            return ConfirmDialog::confirm(w, t, m, ok, cancelar);
        };
}

// Each call makes a new label with its own subscription, which ends with it, so a later status
// text never reaches a deleted label. Without a status the label stays empty.
QWidget *StepCancelarTransacaoPosStore::loadDetails() {
    auto *l = new QLabel(status_ ? status_->statusText.value() : QString());
    l->setObjectName(QStringLiteral("status cancelamento pos"));
    l->setFont(AppTheme::font(TextStyle::bodyLarge));
    l->setWordWrap(true);
    if (status_) {
        // Follows the routine's texts while the step runs.
        auto n = std::make_shared<QPropertyNotifier>(status_->statusText.addNotifier([l, s = status_] { l->setText(s->statusText.value()); }));
        QObject::connect(l, &QObject::destroyed, [n] {});  // held while the label lives
    }
    return l;
}

QWidget *StepCancelarTransacaoPosStore::errorDetails() {
    if (!statusError()) return nullptr;
    auto *b = new TextButton(QStringLiteral("PULAR PASSO"), [this] { pularPasso(); });
    b->setObjectName(QStringLiteral("btn pular passo"));
    b->setEnabled(!statusLoading());
    return b;
}

void StepCancelarTransacaoPosStore::pularPasso() {
    if (!statusError()) return;
    if (!confirmar_(ctx_, QStringLiteral("Deseja pular o passo?"), QStringLiteral("A venda será excluída sem o estorno."),
                    QStringLiteral("PULAR"), QStringLiteral("CANCELAR")))
        return;
    // The error is cleared and the status set before the controller is called, so it meets this
    // step as already done. A refused question returns earlier and leaves the step failed, with
    // the skip still on offer.
    setException();
    setStatus(EnumStepStatus::success);
    if (controller) controller->init(false);
}

// The list must not be empty, because first() gives the controller its starting step.
StepperLoadingDialog *StepperExcluirNegociacaoDialog::criar(QWidget *ctx, QList<StepPtr> steps, bool fecharSozinho) {
    auto *controller = new StepperLoadingController(fecharSozinho, steps.first(), steps);
    // Filled when the action builder runs, and null again once the button is destroyed, which
    // atualizar checks.
    auto botao = std::make_shared<QPointer<QPushButton>>();
    QList<DialogAction> acoes{DialogAction([controller, botao](QWidget *parent) -> QWidget * {
        auto *b = new TextButton(controller->textButtonDisplay(), {}, parent);
        b->setObjectName(QString::fromLatin1(kBotaoFechar));
        QObject::connect(b, &QPushButton::clicked, b, [b] {
            if (auto *d = qobject_cast<DefaultDialog *>(b->window())) d->closeWith(QVariant());
        });
        *botao = b;
        return b;
    })};
    auto *dialogo = new StepperLoadingDialog(steps, acoes, controller, fecharSozinho, ctx);
    dialogo->setCloseButton(*botao);
    controller->setParent(dialogo);
    auto atualizar = [controller, botao, fecharSozinho] {
        QPushButton *b = botao->data();
        if (!b) return;
        const StepPtr atual = controller->stepCurrent.value();
        const bool fim = controller->operacaoFinalizada.value();
        // A failed refund is not loading and fim is false, so only this flag keeps the button off;
        // another step that failed in the same state leaves it on.
        const bool terminal = std::dynamic_pointer_cast<StepCancelarTransacaoPosStore>(atual) != nullptr && !fim;
        b->setText(controller->textButtonDisplay());
        // Left open at the end, the dialog is the operator's to close.
        b->setEnabled(atual && !atual->statusLoading() && (!fim || !fecharSozinho) && !terminal);
    };
    // The notifiers live as long as the dialog.
    auto notificadores = std::make_shared<std::vector<QPropertyNotifier>>();
    notificadores->push_back(controller->stepCurrent.addNotifier(atualizar));
    notificadores->push_back(controller->operacaoFinalizada.addNotifier(atualizar));
    for (const auto &s : steps) {
        notificadores->push_back(s->status.addNotifier(atualizar));
    }
    // The steps are shared and can outlive the dialog, while atualizar holds a raw controller
    // pointer, so the notifiers must go with the dialog.
    QObject::connect(dialogo, &QObject::destroyed, [notificadores] { notificadores->clear(); });
    // Notifiers fire only on later changes, so the first state is set by hand.
    atualizar();
    return dialogo;
}

QPushButton *StepperExcluirNegociacaoDialog::botaoFechar(StepperLoadingDialog *dialogo) {
    return dialogo ? dialogo->findChild<QPushButton *>(QString::fromLatin1(kBotaoFechar)) : nullptr;
}

void StepperExcluirNegociacaoDialog::show(QWidget *ctx, QList<StepPtr> steps) {
    std::unique_ptr<StepperLoadingDialog> d(criar(ctx, std::move(steps)));
    // The unique_ptr deletes the dialog; deletion on close as well would free it twice.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    DefaultDialog::runModal(d.get());
}
