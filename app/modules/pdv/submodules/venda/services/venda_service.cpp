/*
 * Saves, validates, cancels and deletes sales, keeping the local database and the cloud in step.
 * With sync on, a sale that online() accepts goes to the cloud before the local transaction opens,
 * so a failed cloud call leaves the local sale rows as they were; other sales go straight to the
 * local write. saveOrUpdate and saveOrUpdateJunto meet in salvar, which ends in
 * finalizarAtendimentos or in gravarLocal, the step it shares with saveOrUpdateInTransaction.
 * Answers to the cloud hooks pass through respostaNuvem before they are stored. Code that already
 * holds a transaction open cannot start one of these cloud writes.
 */
#include "app/modules/pdv/submodules/venda/services/venda_service.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/services/coleta_erros_util.h"
#include "app/shared/api/gravacao_incerta.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/exceptions/connection_exception.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kNegociacao = QStringLiteral("negociação");

void refuseInsideTransaction() {
    if (SQFLiteHelper::getDb()->inTransaction())
        throw AppException(QStringLiteral(
            "Operação com a nuvem iniciada durante uma gravação no banco de dados local. Tente novamente."));
}

// What goes to the cloud carries the keys the local save would give it: a
// sale's service the cloud kept without its key stops every later first
// download of a terminal.
void comChaves(VendaDto &venda) {
    // The sale's id must exist before the last line copies it into idVenda. Keys already present
    // are kept, so gravarLocal later stores the same ids the cloud received.
    if (!venda.base.id) venda.base.id = generateUuidV1();
    if (!venda.atendimento) return;
    if (!venda.atendimento->base) venda.atendimento->base = BaseDtoFields{};
    if (!venda.atendimento->base->id) venda.atendimento->base->id = generateUuidV1();
    if (!venda.atendimento->idVenda) venda.atendimento->idVenda = venda.base.id;
}

}  // namespace

void VendaService::exigirConexao() {
    // The transaction check comes first: a call from inside one is a programming error whether or
    // not the device is online.
    refuseInsideTransaction();
    if (!ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
}

// ---- save -----------------------------------------------------------------------

VendaDto VendaService::saveOrUpdate(VendaDto venda, std::vector<VendaDto> vendasFinalizadas) {
    return salvar(std::move(venda), std::move(vendasFinalizadas), {});
}

// Passes no finished sales, so salvar cannot take the finalizarAtendimentos branch, which does not
// run `junto`.
VendaDto VendaService::saveOrUpdateJunto(VendaDto venda, const std::function<void(Transaction &)> &junto) {
    return salvar(std::move(venda), {}, junto);
}

VendaDto VendaService::salvar(VendaDto venda, std::vector<VendaDto> vendasFinalizadas,
                              const std::function<void(Transaction &)> &junto) {
    // After a repair that could not count the sales it lost, the cloud's copy
    // says which number to go on from before this sale takes one.
    if (!venda.codigoVenda) d_.sinc->antesDeNumerar();
    // A sale the cloud must see numbered holds its number until it is stored,
    // so no other save of this device can take it meanwhile.
    std::unique_ptr<ReservaCodigoVenda> reserva;
    // The number and version are settled here because both the closing branch and the cloud call
    // below send the sale as it stands. A counter sale skips this block and gets its number inside
    // the local transaction, in gravarLocal.
    if (online(venda)) {
        if (!venda.codigoVenda) {
            reserva = d_.repository->reservarCodigoVenda();
            venda.codigoVenda = reserva->codigo();
        }
        d_.repository->incrementarVersao(&venda);
        if (venda.finalizacaoAtendimentos && !vendasFinalizadas.empty())
            return finalizarAtendimentos(std::move(venda), std::move(vendasFinalizadas));
    }
    for (auto &ordem : venda.ordensPagamento)
        if (ordem.status == EnumStatusOrdemPagamento::importada) ordem.status = EnumStatusOrdemPagamento::finalizada;

    if (syncOn() && online(venda)) {
        // Read before the cloud call, because the answer replaces `venda` and may already carry a
        // creation date.
        const bool novo = !venda.base.dataHoraCriado;
        exigirConexao();
        comChaves(venda);
        // What the local save would refuse never reaches the cloud.
        d_.repository->conferirGravacao(venda, !novo, junto);
        venda = novo ? onPostBaseCentralizada(std::move(venda)) : onPutBaseCentralizada(std::move(venda));
    }
    auto db = SQFLiteHelper::getDb();
    return db->transaction([&](Transaction &txn) {
        // Runs before the sale's own rows, so an exception from `junto` leaves before gravarLocal
        // has written anything.
        if (junto) junto(txn);
        return gravarLocal(std::move(venda), txn);
    });
}

std::optional<VendaDto> VendaService::getByIdSemItens(const std::optional<QString> &id) const {
    // A missing or empty id never reaches the repository, so it cannot turn into a query without a
    // filter.
    if (!id || id->isEmpty()) return std::nullopt;
    VendaConsulta o;
    o.id = id;
    o.semItens = true;
    auto lista = d_.repository->getFull(o);
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

VendaDto VendaService::saveOrUpdateInTransaction(VendaDto venda, Transaction &txn) {
    // The cloud copy of a table, tab or delivery sale is written before any
    // transaction opens; inside one it cannot be.
    if (syncOn() && online(venda)) refuseInsideTransaction();
    // This path neither reserves a number nor raises the version itself; a sale without a number
    // takes the next one through the caller's transaction.
    return gravarLocal(std::move(venda), txn);
}

VendaDto VendaService::gravarLocal(VendaDto venda, Transaction &txn) {
    if (!venda.codigoVenda) venda.codigoVenda = d_.repository->getProximoCodigoVenda(&txn);
    if (!venda.base.id) venda.base.id = generateUuidV1();
    // The sale's id has to be set by now, as the receivables are looked up by it. They are
    // generated only when none is stored, so saving a sale twice does not duplicate them. Whatever
    // list the caller put in the sale is replaced by the stored or generated one.
    auto contas = d_.contasPagarReceber->get(std::nullopt, venda.base.id, &txn);
    if (contas.empty()) contas = d_.contasPagarReceber->gerarContasReceberVenda(venda, &txn);
    venda.contasPagarReceber = std::move(contas);

    // Three cases: no creation date means a new sale and an insert; a creation date with sync on
    // but no local row is also an insert, as happens after a cloud post whose answer came back
    // dated; anything else is an update.
    if (!venda.base.dataHoraCriado)
        d_.repository->saveInTransaction(venda, txn);
    else if (syncOn() && !d_.repository->dataExists(venda.base.id, txn))
        d_.repository->saveInTransaction(venda, txn);  // known to the cloud, missing here
    else
        d_.repository->updateInTransaction(venda, txn);

    for (auto &conta : venda.contasPagarReceber) {
        if (!conta.idVenda) conta.idVenda = venda.base.id;
        // The saved receivable replaces the one in the list, so the returned sale carries what the
        // receivables service gave back.
        conta = d_.contasPagarReceber->saveOrUpdateInTransaction(conta, txn);
    }
    return venda;
}

VendaDto VendaService::finalizarAtendimentos(VendaDto venda, std::vector<VendaDto> vendasFinalizadas) {
    if (vendasFinalizadas.empty()) throw AppException(QStringLiteral("Nenhuma venda informada para finalização."));
    std::vector<VendaItemTransferenciaDto> transferencias;
    // Only transfers made by this kind of closing are collected; lines moved by another operation
    // are left out.
    for (const auto &item : venda.itens)
        if (item.vendaItemTransferencia && item.vendaItemTransferencia->operacao == EnumOperacaoTransferencia::finalizacaoAtendimentos)
            transferencias.push_back(*item.vendaItemTransferencia);
    // Checked before any sale is marked deleted or sent, so a missing transfer writer stops the
    // closing with nothing changed.
    if (!transferencias.empty() && !d_.transferencias)
        throw AppException(QStringLiteral("A transferência de itens entre atendimentos não está disponível."));
    // One moment is taken for the whole closing, so the sales it absorbs all carry the same
    // deletion time.
    const QDateTime agora = QDateTime::currentDateTime();
    for (auto &v : vendasFinalizadas) {
        d_.repository->markDeleted(v, agora);
        d_.repository->incrementarVersao(&v);
    }
    if (syncOn()) {
        exigirConexao();
        comChaves(venda);
        // The closing sale and the sales it absorbs travel in one request. If it throws, the local
        // transaction below never starts.
        d_.sinc->postFinalizarAtendimentos(FinalizarAtendimentos{venda, vendasFinalizadas, d_.idDispositivo()});
    }
    auto db = SQFLiteHelper::getDb();
    // Deleting the absorbed sales, inserting the closing sale and recording the transfers share
    // one transaction, so the lines cannot end up in both places or in neither.
    db->transaction([&](Transaction &txn) {
        for (auto &v : vendasFinalizadas) d_.repository->deleteInTransaction(v, txn);
        d_.repository->saveInTransaction(venda, txn);
        for (auto &t : transferencias) d_.transferencias->saveInTransaction(t, txn);
    });
    return venda;
}

// ---- cloud hooks ------------------------------------------------------------------

VendaDto VendaService::respostaNuvem(const VendaDto &enviada, VendaDto resposta) const {
    // The cloud does not keep the operator of a line: it comes from the sale
    // sent, found by the line's id (a sale may have thousands of lines).
    QHash<QString, const VendaItemDto *> porId;
    // The map holds pointers into enviada.itens, which stays constant and alive for the whole
    // call. For a repeated id the first line wins, and the first line without an id stands for all
    // lines that lack one.
    porId.reserve(static_cast<qsizetype>(enviada.itens.size()));
    const VendaItemDto *semId = nullptr;
    for (const auto &i : enviada.itens) {
        if (!i.base.id) {
            if (!semId) semId = &i;
        } else if (!porId.contains(*i.base.id)) {
            porId.insert(*i.base.id, &i);
        }
    }
    // The lines that left the sale before travel in its record too (the
    // record is the whole sale): stored deleted here already, they are not
    // the screen's.
    std::erase_if(resposta.itens, [&](const VendaItemDto &item) {
        // With lines A and B sent and A, B and a deleted C returned, C is dropped. A deleted line
        // that was sent is kept, and so is an unknown line that is not deleted.
        return item.base.isDeleted() && item.base.id && !porId.contains(*item.base.id);
    });
    for (auto &item : resposta.itens) {
        const VendaItemDto *enviado = item.base.id ? porId.value(*item.base.id) : semId;
        // A returned line with no counterpart in the sale sent ends up with no operator, whatever
        // the cloud put there.
        item.operador = enviado ? enviado->operador : std::nullopt;
    }
    return resposta;
}

VendaDto VendaService::onPostBaseCentralizada(VendaDto venda) {
    if (!online(venda)) return venda;
    exigirConexao();
    return respostaNuvem(venda, d_.sinc->post(venda));
}

VendaDto VendaService::onPutBaseCentralizada(VendaDto venda) {
    if (!online(venda)) return venda;
    exigirConexao();
    return respostaNuvem(venda, d_.sinc->put(venda));
}

VendaDto VendaService::onDeleteBaseCentralizada(VendaDto venda) {
    if (!online(venda)) return venda;
    exigirConexao();
    // The deletion travels as an update: the sale is marked deleted first and then sent with put,
    // so the cloud receives the whole record with its deletion time.
    d_.repository->markDeleted(venda, QDateTime::currentDateTime());
    return respostaNuvem(venda, d_.sinc->put(venda));
}

VendaDto VendaService::updateStatusPedidoDelivery(VendaDto venda) {
    d_.repository->incrementarVersao(&venda);
    // Kept apart because `venda` is replaced by the cloud's answer below, while the read-back must
    // compare with the status that was asked for. A sale without delivery data gives an empty
    // status, sent as null.
    const auto status = venda.delivery ? venda.delivery->status : std::nullopt;
    // Refused before anything reaches the cloud.
    if (status == EnumDeliveryPedidoStatus::finalizado && !venda.dataHoraFinalizada)
        throw AppException(QStringLiteral("É necessário finalizar a venda antes de finalizar o pedido delivery."));
    if (syncOn()) {
        if (!ConnectivityUtils::isOnline()) throw ConnectionException();
        refuseInsideTransaction();
        const QString id = venda.base.id.value_or(QString());
        const auto quando = venda.delivery ? dateTimeToIso(venda.delivery->statusDataHora) : std::nullopt;
        // Only the version, the status and its time are sent, not the whole sale. The three
        // operations are numbered 0 to 2, and documento.ids repeats the sale's id once for each.
        std::vector<Operations> ops = {
            {QStringLiteral("Versao"), venda.versao, id, 0},
            {QStringLiteral("DeliveryStatus"), status ? nlohmann::ordered_json(enumValor(*status)) : nlohmann::ordered_json(nullptr),
             id, 1},
            {QStringLiteral("DeliveryStatusDataHora"),
             quando ? nlohmann::ordered_json(quando->toStdString()) : nlohmann::ordered_json(nullptr), id, 2},
        };
        JsonPatchDocument documento;
        documento.ids = {id, id, id};
        documento.operations = std::move(ops);
        const VendaDto enviada = venda;
        // A lost answer is read back: a status the cloud holds is done.
        venda = gravacao_incerta::gravar<VendaDto>(
            QStringLiteral("a mudança de situação do pedido"),
            [&] {
                auto resposta = d_.sinc->updatePatch(documento);
                if (resposta.empty()) throw AppException(QStringLiteral("A nuvem não devolveu a venda alterada."));
                return std::move(resposta.front());
            },
            [&]() -> std::optional<VendaDto> {
                auto naNuvem = d_.sinc->getById(id);
                // Both version and status must match for the change to count as done. If version 8
                // was sent, a cloud copy at 8 or 9 with the same status is accepted; one at 7, or
                // with another status, is not.
                if (naNuvem && naNuvem->versao >= enviada.versao && naNuvem->delivery &&
                    naNuvem->delivery->status == status)
                    return naNuvem;
                return std::nullopt;
            });
        if (venda.base.dataHoraDeletado) {
            // A status over an order cancelled meanwhile changes nothing: the
            // cloud's copy is stored here as a pull stores it.
            try {
                venda = d_.sinc->antesDeSalvar(std::move(venda));
                d_.sinc->gravarDaNuvem(venda);
                d_.sinc->avisarGravadaDaNuvem(venda);
            } catch (const std::exception &e) {
                // A failure to store the cloud's copy is only logged, so the caller still gets the
                // exception that says the sale was deleted.
                Logger::saveLogFile(e, std::nullopt);
            }
            throw VendaExcluidaNaNuvemException(venda);
        }
    }
    // Reached only after the cloud took the change, or straight away with sync off; a failed cloud
    // call leaves the local status as it was.
    d_.repository->updateStatusPedidoDelivery(venda);
    return venda;
}

// ---- validation -------------------------------------------------------------------------

void VendaService::validarVenda(const VendaDto &venda) {
    d_.repository->validate(venda);
    double cartao = 0;
    bool temCartao = false;
    for (const auto &f : venda.pagamento.formasPagamento)
        if (isCartao(f.formaPagamento) && !f.deletado()) {
            temCartao = true;
            cartao += f.valor;
        }
    // Rounding comes before the comparison because sums of doubles drift: 0.1 + 0.2 gives slightly
    // more than 0.3 and would otherwise be refused against a total of 0.3.
    if (temCartao && toRound(cartao, 2) > venda.valorTotal)
        throw AppException(QStringLiteral("O valor pago em \"Cartão\" não pode ultrapassar o valor total da ") + kNegociacao +
                           QStringLiteral("."));
    if (venda.dataHoraFinalizada &&
        std::any_of(venda.ordensPagamento.begin(), venda.ordensPagamento.end(),
                    [](const VendaOrdemPagamentoDto &o) { return o.status == EnumStatusOrdemPagamento::pendente; }))
        throw AppException(QStringLiteral("Existem ordens de pagamento pendentes na ") + kNegociacao + QStringLiteral("."));
    if (venda.isDelivery() && venda.base.dataHoraCriado) {
        if (const auto salva = d_.repository->getById(venda.base.id)) {
            // Each stored payment must still be in the list, matched by id. With P1 and P2 stored,
            // a sale holding only P1 is refused, while P1, P2 and a new P3 pass. This keeps a
            // partly loaded order from being saved over a complete one.
            for (const auto &f : salva->pagamento.formasPagamento) {
                const auto &atuais = venda.pagamento.formasPagamento;
                if (std::none_of(atuais.begin(), atuais.end(),
                                 [&](const VendaFormaPagamentoDto &a) { return a.base.id == f.base.id; })) {
                    const QString mensagem = QStringLiteral("Não é possível salvar a ") + kNegociacao +
                                             QStringLiteral(", pois existem formas de pagamento não carregadas.");
                    ColetaErrosUtil::vendaComFormasPagamentoIndevidas(mensagem, captureStackTrace(), venda, *salva);
                    throw AppException(mensagem);
                }
            }
        }
    }
    // Applies only to fully paid sales that were already stored. For a sale created at 14:00, a
    // finish at 13:00 still passes and one at 12:59:59 is refused.
    if (venda.dataHoraFinalizada && venda.valorPago >= venda.valorTotal && venda.base.dataHoraCriado &&
        *venda.dataHoraFinalizada < venda.base.dataHoraCriado->addSecs(-3600))
        throw AppException(
            QStringLiteral("A data e hora do dispositivo estão anteriores à data e hora de criação da venda (registrada em ") +
            venda.base.dataHoraCriado->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
            QStringLiteral("). Verifique se estão corretas. É permitida uma diferença de até 1 hora."));
}

// ---- cancellation and deletion -----------------------------------------------------------

void VendaService::verificarExclusao(const VendaDto &venda) const {
    if (syncOn() && online(venda) && !ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
    // The device and cash register checks below concern finished sales only; an open sale can go
    // at this point.
    if (!venda.dataHoraFinalizada) return;
    const auto atual = BaseDtoFields::currentDeviceId();
    if (atual && venda.idDispositivo && *atual != *venda.idDispositivo && !online(venda))
        throw AppException(QStringLiteral("Não é possível excluir uma venda de outro dispositivo."));
    // MAX yields a null when the device has no closing rows, and the sale is then allowed.
    // Otherwise the two times are compared as text, which needs both in the same ISO form: with
    // the latest opening at 08:00, a sale finished at 07:59 that day is refused and one at 08:00
    // passes.
    const auto rows = SQFLiteHelper::getDb()->query(
        QStringLiteral("SELECT MAX(data_abertura) AS abertura FROM fechamento_caixa WHERE id_dispositivo = ?"),
        {venda.idDispositivo.value_or(QString())});
    const QVariant abertura = rows.isEmpty() ? QVariant() : rows.first().value(QStringLiteral("abertura"));
    if (!abertura.isNull() && dateTimeToIso(*venda.dataHoraFinalizada) < abertura.toString())
        throw AppException(QStringLiteral("Não é possível excluir uma venda de um caixa já fechado."));
}

void VendaService::cancelar(VendaDto venda) {
    if (!venda.base.id) throw AppException(QStringLiteral("Negociação não cadastrada."));
    // What the deletion would refuse is refused before the note is cancelled
    // at the tax authority: a cancelled note never stays with a live sale.
    verificarExclusao(venda);
    if (venda.idNotaFiscal && d_.notaFiscal) {
        if (auto nota = d_.notaFiscal->getById(*venda.idNotaFiscal)) {
            const NotaFiscalDto cancelada = d_.notaFiscal->cancelar(*nota);
            // Without a protocol the note was not cancelled, so the sale is left alive and the
            // method returns with no exception; callers cannot take a normal return as proof of
            // deletion. A note that is not found does not stop the deletion.
            if (!cancelada.cancelamento.protocolo) return;
        }
    }
    try {
        deleteVenda(venda);
    } catch (const std::exception &e) {
        // By now the note may already be cancelled, so the failure is logged with its stack before
        // being passed on.
        Logger::saveLogFile(e, captureStackTrace());
        throw;
    }
}

void VendaService::deleteVenda(VendaDto &venda, Transaction *txn) {
    if (online(venda)) d_.repository->incrementarVersao(&venda);
    // The cloud goes first, and an exception there leaves the local rows alone. The hook refuses
    // to run while a transaction is open, so with sync on a table, tab or delivery sale cannot be
    // deleted through a caller's `txn`. The caller's sale is overwritten with the cloud's answer.
    if (syncOn() && online(venda)) venda = onDeleteBaseCentralizada(std::move(venda));
    // Receivables and the sale go together or not at all.
    auto work = [&](Transaction &t) {
        d_.contasPagarReceber->desfazerContasPagarReceberVenda(venda, t);
        d_.repository->deleteInTransaction(venda, t);
    };
    if (txn) {
        // The caller's transaction decides whether this work stays; nothing is committed here.
        work(*txn);
        return;
    }
    SQFLiteHelper::getDb()->transaction(work);
}
