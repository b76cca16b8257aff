/*
 * Writes the lines that several receipts share onto the receipt the caller passes in. The helpers
 * keep no state and do not print or cut; they append at the current position, so the order of
 * calls is the order on paper. Those for optional data return before writing anything, rules
 * included, when the data is missing.
 */
#include "app/shared/comprovante/documentos/comprovante_linhas.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

namespace comprovante_linhas {

QString valor(double v) { return ext::moneyWithoutSymbol(v); }

QString maiusculo(const QString &texto) { return texto.toUpper(); }

void numeroAtendimento(IComprovante &c, const VendaDto &venda) {
    if (!venda.numeroAtendimento) return;
    c.text(QStringLiteral("Nro. atendimento ") + QString::number(*venda.numeroAtendimento), centro);
    c.hr();
}

void totais(IComprovante &c, const VendaDto &venda, const QString &rotuloTotal) {
    // The sub total appears just when it differs from the total. Items of 50 with a delivery fee
    // of 5 print 50,00, then 5,00, then 55,00; a plain sale of 50 prints the total line alone.
    if (venda.valorTotalLiquidoItens != venda.valorTotal)
        c.textLeftAndRight(QStringLiteral("Sub Total R$"), valor(venda.valorTotalLiquidoItens));
    if (venda.delivery && venda.delivery->taxaEntrega)
        c.textLeftAndRight(QStringLiteral("Taxa de entrega R$"), valor(venda.delivery->taxaEntrega->valor));
    for (const auto &taxa : venda.taxasServico)
        if (taxa.selecionada) c.textLeftAndRight(taxa.nome, valor(taxa.valorTotal));
    if (venda.descontoReais > 0) c.textLeftAndRight(QStringLiteral("Desconto R$"), valor(venda.descontoReais));
    c.textLeftAndRight(rotuloTotal, valor(venda.valorTotal));
}

void notaFiscal(IComprovante &c, const std::optional<NotaFiscalDto> &nota) {
    if (!nota) return;
    c.hr();
    c.text(QStringLiteral("NFC-e Nro. ") + QStringLiteral("%1").arg(nota->numero, 9, 10, QChar('0')) + QStringLiteral(" Série ") +
           QString::number(nota->serie));
}

void clienteNomeado(IComprovante &c, const VendaDto &venda, bool linhaAposNome) {
    // The name decides for the whole block: without one, an address or phone is not printed
    // either.
    if (!venda.cliente || ext::isNullOrWhiteSpace(venda.cliente->nomeCliente)) return;
    const VendaClienteDto &cliente = *venda.cliente;
    c.text(QStringLiteral("Cliente: ") + cliente.nomeCliente);
    if (linhaAposNome) c.line();
    const bool retirada = venda.delivery && venda.delivery->tipoEntrega == EnumDeliveryTipoEntrega::retiradaNoLocal;
    // A customer who picks up the order may still have an address on record; it is left out so
    // that nobody takes the sale for a delivery.
    if (cliente.endereco && !cliente.endereco->isEmpty() && !retirada)
        c.text(cliente.endereco->enderecoCompleto(), {.quebrarEntrePartes = true});
    if (cliente.foneCliente && !ext::isNullOrWhiteSpace(*cliente.foneCliente))
        c.text(QStringLiteral("Fone: ") + *cliente.foneCliente);
    c.hr();
}

QString descricaoForma(const VendaFormaPagamentoDto &forma) { return enumDescricao(forma.formaPagamento); }

}  // namespace comprovante_linhas
