#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"

#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

namespace {
StepImpressora::DetailsFactory &pontoFactory() {
    static StepImpressora::DetailsFactory f;
    return f;
}
}  // namespace

void StepImpressora::setPontoImpressaoDetails(DetailsFactory factory) { pontoFactory() = std::move(factory); }

StepImpressora::StepImpressora(std::function<void()> print)
    : StepStore(QStringLiteral("Imprimir comprovante"), QStringLiteral("Imprimindo comprovante..."),
                [print](StepStore &, bool) { print(); }, QStringLiteral("Comprovante impresso"), true) {}

QWidget *StepImpressora::errorDetails() {
    const std::exception_ptr e = exception.value();
    if (!e) return nullptr;
    if (pontoFactory())
        if (QWidget *w = pontoFactory()(e, *this)) return w;
    auto *b = new TextButton(QStringLiteral("CONFIG. IMPRESSORA"), [] {
        try {
            modular::Modular::to().push(QStringLiteral("/configuracoes/impressora_config"));
        } catch (const std::exception &err) {
            ErrorDialog::show(nullptr, exceptionText(err), captureStackTrace());
        }
    });
    b->setObjectName(QStringLiteral("btn config impressora"));
    b->setEnabled(!statusLoading());
    return b;
}
