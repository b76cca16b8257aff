/*
 * Prints what staff work from during a sale: the order for a printing point, production tickets
 * and the service number slip. The order is built from shared blocks on one receipt. Tickets are
 * made of three helpers, called as header, highlighted text and footer, and the footer cuts the
 * paper, so one print job can carry many separate slips.
 */
#include "app/shared/comprovante/documentos/comprovante_pedido_atendimento.h"

#include "app/shared/comprovante/blocos/comprovante_blocos.h"
#include "app/shared/comprovante/blocos/comprovante_item_bloco.h"
#include "app/shared/comprovante/documentos/comprovante_linhas.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

#include <cmath>
#include <set>

using namespace comprovante_linhas;

// A given point replaces the printer passed in. The base class is initialised before the members,
// so ponto is still whole when its printer settings are read, and is moved into ponto_ afterwards.
ComprovantePedidoAtendimento::ComprovantePedidoAtendimento(DadosEmpresaDto dadosEmpresa, ImpressoraConfigDto impressora,
                                                           bool logoHabilitada, VendaDto venda,
                                                           std::vector<VendaItemDto> itens,
                                                           std::vector<VendaItemComposicaoDto> composicoes,
                                                           std::optional<PontoImpressaoConfigDto> ponto)
    : ComprovanteDocumento(std::move(dadosEmpresa), ponto ? ponto->toImpressoraConfig() : std::move(impressora),
                           logoHabilitada),
      venda_(std::move(venda)), itens_(std::move(itens)), composicoes_(std::move(composicoes)), ponto_(std::move(ponto)) {}

IComprovante &ComprovantePedidoAtendimento::build() {
    IComprovante &c = comprovante();
    // The point's description heads the slip so that it reaches the right station; without a point
    // the receipt starts at the sale line.
    if (ponto_) {
        c.text(ponto_->descricao.value_or(QString()), centro);
        c.hr(QStringLiteral("="));
    }
    c.text(maiusculo(venda_.tituloVendaDisplay()) + QStringLiteral(" - ") + maiusculo(QStringLiteral("Venda")) +
               QStringLiteral(" ") + venda_.codigoVendaDisplay(),
           centro);
    c.hr();
    clienteNomeado(c, venda_, false);
    // Prices and column headings are switched off and the attendant is switched on, since this
    // slip is for preparing items and not for charging. Below 48 columns the items use the compact
    // form.
    ComprovanteItemBloco(c, itens_, composicoes_,
                         {.compacto = colunas() < 48,
                          .dobroAltura = fonteAumentada_,
                          .numeroAtendimento = venda_.numeroAtendimento ? QString::number(*venda_.numeroAtendimento) : QString(),
                          .exibirCabecalho = false,
                          .exibirValores = false,
                          .exibirAtendente = true,
                          .negrito = true,
                          .separarItens = true})
        .build();
    if (venda_.isDelivery()) {
        c.hr();
        ComprovanteInfoEntregaBloco(c, venda_).build();
    }
    ComprovanteRodapeBloco(c, false, venda_.observacao.value_or(QString()), fonteAumentada_).build();
    imprimir();
    return c;
}

void ComprovanteTicket::cabecalho(IComprovante &c) {
    ComprovanteCabecalhoSimplificadoNaoFiscalBloco(c, dadosEmpresa_, logoHabilitada_).build();
    c.hr(QStringLiteral("="));
    c.text(maiusculo(QStringLiteral("Ticket")) + QStringLiteral(" - ") + maiusculo(QStringLiteral("Venda")) +
               QStringLiteral(" ") + codigoVenda_,
           {.alignment = ComprovanteAlignment::center, .dobroAltura = fonteAumentada_});
}

// Ends one ticket. The cut must come last, or the time would land on the next slip.
void ComprovanteTicket::rodape(IComprovante &c) {
    c.hr(QStringLiteral("="));
    c.text(QStringLiteral("Data/Hora: ") + ext::formatted(agora()), centro);
    c.cut();
}

void ComprovanteTicket::destaque(IComprovante &c, const QString &texto) {
    c.text(texto, {.alignment = ComprovanteAlignment::center, .bold = true, .dobroAltura = true, .dobroLargura = true});
}

IComprovante &ComprovanteTicket::build() {
    IComprovante &c = comprovante();
    // Without an item both values are zero, which leads into the whole-unit branch with no
    // tickets: nothing is printed, and item_ is not dereferenced further down.
    const int casas = item_ ? item_->casasDecimaisUnidade : 0;
    const double qtd = item_ ? item_->qtd : 0;
    const QString descricao = item_ ? item_->descricao.value_or(QString()) : QString();
    // Units without decimals get one ticket each, rounded up: 2.3 makes 3 tickets and 0.5 makes 1.
    // Taking off 1e-9 first keeps a quantity such as 2.0000000001, left by arithmetic on doubles,
    // at 2 instead of 3.
    if (casas < 1) {
        // A fraction of a whole unit still gets its ticket.
        const int total = int(std::ceil(qtd - 1e-9));
        // Splits the tickets into jobs: 23 go out as 10, 10 and 3. The receipt is cleared before
        // each batch, otherwise a job would repeat the tickets of the one before.
        for (int impressos = 0; impressos < total;) {
            const int lote = std::min(total - impressos, ticketsPorImpressao);
            c.clear();
            for (int k = 0; k < lote; ++k) {
                cabecalho(c);
                destaque(c, descricao);
                rodape(c);
            }
            imprimir();
            impressos += lote;
        }
        return c;
    }
    // A unit with decimals is measured, not counted, so 1.25 of a kilo gets a single ticket with
    // the quantity on it.
    cabecalho(c);
    destaque(c, descricao);
    destaque(c, ext::numberFormat(qtd, casas) + QStringLiteral(" ") + item_->unidade.value_or(QString()));
    rodape(c);
    imprimir();
    return c;
}

IComprovante &ComprovanteTicket::buildMultissabor(const std::vector<VendaItemComposicaoDto> &composicoes) {
    IComprovante &c = comprovante();
    if (composicoes.empty()) return c;
    std::set<QString> impressas;
    for (const auto &composicao : composicoes) {
        // Compositions that share a base id print once, at their first appearance. Those without
        // an id cannot be compared, so each of them gets a ticket.
        const std::optional<QString> id = composicao.base ? composicao.base->id : std::nullopt;
        if (id) {
            if (impressas.count(*id)) continue;
            impressas.insert(*id);
        }
        cabecalho(c);
        destaque(c, composicao.descricao.value_or(QString()));
        for (const auto &sabor : composicao.itens) c.text(QStringLiteral("  ") + sabor.descricao.value_or(QString()), centro);
        rodape(c);
    }
    // Printing waits until after the loop, so the tickets form one job however many there are; the
    // limit in build() does not apply here.
    imprimir();
    return c;
}

IComprovante &ComprovanteNumeroAtendimento::build() {
    IComprovante &c = comprovante();
    c.text(maiusculo(QStringLiteral("Nro. atendimento")), centro);
    c.hr();
    // A sale without a number still prints the slip, with this line empty.
    c.text(venda_.numeroAtendimento ? QString::number(*venda_.numeroAtendimento) : QString(),
           {.alignment = ComprovanteAlignment::center, .bold = true, .dobroAltura = true});
    c.hr(QStringLiteral("="));
    c.text(QStringLiteral("Data/Hora: ") + agora().toString(QStringLiteral("dd/MM/yy HH:mm:ss")));
    c.cut();
    imprimir();
    return c;
}
