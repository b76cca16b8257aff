/*
 * Prints four till receipts: the closing summary, the check of one payment kind, a cash movement
 * and the cancellation of one. Each build() writes header, body and footer in print order on the
 * object from comprovante() and calls imprimir() last, so new lines belong before that call. The
 * two local helpers keep the top part alike where they are used. For cash movements the sign of
 * the amount picks the wording.
 */
#include "app/shared/comprovante/documentos/comprovante_fechamento_caixa.h"

#include "app/shared/comprovante/blocos/comprovante_blocos.h"
#include "app/shared/comprovante/documentos/comprovante_linhas.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

#include <cmath>

using namespace comprovante_linhas;

namespace {

// A missing date prints as "-", so the closing line of a till without a closing date does not look
// cut off.
QString dataOuTraco(const std::optional<QDateTime> &d) { return d ? ext::formatted(*d) : QStringLiteral("-"); }

void cabecalhoCaixa(IComprovante &c, const DadosEmpresaDto &empresa, bool logo, const QString &titulo) {
    ComprovanteCabecalhoBloco(c, empresa, logo, false).build();
    c.hr(QStringLiteral("="));
    c.text(maiusculo(titulo), centro);
    c.hr();
}

// The empty line is written before the test, so the spacing above what follows is the same with
// and without a device. A name of blanks counts as none.
void dispositivo(IComprovante &c, const std::optional<QString> &nome) {
    c.line();
    if (nome && !ext::isNullOrWhiteSpace(*nome)) c.text(QStringLiteral("Dispositivo: ") + *nome);
}

}  // namespace

IComprovante &ComprovanteFechamentoCaixa::build() {
    IComprovante &c = comprovante();
    cabecalhoCaixa(c, dadosEmpresa_, logoHabilitada_, QStringLiteral("Fechamento de caixa"));
    c.text(QStringLiteral("Abertura: ") + (caixa_.dataAbertura ? ext::formatted(*caixa_.dataAbertura) : QString()));
    c.text(QStringLiteral("Fechamento: ") + dataOuTraco(caixa_.dataFechamento));
    dispositivo(c, nomeDispositivo_);
    c.hr();
    c.text(QStringLiteral("Totais em caixa"), centro);
    double total = 0;
    // Only the amount of each payment kind goes into the total. The indented lines split an amount
    // already counted, so adding them would count it twice: cash 100 and credit 50 give 150,
    // however the cash is split.
    for (const auto &f : caixa_.fechamentoCaixaFormaPagamentos) {
        c.textLeftAndRight(enumDescricao(f.formaPagamento), valor(f.valor));
        total += f.valor;
        if (f.formaPagamento == EnumFormaPagamento::dinheiro)
            for (const auto &op : caixa_.operacoesEmDinheiroSomadas())
                c.textLeftAndRight(QStringLiteral("   ") + enumDescricao(op.tipo), valor(op.valor));
        if (f.formaPagamento == EnumFormaPagamento::cartaoCredito) {
            const auto cartao = caixa_.operacoesCartaoCreditoSomadas();
            double soma = 0;
            for (const auto &op : cartao) soma += op.valor;
            // The summed operations are added up first because the split is printed whole or not
            // at all: a sum of zero or less leaves just the credit card line above. An operation
            // without a card type is labelled as indefinido.
            if (soma > 0)
                for (const auto &op : cartao)
                    c.textLeftAndRight(QStringLiteral("   ") +
                                           enumDescricao(op.tipoCartaoCredito.value_or(EnumFormaPagamentoCartaoCredito::indefinido)),
                                       valor(op.valor));
        }
    }
    c.line();
    // Adding doubles can leave a tail, as 0.1 + 0.2 gives 0.30000000000000004, so the sum is
    // rounded to cents before it is formatted.
    c.textLeftAndRight(QStringLiteral("TOTAL R$"), valor(ext::toRound(total, 2)));
    ComprovanteRodapeBloco(c, false, QString(), fonteAumentada_).build();
    imprimir();
    return c;
}

IComprovante &ComprovanteConferenciaDeCaixa::build() {
    IComprovante &c = comprovante();
    cabecalhoCaixa(c, dadosEmpresa_, logoHabilitada_, QStringLiteral("Conferência de caixa"));
    c.text(QStringLiteral("Início: ") + (caixa_.dataAbertura ? ext::formatted(*caixa_.dataAbertura) : QString()));
    c.text(QStringLiteral("Final: ") + dataOuTraco(caixa_.dataFechamento));
    c.text(QStringLiteral("Forma de pagamento: ") + enumDescricao(formaPagamento_));
    dispositivo(c, nomeDispositivo_);
    c.hr();
    c.text(QStringLiteral("Operações"), centro);
    c.hr();
    // The operations are not filtered here: formaPagamento_ picks the label and the total, while
    // the loop prints what caixa_ holds. The caller must pass a till whose list is already limited
    // to that kind.
    for (const auto &op : caixa_.operacoes) {
        c.textLeftAndRight(op.dataHoraCriado ? ext::formatted(*op.dataHoraCriado) : QString(), valor(op.valor));
        c.text(op.getDescricao());
        // The card type and instalments take a line of their own, written just for credit
        // operations whose type is known.
        if (op.formaPagamento == EnumFormaPagamento::cartaoCredito && op.tipoCartaoCredito &&
            *op.tipoCartaoCredito != EnumFormaPagamentoCartaoCredito::indefinido)
            c.text(enumDescricao(*op.tipoCartaoCredito) + QStringLiteral(" ") + op.getParcelasToDisplay());
        c.hr();
    }
    // A till without a total for the kind shows 0,00.
    double total = 0;
    // The total is the till's own figure for the kind, not a sum of the lines above. The first
    // match ends the search, so a repeated kind would not be added.
    for (const auto &f : caixa_.fechamentoCaixaFormaPagamentos)
        if (f.formaPagamento == formaPagamento_) {
            total = f.valor;
            break;
        }
    c.line();
    c.textLeftAndRight(QStringLiteral("TOTAL R$"), valor(total));
    ComprovanteRodapeBloco(c, false, QString(), fonteAumentada_).build();
    imprimir();
    return c;
}

// Zero counts as a deposit; a withdrawal needs an amount below zero.
QString ComprovanteSangriaSuprimento::title() const {
    return valor_ >= 0 ? QStringLiteral("Suprimento") : QStringLiteral("Sangria");
}

// The title already tells the direction, so the sign is dropped: -50 prints as a Sangria of 50.
QString ComprovanteSangriaSuprimento::valorDisplay() const { return ext::money(std::abs(valor_)); }

IComprovante &ComprovanteSangriaSuprimento::build() {
    IComprovante &c = comprovante();
    cabecalhoCaixa(c, dadosEmpresa_, logoHabilitada_, title());
    c.textLeftAndRight(QStringLiteral("Dinheiro"), valorDisplay());
    if (observacao_) {
        c.hr();
        c.text(QStringLiteral("Observação: ") + *observacao_);
    }
    ComprovanteRodapeBloco(c, false, QString(), fonteAumentada_).build();
    imprimir();
    return c;
}

IComprovante &ComprovanteCancelamentoSangriaSuprimento::build() {
    IComprovante &c = comprovante();
    ComprovanteCabecalhoSimplificadoNaoFiscalBloco(c, dadosEmpresa_, logoHabilitada_).build();
    c.hr(QStringLiteral("="));
    // The whole phrase is put in upper case at once, so a stored -30 gives "CANCELAMENTO DE
    // SANGRIA".
    c.text(maiusculo(QStringLiteral("Cancelamento") + QStringLiteral(" DE ") +
                     (valor_ >= 0 ? QStringLiteral("Suprimento") : QStringLiteral("Sangria"))),
           centro);
    c.hr();
    c.textLeftAndRight(QStringLiteral("Valor"), ext::money(valor_));
    if (motivoExclusao_ && !motivoExclusao_->isEmpty()) c.text(QStringLiteral("Motivo: ") + *motivoExclusao_);
    ComprovanteRodapeBloco(c, false, QString(), fonteAumentada_).build();
    imprimir();
    return c;
}
