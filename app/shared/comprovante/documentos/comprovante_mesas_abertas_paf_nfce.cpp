/*
 * Prints two table reports, the open tables and the items moved between tables. Both start with
 * the same local header, write one section per record in the order received, then add the footer
 * and print. Each section opens with its own rule, which is why the header ends without one; an
 * empty list gives header and footer alone.
 */
#include "app/shared/comprovante/documentos/comprovante_mesas_abertas_paf_nfce.h"

#include "app/shared/comprovante/blocos/comprovante_blocos.h"
#include "app/shared/comprovante/documentos/comprovante_linhas.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

using namespace comprovante_linhas;

namespace {
void cabecalho(IComprovante &c, const DadosEmpresaDto &empresa, bool logo, const QString &titulo) {
    ComprovanteCabecalhoBloco(c, empresa, logo, false).build();
    c.hr(QStringLiteral("="));
    c.text(titulo, centro);
}
}  // namespace

IComprovante &ComprovanteMesasAbertasPAFNFCe::build() {
    IComprovante &c = comprovante();
    cabecalho(c, dadosEmpresa_, logoHabilitada_, QStringLiteral("MESAS ABERTAS"));
    for (const auto &r : registros_) {
        c.hr();
        c.text(r.numeroDaMesaOuContaClienteDisplay());
        c.text(QStringLiteral("Abertura: ") + (r.dataHoraCriado ? ext::formatted(*r.dataHoraCriado) : QString()));
    }
    ComprovanteRodapeBloco(c, false, QString(), fonteAumentada_).build();
    imprimir();
    return c;
}

IComprovante &ComprovanteTransferenciasEntreMesasPAFNFCe::build() {
    IComprovante &c = comprovante();
    // From 48 columns up, an item's origin, description, quantity and price share one line.
    const bool largo = colunas() >= 48;
    cabecalho(c, dadosEmpresa_, logoHabilitada_, QStringLiteral("TRANSFERÊNCIAS ENTRE MESAS"));
    for (const auto &grupo : registros_) {
        c.hr();
        c.text(grupo.mesaContaClienteDestinoDisplay, centro);
        c.textLeftAndRight(QStringLiteral("Origem Descrição"), QStringLiteral("Qtd Un Vl Unit"));
        for (const auto &item : grupo.itens) {
            const QString esquerda = item.mesaContaClienteOrigemDisplay() + QStringLiteral(" ") + item.descricaoProduto;
            // Quantity and unit are joined without a space to save width: 2 of unit UN at 7.5,
            // with no decimals in the quantity, reads "2UN 7,50".
            const QString direita = ext::numberFormat(item.quantidade, item.casasDecimaisQuantidade) + item.unidadeProduto +
                                    QStringLiteral(" ") + valor(item.valorUnitario);
            if (largo) {
                c.textLeftAndRight(esquerda, direita);
            } else {
                // On narrow paper the item takes two lines, with the figures right-aligned to stay
                // under their heading.
                c.text(esquerda);
                c.text(direita, {.alignment = ComprovanteAlignment::right});
            }
        }
    }
    ComprovanteRodapeBloco(c, false, QString(), fonteAumentada_).build();
    imprimir();
    return c;
}
