/*
 * Translates payments between the sale's stored records and the structures of the card terminal,
 * without keeping state. A payment line goes out as a charge request, and the terminal's report
 * comes back as a new stored transaction. For a cancellation that record is turned into the
 * terminal's form again, completed with values supplied by the caller.
 */
#include "app/shared/helpers/pos_utils.h"

#include "app/shared/exceptions/app_exception.h"

PagamentoPOS POSUtils::vendaFormaPagamentoToPagamentoPOS(const VendaFormaPagamentoStore &forma) {
    return {getFormaPagamento(forma.formaPagamento.value()), forma.valor.value()};
}

// A kind added to EnumFormaPagamento is refused by the default branch until it gets its own case
// here.
EnumFormaPagamentoPos POSUtils::getFormaPagamento(EnumFormaPagamento forma) {
    switch (forma) {
    case EnumFormaPagamento::cartaoCredito: return EnumFormaPagamentoPos::cartaoCredito;
    case EnumFormaPagamento::cartaoDebito: return EnumFormaPagamentoPos::cartaoDebito;
    case EnumFormaPagamento::valeAlimentacao: return EnumFormaPagamentoPos::valeAlimentacao;
    case EnumFormaPagamento::valeRefeicao: return EnumFormaPagamentoPos::valeRefeicao;
    case EnumFormaPagamento::pix: return EnumFormaPagamentoPos::pix;
    default: throw AppException(QString::fromUtf8("Forma de pagamento inválida."));
    }
}

VendaFormaPagamentoTransacaoDto POSUtils::transacaoPosToVendaFormaPagamentoTransacaoDto(const TransacaoPOS &t) {
    VendaFormaPagamentoTransacaoDto d;
    d.base = BaseDtoFields{};
    // Each call makes a fresh id, so converting the same report twice gives two distinct records.
    d.base->id = generateUuidV1();
    d.idTransacao = t.idTransacao;
    d.codigoAutorizacao = t.codigoAutorizacao;
    d.nsuTransacao = t.nsuTransacao;
    d.parcelas = t.parcela;
    d.modeloPos = t.modeloPos;
    d.dataHoraTransacao = t.dataHoraTransacao;
    d.serialDispositivo = t.serialDispositivo;
    d.idVendaFormaPagamento = t.idPagamento;
    d.codigoTransacao = t.codigoTransacao;
    d.tipoParcelamento = enumGetByValue<EnumTipoParcelamentoPos>(t.tipoParcelamento);
    return d;
}

TransacaoPOS POSUtils::vendaFormaPagamentoTransacaoToTransacaoPOS(const VendaFormaPagamentoTransacaoDto &d, double valor,
                                                                  std::optional<EnumBandeiraCartao> bandeiraCartao,
                                                                  const std::optional<QString> &cnpj) {
    // Both optionals are dereferenced below, so they must be checked before anything is copied.
    if (!d.dataHoraTransacao || !d.modeloPos)
        throw AppException(QString::fromUtf8("Transação sem data ou sem modelo do POS."));
    TransacaoPOS t;
    t.idTransacao = d.idTransacao;
    t.dataHoraTransacao = *d.dataHoraTransacao;
    t.codigoAutorizacao = d.codigoAutorizacao;
    t.nsuTransacao = d.nsuTransacao;
    t.parcela = d.parcelas;
    t.codigoTransacao = d.codigoTransacao;
    if (d.tipoParcelamento) t.tipoParcelamento = enumValor(*d.tipoParcelamento);
    t.modeloPos = *d.modeloPos;
    t.valor = valor;
    t.idPagamento = d.idVendaFormaPagamento;
    t.cnpjInstituicaoFinanceira = cnpj.value_or(QStringLiteral(""));
    // Stays in place when no brand is given or when no terminal brand has the same code.
    t.bandeiraCartao = EnumBandeiraCartaoPos::outros;
    if (bandeiraCartao) {
        const int codigo = enumValor(*bandeiraCartao);
        // Searches the brands by code. It relies on the enumerators running from 0 without gaps
        // and on outros being the last one.
        for (int i = 0; i <= int(EnumBandeiraCartaoPos::outros); ++i)
            if (codigoBandeiraPos(EnumBandeiraCartaoPos(i)) == codigo) {
                t.bandeiraCartao = EnumBandeiraCartaoPos(i);
                break;
            }
    }
    t.serialDispositivo = d.serialDispositivo;
    return t;
}
