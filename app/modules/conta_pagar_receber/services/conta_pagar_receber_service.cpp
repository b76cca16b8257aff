/*
 * Builds the store-credit receivables of a sale from its payment lines, takes the open ones back,
 * and refuses instalments whose sale or delivery is unfinished. Generated rows are only returned,
 * so saving them is up to the caller, while undoing deletes inside the caller's transaction. A
 * receivable already received survives the undo and keeps blocking a new generation for that sale.
 */
#include "app/modules/conta_pagar_receber/services/conta_pagar_receber_service.h"

#include <algorithm>

std::vector<ContaPagarReceberDto> ContaPagarReceberService::gerarContasReceberVenda(const VendaDto &venda,
                                                                                    SqlExecutor *txn) const {
    // The check runs on the caller's txn, so it sees what that transaction has already written. A
    // sale without an id skips it.
    if (venda.base.id && repository().existeContaDaVenda(*venda.base.id, txn)) return {};
    std::vector<const VendaFormaPagamentoDto *> linhas;
    for (const auto &f : venda.pagamento.formasPagamento)
        if (f.formaPagamento == EnumFormaPagamento::crediario) linhas.push_back(&f);
    // Lines without a due date come first, and equal dates keep their order in the sale. Due 10
    // March, none and 10 February are numbered none 1/3, February 2/3, March 3/3.
    std::stable_sort(linhas.begin(), linhas.end(), [](const VendaFormaPagamentoDto *a, const VendaFormaPagamentoDto *b) {
        if (!a->vencimento) return b->vencimento.has_value();
        return b->vencimento && *a->vencimento < *b->vencimento;
    });
    // Device 7 and sale 1234 give "007.1234-", so the first of three instalments reads
    // "007.1234-1/3"; missing codes give "000.0-".
    const QString prefixo = QStringLiteral("%1.%2-")
                                .arg(QString::number(venda.codigoDispositivo.value_or(0)).rightJustified(3, QLatin1Char('0')))
                                .arg(venda.codigoVenda.value_or(0));
    const int n = int(linhas.size());
    std::vector<ContaPagarReceberDto> contas;
    for (int k = 1; k <= n; ++k) {
        const VendaFormaPagamentoDto &linha = *linhas[size_t(k - 1)];
        ContaPagarReceberDto c;
        c.fields.id = generateUuidV1();
        c.tipoConta = EnumTipoConta::crediario;
        c.positivaNegativa = true;
        c.idCliente = venda.idCliente();
        c.idVenda = venda.base.id;
        c.idVendaFormaPagamento = linha.base.id;
        c.valor = linha.valor;
        c.vencimento = linha.vencimento;
        c.documento = prefixo + QString::number(k) + QLatin1Char('/') + QString::number(n);
        contas.push_back(std::move(c));
    }
    return contas;
}

void ContaPagarReceberService::desfazerContasPagarReceberVenda(const VendaDto &venda, Transaction &txn) {
    if (!venda.base.id) return;
    for (const auto &c : repository().getAllContas(venda.base.id, &txn)) repository().deleteInTransaction(c, txn);
}

void ContaPagarReceberService::validarContasPagarReceberSelecionadas(const std::vector<ContaPagarReceberDto> &contas) const {
    QStringList ids;
    for (const auto &c : contas)
        if (c.idVenda && !ids.contains(*c.idVenda)) ids << *c.idVenda;
    const std::vector<VendaDto> vendas = ids.isEmpty() || !vendas_ ? std::vector<VendaDto>{} : vendas_(ids);
    for (const auto &c : contas) {
        if (!c.idVenda) continue;
        const auto venda = std::find_if(vendas.begin(), vendas.end(), [&](const VendaDto &v) { return v.base.id == c.idVenda; });
        // An instalment whose sale the lookup did not return is passed over, not refused.
        if (venda == vendas.end()) continue;
        const QString documento = c.documento.value_or(QString());
        // Tested before the finalisation time so that a delivery gets its own message; one without
        // delivery data counts as unfinished.
        if (venda->tipoVenda == EnumTipoVenda::delivery &&
            !(venda->delivery && venda->delivery->status == EnumDeliveryPedidoStatus::finalizado))
            throw AppException(QStringLiteral("Não é possível selecionar um recebimento de um delivery não finalizado.\n"
                                              "Recebimento: ") + documento + QLatin1Char('.'));
        if (!venda->dataHoraFinalizada)
            throw AppException(QStringLiteral("Não é possível selecionar um recebimento de uma ") +
                               enumDescricao(EnumTipoVenda::negociacao).toLower() +
                               QStringLiteral(" não finalizada.\nRecebimento: ") + documento + QLatin1Char('.'));
    }
}
