#pragma once

#include "app/modules/pdv/components/stepper_excluir_negociacao/confirmar_exclusao_negociacao_dialog.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/components/dialogs/stepper_loading/step_store.h"

#include <functional>

class PdvController;
class QWidget;

// Deleting a stored sale from the counter: the checks, the confirmation, the
// pending payment orders of a table or tab, and the deletion steps (delete,
// the online-catalogue order, the terminal refunds, the cancellation receipt).
namespace exclusao_negociacao {

struct Ganchos {
    // The confirmation with the operator's right (default: the real dialog).
    std::function<bool(QWidget *, const VendaDto &)> confirmar{};
    // Runs the steps and returns when the step dialog closes (default: the real one).
    std::function<void(QWidget *, const QList<StepPtr> &)> executarPassos{};
    // Pause before the cancellation receipt (tests make it 0).
    int esperaImpressaoMs = 500;
    // The skip question of the terminal step (default: the confirmation dialog).
    std::function<bool(QWidget *, const QString &, const QString &, const QString &, const QString &)> confirmarPulo{};

};

// The same record back; its vendaCancelada is true when the delete step
// really removed the sale. Errors before the steps are shown in the error dialog.
VendaDto excluir(PdvController &c, QWidget *ctx, VendaDto venda, const Ganchos &ganchos = {});

// The deletion steps for a sale (exposed for the tests).
QList<StepPtr> passos(PdvController &c, QWidget *ctx, VendaDto &venda, const Ganchos &ganchos);

// The payment forms the deletion refunds: an active terminal transaction
// with a terminal model, and not Pix. Copies: the step marks them.
std::vector<VendaFormaPagamentoDto> formasParaEstorno(const VendaDto &venda);

}  // namespace exclusao_negociacao
