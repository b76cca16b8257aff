// What prints by itself: the receipts after a counter sale and the kitchen
// and bar orders split among the printing points.
#include "app/modules/administrativo/ponto_impressao_config/exceptions/ponto_impressao_exception.h"
#include "app/shared/comprovante/comprovante_service.h"
#include "app/shared/comprovante/documentos/comprovante_pedido_atendimento.h"

#include <algorithm>

namespace {

// True for a line sold by itself, false for one that is part of a composition. Those parts follow
// their composition to its printing point.
bool plano(const VendaItemDto &i) { return !i.idVendaItemComposicao; }

// Takes the list by value, so the erasing works on a copy and the sale keeps its cancelled lines.
std::vector<VendaItemDto> naoCancelados(std::vector<VendaItemDto> itens) {
    std::erase_if(itens, [](const VendaItemDto &i) { return i.cancelado; });
    return itens;
}

std::vector<VendaItemComposicaoDto> naoCanceladas(std::vector<VendaItemComposicaoDto> composicoes) {
    std::erase_if(composicoes, [](const VendaItemComposicaoDto &c) { return c.cancelado; });
    return composicoes;
}

// A payment without a creation date has not been saved yet. One saved earlier has the date and is
// not printed again when the sale is saved a second time.
bool pixNovo(const VendaFormaPagamentoDto &f) {
    return f.formaPagamento == EnumFormaPagamento::pix && !f.base.dataHoraCriado && !f.base.dataHoraDeletado;
}

bool temFormaCrediario(const VendaDto &v) {
    const auto &formas = v.pagamento.formasPagamento;
    return std::any_of(formas.begin(), formas.end(),
                       [](const VendaFormaPagamentoDto &f) { return f.formaPagamento == EnumFormaPagamento::crediario; });
}

// A sale without delivery data counts as not finished.
bool deliveryFinalizado(const VendaDto &v) {
    return v.delivery && v.delivery->status == EnumDeliveryPedidoStatus::finalizado;
}

// A delivery order gets its sale receipt when it is finished and paid, as a
// counter sale does; saved on its way out it has only its order ticket.
bool recebeComprovanteVenda(const VendaDto &v) { return !v.isDelivery() || deliveryFinalizado(v); }

// The flavours of a composition: its own lines, or, for a stored sale whose
// compositions do not carry them, the sale's lines that name it.
std::vector<VendaItemDto> sabores(const VendaItemComposicaoDto &c, const std::vector<VendaItemDto> &itens) {
    // The composition's own lines are used when it has some. They are also returned, empty, when
    // it has no id, because then there is nothing to match the sale's lines against.
    if (!c.itens.empty() || !c.base || !c.base->id) return c.itens;
    std::vector<VendaItemDto> r;
    // Keeps the order of the sale. For a composition with id X and lines marked X, none, X, the
    // first and third are returned.
    for (const auto &i : itens)
        if (i.idVendaItemComposicao == c.base->id) r.push_back(i);
    return r;
}

}  // namespace

// Splits an order among the enabled printing points, or sends it whole to the main printer when
// there are none. Lines sold alone go by their own point, and a composition takes its flavours
// along to its point.
void ComprovanteService::imprimirPedidoAtendimento(const VendaDto &venda, bool logo, bool imprimirTodosOsItens) {
    // Looks at the sale's full list, before the filters for new and cancelled lines are applied.
    if (venda.itens.empty()) throw AppException(QStringLiteral("Nenhum item encontrado para impressão."));
    // Read before the points, so a missing company record stops the order before anything has
    // printed.
    const DadosEmpresaDto dados = empresa(std::nullopt);
    const std::vector<VendaItemDto> itens = imprimirTodosOsItens ? venda.itensNaoCancelados() : naoCancelados(venda.itensNovos());
    const std::vector<VendaItemComposicaoDto> composicoes =
        imprimirTodosOsItens ? venda.composicoesNaoCanceladas() : naoCanceladas(venda.composicoesNovas());
    const auto pontos = pontosImpressao_ ? pontosImpressao_->getAllPontosImpressaoComImpressaoHabilitada()
                                         : std::vector<PontoImpressaoConfigDto>{};
    // The main printer's settings are needed only here. An order that goes to printing points
    // works without them.
    if (pontos.empty()) {
        const ImpressoraConfigDto impressoraUsada = impressora(std::nullopt);
        ComprovantePedidoAtendimento(dados, impressoraUsada, logo, venda, itens, composicoes, std::nullopt).build();
        return;
    }
    for (const auto &ponto : pontos) {
        // The failure is wrapped with the point it happened at, so the caller can tell which one.
        // The loop ends there: earlier points have already printed, later ones have not.
        try {
            std::vector<VendaItemDto> doPonto;
            // The first test leaves composition parts for the step below. The second keeps out a
            // line with no point, whatever id the point has.
            for (const auto &i : itens)
                if (plano(i) && i.idPontoImpressaoConfig && i.idPontoImpressaoConfig == ponto.fields.id) doPonto.push_back(i);
            std::vector<VendaItemComposicaoDto> composicoesDoPonto;
            for (const auto &c : composicoes)
                if (c.idPontoImpressaoConfig && c.idPontoImpressaoConfig == ponto.fields.id) composicoesDoPonto.push_back(c);
            // A point with nothing of its own prints no order. This is decided before the flavours
            // are added, as they only come with a composition already found for the point.
            if (doPonto.empty() && composicoesDoPonto.empty()) continue;
            // The flavours' own point is not looked at. With a two-flavour pizza at point A and a
            // drink at point B, A receives one composition and two lines, and B one line.
            for (const auto &c : composicoesDoPonto)
                for (const auto &sabor : sabores(c, itens)) doPonto.push_back(sabor);
            ComprovantePedidoAtendimento(dados, ImpressoraConfigDto{}, true, venda, doPonto, composicoesDoPonto, ponto).build();
        } catch (...) {
            // current_exception() keeps the original error inside the new one, whatever its type.
            throw PontoImpressaoException(std::current_exception(), ponto);
        }
    }
}

// Tells whether saving this sale should print an order: the setting is on, there is somewhere to
// print, the sale is at a stage that calls for an order, and something new remains after the
// filters.
bool ComprovanteService::temImpressaoAutomaticaDoPedidoParaRealizar(bool habilitado, const VendaDto &venda) {
    if (!habilitado) return false;
    const auto pontos = pontosImpressao_ ? pontosImpressao_->getAllPontosImpressaoComImpressaoHabilitada()
                                         : std::vector<PontoImpressaoConfigDto>{};
    // One enabled point is enough even if the main printer is disabled or not configured.
    const bool existeImpressora = !pontos.empty() || temImpressoraHabilitada();
    std::vector<VendaItemDto> itens = naoCancelados(venda.itensNovos());
    // Parts of a composition are dropped because the composition itself is counted below.
    std::erase_if(itens, [](const VendaItemDto &i) { return !plano(i); });
    std::vector<VendaItemComposicaoDto> composicoes = naoCanceladas(venda.composicoesNovas());
    if (!pontos.empty()) {
        // When points exist, a line counts only if its point is among the enabled ones. A new line
        // with no point, or with a disabled one, would appear on no order. Without points nothing
        // is removed, since the main printer takes everything.
        std::erase_if(itens, [&](const VendaItemDto &i) {
            return std::none_of(pontos.begin(), pontos.end(), [&](const PontoImpressaoConfigDto &p) {
                return i.idPontoImpressaoConfig && p.fields.id == i.idPontoImpressaoConfig;
            });
        });
        std::erase_if(composicoes, [](const VendaItemComposicaoDto &c) { return !c.idPontoImpressaoConfig; });
    }
    // An attendance sale stops giving orders once it is the one closing attendances.
    const bool atendimento = venda.isAtendimento() && !venda.finalizacaoAtendimentos;
    // A delivery gives orders only while open or in preparation, so a later save on its way out
    // prints none.
    const bool deliveryAberto = venda.isDelivery() && venda.delivery &&
                                (venda.delivery->status == EnumDeliveryPedidoStatus::aberto ||
                                 venda.delivery->status == EnumDeliveryPedidoStatus::emPreparo);
    if (!atendimento && !deliveryAberto) return false;
    return existeImpressora && (!itens.empty() || !composicoes.empty());
}

// Goes through the settings in turn and answers at the first receipt that would print, without
// printing. The order of the tests affects only how soon it returns.
bool ComprovanteService::temImpressoesAutomaticas(bool emitiuNotaFiscal, const VendaDto &venda,
                                                  const VendaDto &vendaNovos) {
    const ConfigComprovantesDto config = configComprovantes_ ? configComprovantes_->getConfig() : ConfigComprovantesDto{};
    const bool impressora = temImpressoraHabilitada();
    const bool finalizada = venda.dataHoraFinalizada.has_value();
    // These receipts need both a finished sale and an enabled main printer. The ones after this
    // block also apply to a sale still open.
    if (finalizada && impressora) {
        if (config.habilitadoVenda && !emitiuNotaFiscal && !venda.itensNaoCancelados().empty() && recebeComprovanteVenda(venda))
            return true;
        if (config.habilitadoNFCe && emitiuNotaFiscal && (!venda.isDelivery() || deliveryFinalizado(venda))) return true;
        if (config.habilitadoCarnePagamento && temFormaCrediario(venda)) return true;
        if (config.habilitadoNumeroAtendimento && venda.numeroAtendimento) return true;
        if (config.habilitadoTicket) return true;
    }
    if (impressora) {
        if (config.habilitadoRecebimento && !venda.isAtendimento() && !venda.recebimentosPagamentos.empty()) return true;
        // Read from the unsaved sale, where new payments still lack the creation date that
        // pixNovo() tests.
        const auto &formas = vendaNovos.pagamento.formasPagamento;
        if (config.habilitadoPix && std::any_of(formas.begin(), formas.end(), pixNovo)) return true;
        if (config.habilitadoTransacaoPOS &&
            std::any_of(formas.begin(), formas.end(), [](const auto &f) { return f.transacaoNovaOrdemPagamento(); }))
            return true;
    }
    // Reached even without a main printer, because an order may still go to a printing point.
    return temImpressaoAutomaticaDoPedidoParaRealizar(config.habilitadoPedidoAtendimento, vendaNovos);
}

// Prints in a fixed sequence: the sale receipt or DANFE, credit instalments, attendance number,
// tickets, then receipts of payments, and the order last. No step catches exceptions, so a failed
// print skips those after it.
void ComprovanteService::impressoesAutomaticas(const std::optional<NfeConfigDto> &nfeConfig,
                                               const std::optional<NotaFiscalDto> &nota,
                                               const std::vector<ContaPagarReceberDto> &contas, const VendaDto &venda,
                                               const VendaDto &anterior) {
    // Printer settings may be missing: each print then says so.
    const std::optional<ImpressoraConfigDto> impressoraLida = impressoraConfig_ ? impressoraConfig_->getFirst() : std::nullopt;
    const DadosEmpresaDto dados = empresa(std::nullopt);
    const ConfigComprovantesDto config = configComprovantes_ ? configComprovantes_->getConfig() : ConfigComprovantesDto{};
    const bool logo = config.habilitadoLogoEmpresa;
    // Shares the records just read among the prints that accept them. When the printer is absent
    // here, preparar() looks it up again and raises the exception.
    const ComprovanteDadosImpressao lidos{dados, impressoraLida};
    const bool comItens = !venda.itensNaoCancelados().empty();
    if (venda.dataHoraFinalizada) {
        if (venda.idNotaFiscal) {
            // Both note checks run even if DANFE printing is switched off, and before the first
            // print, so a note that is not loaded or belongs to another sale stops the whole
            // sequence.
            if (!nota) throw AppException(QStringLiteral("Nota fiscal não carregada."));
            if (nota->fields.id != venda.idNotaFiscal)
                throw AppException(QStringLiteral("Nota fiscal carregada não é a mesma da venda."));
            if (config.habilitadoNFCe) {
                if (!venda.isDelivery() || deliveryFinalizado(venda))
                    imprimirDANFE(*nota, logo, venda.numeroAtendimento, venda.observacao, lidos);
                // The non-fiscal copy is printed in addition to the DANFE, and only when the sale
                // has lines not cancelled. A delivery gets the conference receipt in its place,
                // whether or not it is finished.
                if (nfeConfig && nfeConfig->imprimirComprovanteNaoFiscal.value_or(false) && comItens) {
                    if (venda.isDelivery()) imprimirConferencia(venda, nota, logo);
                    else imprimirVendaNaoFiscal(venda, nota, logo, lidos);
                }
            }
        } else if (recebeComprovanteVenda(venda) && config.habilitadoVenda && comItens) {
            // Reached only for a sale without a fiscal note, hence no note is passed.
            imprimirVendaNaoFiscal(venda, std::nullopt, logo, lidos);
        }
        if (config.habilitadoCarnePagamento && !contas.empty()) imprimirCrediario(venda, contas, logo, lidos);
        if (config.habilitadoNumeroAtendimento && venda.numeroAtendimento) imprimirNumeroAtendimento(venda, logo, lidos);
        if (config.habilitadoTicket) imprimirTicket(venda, logo, lidos);
    }
    // Outside the finished-sale block, so money received on a sale still open gets its receipt
    // too.
    if (config.habilitadoRecebimento && !venda.isAtendimento() && !venda.recebimentosPagamentos.empty())
        imprimirRecebimento(venda, logo, lidos);
    // The new payments are picked from anterior, but the receipt is given the saved sale. Two new
    // Pix payments go out in one call.
    if (config.habilitadoPix) {
        std::vector<VendaFormaPagamentoDto> novos;
        for (const auto &f : anterior.pagamento.formasPagamento)
            if (pixNovo(f)) novos.push_back(f);
        if (!novos.empty()) imprimirComprovantePix(venda, novos, logo, lidos);
    }
    // Unlike Pix, each new transaction is printed by its own call.
    if (config.habilitadoTransacaoPOS)
        for (const auto &f : anterior.pagamento.formasPagamento)
            if (f.transacaoNovaOrdemPagamento()) imprimirComprovanteTransacaoPOS(f, logo);
    // The same check that temImpressoesAutomaticas() ends with, so the announcement and the order
    // agree when both get the same unsaved sale.
    if (temImpressaoAutomaticaDoPedidoParaRealizar(config.habilitadoPedidoAtendimento, anterior)) {
        // A copy is needed because anterior is const and may lack the sale code, which is then
        // taken from the saved sale. A code already present is kept.
        VendaDto pedido = anterior;
        if (!pedido.codigoVenda) pedido.codigoVenda = venda.codigoVenda;
        imprimirPedidoAtendimento(pedido, logo);
    }
}
