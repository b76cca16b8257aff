/*
 * Runs a payment on the terminal, copies the answer into the sale's payment form and shows
 * progress through two observable properties.
 */
#include "app/modules/pdv/submodules/venda/submodules/transacao/controllers/transacao_controller.h"

#include "app/shared/helpers/pos_utils.h"

void TransacaoController::iniciarPagamento(VendaFormaPagamentoStore &forma) {
    // Converted before deeplink changes, so a kind that makes the conversion throw leaves both
    // properties as they were.
    const PagamentoPOS pagamento = POSUtils::vendaFormaPagamentoToPagamentoPOS(forma);
    deeplink = false;
    const auto transacao = pos_ ? pos_->pagamento(pagamento) : std::nullopt;
    if (!transacao) return;
    forma.cnpjInstituicaoFinanceira = transacao->cnpjInstituicaoFinanceira;
    forma.transacao = VendaFormaPagamentoTransacaoStoreFactory::fromDto(POSUtils::transacaoPosToVendaFormaPagamentoTransacaoDto(*transacao));
    // For pix the form keeps whatever bandeiraCartao it had; for the other kinds a brand code with
    // no matching enumerator becomes outros.
    if (forma.formaPagamento.value() != EnumFormaPagamento::pix)
        forma.bandeiraCartao = enumGetByValue<EnumBandeiraCartao>(codigoBandeiraPos(transacao->bandeiraCartao))
                                   .value_or(EnumBandeiraCartao::outros);
    status = QStringLiteral("Pagamento finalizado.");
}

void TransacaoController::abortarPagamento() {
    if (pos_) pos_->abortar();
}

bool TransacaoController::podeAbortarPagamento() { return pos_ && pos_->podeAbortar(); }

QString TransacaoController::toString() const {
    return QStringLiteral("deeplink: %1,\nstatus: %2").arg(deeplink.value() ? "true" : "false", status.value());
}
