/*
 * Checks the conversions between a card terminal's transaction, the stored payment record and the
 * payment kinds of a sale. One filled sample transaction feeds the two transaction tests, which
 * turn it into a record and then back. The record does not supply the amount, card brand or
 * institution on the way back, so the caller passes them in again. Payment kinds without a
 * terminal counterpart, and a record without a terminal model, end in an AppException.
 */
#include "app/shared/helpers/pos_utils.h"

#include "tests/utils/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

TransacaoPOS transacao() {
    TransacaoPOS t;
    t.idTransacao = "tx-1";
    t.dataHoraTransacao = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    t.codigoAutorizacao = "A123";
    t.codigoTransacao = "C456";
    // The leading zeros matter: the number has to travel as text, since a trip through an integer
    // would give 789.
    t.nsuTransacao = "000789";
    t.parcela = 3;
    t.modeloPos = EnumModeloPOS::stone;
    t.valor = 90;
    t.idPagamento = "forma-1";
    t.cnpjInstituicaoFinanceira = "16501555000157";
    t.bandeiraCartao = EnumBandeiraCartaoPos::elo;
    t.serialDispositivo = "SN-1";
    return t;
}

}  // namespace

TEST(POSUtils, PaymentKindsATerminalCharges) {
    struct Case {
        EnumFormaPagamento forma;
        EnumFormaPagamentoPos pos;
    } cases[] = {
        {EnumFormaPagamento::cartaoCredito, EnumFormaPagamentoPos::cartaoCredito},
        {EnumFormaPagamento::cartaoDebito, EnumFormaPagamentoPos::cartaoDebito},
        {EnumFormaPagamento::valeAlimentacao, EnumFormaPagamentoPos::valeAlimentacao},
        {EnumFormaPagamento::valeRefeicao, EnumFormaPagamentoPos::valeRefeicao},
        {EnumFormaPagamento::pix, EnumFormaPagamentoPos::pix},
    };
    for (const auto &c : cases) EXPECT_EQ(POSUtils::getFormaPagamento(c.forma), c.pos);

    VendaFormaPagamentoStore linha;
    linha.formaPagamento = EnumFormaPagamento::pix;
    linha.valor = 42.5;
    EXPECT_EQ(POSUtils::vendaFormaPagamentoToPagamentoPOS(linha), (PagamentoPOS{EnumFormaPagamentoPos::pix, 42.5}));
    for (auto forma : {EnumFormaPagamento::dinheiro, EnumFormaPagamento::crediario, EnumFormaPagamento::outros}) {
        // Only the kind changes while the amount stays 42.5, so the error can come only from the
        // kind.
        linha.formaPagamento = forma;
        try {
            POSUtils::vendaFormaPagamentoToPagamentoPOS(linha);
            // Reached only when nothing was thrown; it records the failure and lets the loop go on
            // to the remaining kinds.
            ADD_FAILURE() << "no error";
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Forma de pagamento inválida."));
        }
    }
}

TEST(POSUtils, TerminalTransactionToStoredRecordAndBack) {
    const TransacaoPOS t = transacao();
    const auto a = POSUtils::transacaoPosToVendaFormaPagamentoTransacaoDto(t);
    const auto b = POSUtils::transacaoPosToVendaFormaPagamentoTransacaoDto(t);
    // ASSERT rather than EXPECT, because the lines below dereference both optionals.
    ASSERT_TRUE(a.base && a.base->id);
    ASSERT_TRUE(b.base && b.base->id);
    // Each conversion makes a fresh id, so converting the same transaction twice yields two
    // distinct records.
    EXPECT_NE(*a.base->id, *b.base->id);
    // The conversion leaves the creation time unset; it does not copy the transaction's own time
    // into it.
    EXPECT_FALSE(a.base->dataHoraCriado.has_value());
    EXPECT_EQ(a.idTransacao, "tx-1");
    EXPECT_EQ(a.codigoAutorizacao, "A123");
    EXPECT_EQ(a.nsuTransacao, "000789");
    EXPECT_EQ(a.parcelas, 3);
    EXPECT_EQ(a.modeloPos, EnumModeloPOS::stone);
    EXPECT_EQ(a.dataHoraTransacao, t.dataHoraTransacao);
    EXPECT_EQ(a.serialDispositivo, "SN-1");
    EXPECT_EQ(a.idVendaFormaPagamento, "forma-1");

    const TransacaoPOS back =
        POSUtils::vendaFormaPagamentoTransacaoToTransacaoPOS(a, 90, EnumBandeiraCartao::elo, QStringLiteral("16501555000157"));
    EXPECT_EQ(back.idTransacao, t.idTransacao);
    EXPECT_EQ(back.dataHoraTransacao, t.dataHoraTransacao);
    EXPECT_EQ(back.parcela, 3);
    EXPECT_EQ(back.modeloPos, EnumModeloPOS::stone);
    EXPECT_EQ(back.valor, 90);
    EXPECT_EQ(back.idPagamento, "forma-1");
    EXPECT_EQ(back.cnpjInstituicaoFinanceira, "16501555000157");
    EXPECT_EQ(back.bandeiraCartao, EnumBandeiraCartaoPos::elo);
    EXPECT_EQ(back.serialDispositivo, "SN-1");
}

TEST(POSUtils, MissingBrandInstitutionOrTime) {
    auto d = POSUtils::transacaoPosToVendaFormaPagamentoTransacaoDto(transacao());
    const TransacaoPOS semBandeira = POSUtils::vendaFormaPagamentoTransacaoToTransacaoPOS(d, 10, std::nullopt, std::nullopt);
    EXPECT_EQ(semBandeira.bandeiraCartao, EnumBandeiraCartaoPos::outros);
    EXPECT_EQ(semBandeira.cnpjInstituicaoFinanceira, "");
    // A null QString also compares equal to "", so only this check proves that a missing
    // institution becomes an empty, non-null text.
    EXPECT_FALSE(semBandeira.cnpjInstituicaoFinanceira.isNull());
    // Every brand finds its terminal brand by code.
    for (int i = 0; i < 28; ++i) {
        // The cast pins codes 0 to 27 as equal in both enums; renumbering or reordering either one
        // breaks this.
        const auto b = POSUtils::vendaFormaPagamentoTransacaoToTransacaoPOS(d, 10, EnumBandeiraCartao(i), std::nullopt);
        EXPECT_EQ(int(b.bandeiraCartao), i);
    }
    // Cleared last because the conversions above need the model. Unlike brand and institution, it
    // has no fallback.
    d.modeloPos = std::nullopt;
    EXPECT_THROW(POSUtils::vendaFormaPagamentoTransacaoToTransacaoPOS(d, 10, std::nullopt, std::nullopt), AppException);
}
