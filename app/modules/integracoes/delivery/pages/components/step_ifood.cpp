/*
 * Wraps the cancel action so that a failure is examined before it goes on to the step.
 * avaliarFalha() turns iFood's error code into a flag, and errorDetails() reads that flag to offer
 * the local deletion or not.
 */
#include "app/modules/integracoes/delivery/pages/components/step_ifood.h"

#include "app/modules/integracoes/delivery/submodules/ifood/workers/api/api_ifood.h"
#include "app/shared/components/dialogs/dialog_action.h"

#include <QWidget>

StepIFood::StepIFood(std::function<void()> excluirLocal, Action cancelar)
    : StepStore(QStringLiteral("Excluir pedido"), QStringLiteral("Excluindo pedido..."),
                // The refusal is read before the step shows its failure, so
                // that the failed step already offers the local deletion.
                [cancelar = std::move(cancelar)](StepStore &passo, bool tentarNovamente) {
                    try {
                        cancelar(passo, tentarNovamente);
                    } catch (...) {
                        if (auto *s = dynamic_cast<StepIFood *>(&passo)) s->avaliarFalha(std::current_exception());
                        throw;
                    }
                },
                QStringLiteral("Pedido excluído"), false),
      excluirLocal_(std::move(excluirLocal)) {}

void StepIFood::avaliarFalha(std::exception_ptr erro) {
    try {
        // Rethrown to sort the failure by its type.
        if (erro) std::rethrow_exception(erro);
    } catch (const ApiIFoodException &e) {
        const auto &r = e.response();
        // An answer without an "error" field leaves the flag as it was.
        if (r && r->body.is_object() && r->body.contains("error")) {
            const QString codigo = r->errorCode();
            // Assigned anew for each coded refusal, so a retry refused with another code withdraws
            // an offer made earlier.
            podeExcluirLocal_ = codigo == QLatin1String("OrderExceededCancellationDeadline") ||
                                codigo == QLatin1String("OrderNotFound") || codigo == QLatin1String("400 BAD_REQUEST");
        }
    } catch (...) {
        // Any other failure leaves the choice as it was.
    }
}

QWidget *StepIFood::errorDetails() {
    // An empty widget, not null, stands for "nothing to offer".
    if (!podeExcluirLocal_) return new QWidget;
    auto *b = new TextButton(QStringLiteral("EXCLUIR AQUI"), [this] { excluirLocal(); });
    b->setObjectName(QStringLiteral("Btn Excluir aqui"));
    b->setEnabled(!statusLoading());
    return b;
}

void StepIFood::excluirLocal() {
    if (excluirLocal_) excluirLocal_();
}
