/*
 * Turns a sale into lines that can be moved, collects the cards they may go to, and builds the
 * move itself as a piece of work that can run later. load fills the lines and destinations and
 * keeps the sale's version; prepararTransferencia copies the selection into plain values; the work
 * it returns hands them to transferir_ with a check that compares that version with the stored and
 * cloud copies. A stale source comes back as TransferenciaDesatualizadaException, and the sale is
 * then read again by the id kept in idOrigem_. So load has to run before prepararTransferencia,
 * and that before recarregarOrigem.
 */
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/controllers/transferir_produtos_controller.h"

#include "app/modules/mesas_comandas/factories/mesa_comanda_store_factory.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/enums/enum_operacao_transferencia.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/logger.h"

// Wraps a fixed service in a function that returns it each time, so the rest of the class has a
// single way to reach the service.
TransferirProdutosController::TransferirProdutosController(TransferirItens transferir,
                                                           std::shared_ptr<IMesaComandaService> mesaComandaService)
    : TransferirProdutosController(std::move(transferir), [s = std::move(mesaComandaService)] { return s; }) {}

TransferirProdutosController::TransferirProdutosController(TransferirItens transferir, ObterMesaComandaService mesaComandaService)
    : transferir_(std::move(transferir)), mesaComandaService_(std::move(mesaComandaService)) {}

TransferirProdutosController::~TransferirProdutosController() { trocarDestinos({}); }

// The controller disposes the cards it drops, so every replacement of mesasComandas has to go
// through here; the destructor passes an empty list for the same reason.
void TransferirProdutosController::trocarDestinos(std::vector<MesaComandaPtr> novos) {
    for (const auto &c : mesasComandas.value()) c->dispose();
    mesasComandas = std::move(novos);
}

void TransferirProdutosController::load(const VendaDto &dto) {
    isLoading = true;
    // The version shown on screen. conferirComANuvem later refuses the move if the stored sale no
    // longer has it.
    versaoOrigem_ = dto.versao;
    try {
        const auto venda = VendaStoreFactory::fromDto(dto);
        const QString idVenda = venda->base.value().id.value_or(QString());
        const auto mesas = mesaComandaService_ ? mesaComandaService_() : nullptr;
        if (!mesas) throw AppException(QStringLiteral("O quadro de mesas e comandas não está disponível."));
        std::vector<MesaComandaPtr> destinos;
        // A row without a sale is a free table and passes unless it is blocked. The sale's own
        // card is left out by id, so a move cannot target its source.
        for (const auto &row : mesas->load()) {
            if (row.venda && row.venda->idVenda == idVenda) continue;
            if (row.mesa && row.mesa->bloqueada) continue;
            if (row.venda && row.venda->atendimento.emFechamento) continue;
            auto card = MesaComandaStoreFactory::fromDto(row);
            // trocarDestinos disposes the same card again when the list is replaced, so dispose
            // must bear a second call.
            card->dispose();  // destinations show no running time
            destinos.push_back(card);
        }
        trocarDestinos(std::move(destinos));
        const auto atendimento = venda->atendimento.value();
        const auto abertura = atendimento ? atendimento->base.value().dataHoraCriado : std::nullopt;
        std::vector<LinhaTransferencia> linhas;
        for (const auto &item : venda->itensNaoCancelados()) {
            auto r = std::make_shared<VendaItemTransferenciaStore>();
            r->base = BaseStoreFields();
            r->idVendaOriginal = idVenda;
            r->idVendaItem = item->base.value().id;
            r->dataHoraAberturaVendaOriginal = abertura;
            r->operacao = EnumOperacaoTransferencia::transferenciaItens;
            // Every line opens at zero, and prepararTransferencia refuses the move while the total
            // stays there.
            r->qtd = 0;
            linhas.push_back({r, item});
        }
        // Published last, while isLoading is still true: observers find the new destinations
        // already in place. A new store also means that no choice made on the previous one carries
        // over.
        transferencia = std::make_shared<VendaTransferenciaStore>(idVenda, std::move(linhas));
    } catch (...) {
        // Without this reset a failed load would leave observers on the loading state for good.
        isLoading = false;
        throw;
    }
    isLoading = false;
}

void TransferirProdutosController::transferirProdutos() {
    const auto trabalho = prepararTransferencia();
    try {
        trabalho();
    } catch (const TransferenciaDesatualizadaException &) {
        // Reloaded before the exception goes on, so the caller who reports it already has the
        // current lines.
        recarregarOrigem();
        throw;
    }
}

std::function<void()> TransferirProdutosController::prepararTransferencia() {
    const auto t = transferencia.value();
    if (!t) throw AppException(QStringLiteral("É necessário aguardar o carregamento dos componentes para transferência."));
    const auto destino = t->destino.value();
    if (!destino) throw AppException(QStringLiteral("É necessário selecionar um destino."));
    if (t->qtdTotalSelecionada() == 0)
        throw AppException(QStringLiteral("É necessário selecionar pelo menos um item para realizar a transferência."));
    std::vector<ItemTransferencia> itens;
    // All lines are copied, those with quantity 0 included; nothing is filtered here. The copies
    // let the work run without reading the stores.
    for (const auto &l : t->itens) {
        ItemTransferencia i;
        i.idVendaOriginal = l.registro->idVendaOriginal.value_or(QString());
        i.idVendaItem = l.registro->idVendaItem.value().value_or(QString());
        i.dataHoraAberturaVendaOriginal = l.registro->dataHoraAberturaVendaOriginal;
        i.qtd = l.registro->qtd;
        itens.push_back(std::move(i));
    }
    // Kept apart from the store because recarregarOrigem needs the id after the work has failed,
    // when transferencia may have changed.
    idOrigem_ = t->idVendaOriginal;
    const auto mesas = mesaComandaService_ ? mesaComandaService_() : nullptr;
    // Checked with the cloud once the moves of these services whose answer
    // was lost are settled (the same move asked again is then done).
    VendaTransferenciaService::ConferirComNuvem conferir;
    // Without a board service the check stays an empty function. The captured pointer keeps the
    // service alive until the work is done, even if the board drops it meanwhile.
    if (mesas)
        conferir = [mesas, idOrigem = t->idVendaOriginal, versao = versaoOrigem_, escolhido = *destino](const DestinoTransferencia &) {
            // The argument is ignored: the check needs the full card that was chosen, which is
            // captured, and not the reduced DestinoTransferencia.
            return destinoDe(conferirComANuvem(*mesas, idOrigem, versao, escolhido));
        };
    // The work is good for one run, since the lines are moved out of it; another attempt needs a
    // new call to prepararTransferencia.
    return [transferir = transferir_, itens = std::move(itens), alvo = destinoDe(*destino), conferir]() mutable {
        transferir(std::move(itens), alvo, conferir);
    };
}

void TransferirProdutosController::recarregarOrigem() { recarregar(idOrigem_); }

// A free table yields only the table fields, a bill without a table only idVendaAberta, and an
// occupied table both.
DestinoTransferencia TransferirProdutosController::destinoDe(const MesaComandaDto &destino) {
    DestinoTransferencia d;
    if (destino.venda) d.idVendaAberta = destino.venda->idVenda;
    if (destino.mesa) {
        d.idMesa = destino.mesa->fields.id.value_or(QString());
        d.numero = destino.mesa->numero;
        d.bloqueada = destino.mesa->bloqueada;
    }
    return d;
}

namespace {

// What a refresh from the cloud changes in a sale.
std::tuple<std::optional<QString>, int, int> versoesDe(const VendaDto &v) {
    // Both versions count: a stored (id, 3, 2) against a cloud (id, 3, 3) differs through the
    // service record alone, though the sale's version is equal. A missing one counts as 0.
    return {v.base.id, v.versao, v.atendimento ? v.atendimento->versao : 0};
}

}  // namespace

MesaComandaDto TransferirProdutosController::conferirComANuvem(IMesaComandaService &mesas, const QString &idOrigem, int versaoOrigem,
                                                              const MesaComandaDto &destino) {
    const auto lida = mesas.getVendaById(idOrigem);
    if (!lida) throw TransferenciaDesatualizadaException(QStringLiteral("Este atendimento não está mais aberto."));
    // The source's card and its sale as stored here, checked as the board
    // checks a card: a copy another terminal changed is refreshed, not moved.
    std::optional<MesaConfigDto> mesaOrigem;
    std::optional<QString> vendaDoCard;
    if (const auto &a = lida->atendimento; a && a->base)
        if (const auto linha = mesas.getById(a->base->id.value_or(QString()))) {
            mesaOrigem = linha->mesa;
            if (linha->venda) vendaDoCard = linha->venda->idVenda;
        }
    auto registros = IMesaComandaService::registrosDe(mesaOrigem, vendaDoCard, lida->atendimento, lida);
    registros.mesaDaVenda = !mesaOrigem;
    const ConferenciaNuvem origem = mesas.conferirNaNuvem(std::move(registros));
    if (origem.falha) throw AppException(*origem.falha);
    // An answer that brings no sale counts as unchanged. lida was read before the check, so it
    // still holds the versions from before any refresh.
    const bool atual = !origem.venda || versoesDe(*origem.venda) == versoesDe(*lida);
    // Stale in two ways. With version 4 loaded on screen, a stored 5 fails the first test; a
    // stored 4 passes it but fails the second if the cloud answers 5.
    if (lida->versao != versaoOrigem || !atual) {
        // A late confirmation of an earlier move also changes the source, so it is tested first to
        // give the user that reason instead of a change on another device.
        if (!origem.transferencias.empty())
            throw TransferenciaDesatualizadaException(
                QStringLiteral("A transferência anterior entre %1 e %2 foi confirmada pela nuvem e já está gravada. Confira os "
                               "itens e transfira novamente.")
                    .arg(origem.transferencias.front().descricaoOrigem, origem.transferencias.front().descricaoDestino));
        throw TransferenciaDesatualizadaException(
            QStringLiteral("Este atendimento foi alterado em outro dispositivo e foi atualizado com os dados da nuvem. Confira os "
                           "itens e transfira novamente."));
    }

    // The destination too: its sale is written with the move, and a table
    // another terminal opened meanwhile is found (the move then reads it).
    std::optional<VendaDto> vendaDestino;
    std::optional<QString> vendaDoDestino;
    if (destino.venda) {
        vendaDoDestino = destino.venda->idVenda;
        vendaDestino = mesas.getVendaById(destino.venda->idVenda);
    }
    const ConferenciaNuvem alvo = mesas.conferirNaNuvem(IMesaComandaService::registrosDe(
        destino.mesa, vendaDoDestino, vendaDestino ? vendaDestino->atendimento : std::nullopt, vendaDestino));
    MesaComandaDto atual_ = destino;
    // Only a destination that is out of date is rebuilt. A table that was free when chosen gets
    // fresh table data but no sale here, because vendaDestino is empty.
    if (!alvo.atual) {
        if (alvo.mesa) atual_.mesa = alvo.mesa;
        if (vendaDestino && alvo.venda) {
            VendaAtendimentoSimpleDto resumo;
            if (alvo.venda->atendimento) resumo.atendimento = *alvo.venda->atendimento;
            resumo.idVenda = alvo.venda->base.id.value_or(QString());
            resumo.observacao = alvo.venda->observacao;
            resumo.versao = alvo.venda->versao;
            // The payment flag is carried over from the chosen card, unlike the other fields,
            // which come from the cloud's sale.
            resumo.temPagamento = destino.venda && destino.venda->temPagamento;
            atual_.venda = resumo;
        }
    }
    if (alvo.falha) throw AppException(*alvo.falha);
    return atual_;
}

void TransferirProdutosController::recarregar(const QString &idOrigem) {
    const auto mesas = mesaComandaService_ ? mesaComandaService_() : nullptr;
    const auto relida = mesas ? mesas->getVendaById(idOrigem) : std::nullopt;
    if (!relida) {
        // Nothing left to move here: the dialog closes.
        transferencia = nullptr;
        return;
    }
    // The reloaded lines start with nothing selected, so the user goes back to the first page.
    setIndexPage(0);
    try {
        load(*relida);
    } catch (const std::exception &e) {
        // Logged and not thrown, so a failed reload does not replace the stale-move error that the
        // caller is about to report.
        Logger::saveLogFile(e, std::nullopt);
    }
}
