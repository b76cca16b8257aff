#pragma once

#include "app/modules/administrativo/config_comprovantes/dtos/config_comprovantes_dto.h"
#include "app/modules/pagamento_integrado/dtos/pagamento_integrado_pos_dto.h"
#include "app/modules/pagamento_integrado/hub/pagamento_hub_dtos.h"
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

// What the terminal refunds need from their owner (the counter or the board).
struct Estorno {
    // The linked payment app of that id, or none.
    std::function<std::optional<PagamentoIntegradoPOSDto>(const QString &idAplicativo)> aplicativo;
    // Asks the app to cancel the transaction; empty: no app can be reached.
    std::function<TransacaoHubDto(const PagamentoIntegradoPOSDto &, const VendaFormaPagamentoDto &)> cancelarTransacao;
    // After each refund (the transaction receipt); may be empty.
    std::function<void(StepStore &, const VendaFormaPagamentoDto &)> aposEstorno;
};

// The terminal-refund step ("Parcela: i/n" while it works), or none when the
// sale has nothing to refund. The refunds reach `venda`, which outlives the step.
StepPtr passoEstorno(QWidget *ctx, VendaDto &venda, Estorno estorno,
                     std::function<bool(QWidget *, const QString &, const QString &, const QString &, const QString &)>
                         confirmarPulo = {});

// Whether the cancellation receipt is printed: a printer on, and the receipt
// on (or the Pix receipt, for a sale with a live Pix payment).
bool imprimeCancelamento(bool impressoraHabilitada, const ConfigComprovantesDto &config, const VendaDto &venda);

}  // namespace exclusao_negociacao
