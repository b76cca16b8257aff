/*
 * Settles item transfers between two sales that were sent to the cloud without a confirmed answer.
 * A transfer is kept as a pending record until the cloud's copy of the destination sale shows
 * whether it went through. If it did, both sales are stored locally as the cloud has them and the
 * record goes; if it did not, the record is dropped. When the cloud cannot be asked, or may still
 * be writing, an exception leaves the record for a later try.
 */
#include "app/modules/pdv/submodules/venda/services/transferencias_nao_confirmadas.h"

#include "app/shared/api/api_exceptions.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <algorithm>
#include <atomic>

namespace {

// `motivo`: why the cloud could not be asked, when known: the cloud's HTTP
// code, or what the connection met (the transport's own numbers mean
// nothing to a waiter).
AppException naoConferida(const VendaTransferenciaPendenteDto &p, const QString &motivo = {}) {
    return AppException(QStringLiteral("A transferência de itens entre %1 e %2 ainda não foi confirmada pela nuvem e não foi "
                                       "possível consultá-la agora%3. Verifique a conexão com a internet e tente novamente.")
                            .arg(p.descricaoOrigem, p.descricaoDestino, motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo)));
}

// The text that ends up in parentheses in the message: a transport failure gives its own reason, a
// reply with code 503 gives "código 503", and with neither the parentheses are left out.
QString motivoDe(const ApiException &e) {
    if (const auto *t = dynamic_cast<const FalhaDeTransporteException *>(&e)) return t->motivo();
    return e.code() ? QStringLiteral("código %1").arg(*e.code()) : QString();
}

std::atomic<qint64> g_esperaTesteMs{0};

// Whether the cloud may still be writing a move posted then.
bool aindaPodeGravar(const VendaTransferenciaPendenteDto &p) {
    // Zero means no test value is set, so the real wait applies.
    const qint64 espera = g_esperaTesteMs.load() ? g_esperaTesteMs.load()
                                                 : std::chrono::milliseconds(TransferenciasNaoConfirmadas::kEsperaGravacao).count();
    const auto postada = p.fields.dataHoraCriado;
    // With a wait of 500 ms, a move posted 200 ms ago may still be in progress and one posted 600
    // ms ago may not. A record without a creation time counts as past the wait.
    return postada && postada->msecsTo(QDateTime::currentDateTime()) < espera;
}

// A line marked deleted in the cloud's copy counts as missing, and one missing line is enough to
// fail the whole move.
bool temTodas(const VendaDto &destino, const QStringList &linhas) {
    return std::all_of(linhas.begin(), linhas.end(), [&](const QString &id) {
        return std::any_of(destino.itens.begin(), destino.itens.end(),
                           [&](const VendaItemDto &i) { return i.base.id == id && !i.base.isDeleted(); });
    });
}

}  // namespace

TransferenciasNaoConfirmadas::TransferenciasNaoConfirmadas(std::shared_ptr<IVendaSincService> sinc,
                                                           std::shared_ptr<VendaTransferenciaPendenteRepositoryLocal> pendentes)
    : sinc_(sinc ? std::move(sinc) : std::make_shared<VendaSincServiceAusente>()), pendentes_(std::move(pendentes)) {}

void TransferenciasNaoConfirmadas::guardar(VendaTransferenciaPendenteDto &pendente) {
    pendente.fields.generateInitialFields();
    pendentes_->save(pendente);
}

void TransferenciasNaoConfirmadas::concluirInTransaction(const VendaTransferenciaPendenteDto &pendente, Transaction &txn) {
    pendentes_->deleteInTransaction(pendente, txn);
}

void TransferenciasNaoConfirmadas::concluir(const VendaTransferenciaPendenteDto &pendente) { pendentes_->deleteRecord(pendente); }

void TransferenciasNaoConfirmadas::setEsperaParaTeste(std::chrono::milliseconds espera) { g_esperaTesteMs = espera.count(); }

bool TransferenciasNaoConfirmadas::existe() const { return !pendentes_->pendentes().empty(); }

// One transfer that cannot be settled is logged and stays pending, without holding back the
// others. Returns just those the cloud had recorded.
std::vector<VendaTransferenciaPendenteDto> TransferenciasNaoConfirmadas::conferirTodas() {
    std::vector<VendaTransferenciaPendenteDto> gravadas;
    for (const auto &p : pendentes_->pendentes()) {
        try {
            if (conferir(p)) gravadas.push_back(p);
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, std::nullopt);
        }
    }
    return gravadas;
}

// True when the cloud has the move and both sales were stored from it, false when the record was
// dropped. `respondida` skips the wait, so missing lines settle the matter at once.
bool TransferenciasNaoConfirmadas::conferir(const VendaTransferenciaPendenteDto &p, bool respondida) {
    // With sync off this file is the shop's only copy: there is nothing to
    // settle against.
    if (!BaseDtoFields::cloudSyncActive()) {
        Logger::saveLogFile(QStringLiteral("Transferência de itens entre %1 e %2 não confirmada pela nuvem, esquecida com a "
                                           "sincronização desligada.")
                                .arg(p.descricaoOrigem, p.descricaoDestino),
                            std::nullopt, true);
        concluir(p);
        return false;
    }
    // Inside an open transaction the network calls below would keep the database held, so the
    // check is refused there as it is offline.
    if (SQFLiteHelper::getDb()->inTransaction() || !ConnectivityUtils::isOnline())
        throw naoConferida(p, ConnectivityUtils::isOnline() ? QString() : QStringLiteral("sem conexão com a internet"));
    std::optional<VendaDto> origem, destino;
    try {
        // The destination is read first because the moved lines on it are the proof of the move.
        destino = sinc_->getById(p.idVendaDestino);
        if (!destino || !temTodas(*destino, p.itensDestino)) {
            if (!respondida && aindaPodeGravar(p))
                throw TransferenciaEmGravacaoException(
                    QStringLiteral("A transferência de itens entre %1 e %2 ainda pode estar sendo gravada pela nuvem. Aguarde "
                                   "alguns instantes e tente novamente.")
                        .arg(p.descricaoOrigem, p.descricaoDestino));
            Logger::saveLogFile(QStringLiteral("Transferência de itens entre %1 e %2 não encontrada na nuvem: esquecida.")
                                    .arg(p.descricaoOrigem, p.descricaoDestino),
                                std::nullopt, true);
            concluir(p);
            return false;
        }
        origem = sinc_->getById(p.idVendaOrigem);
        if (!origem) throw AppException(QStringLiteral("Houve um erro ao retornar os dados da nuvem."));
        // What they point at is fetched before the file is held.
        origem = sinc_->antesDeSalvar(std::move(*origem));
        destino = sinc_->antesDeSalvar(std::move(*destino));
    } catch (const ApiException &e) {
        Logger::saveLogFile(e, std::nullopt);
        throw naoConferida(p, motivoDe(e));
    }
    // Both sales and the removal of the record are committed together: a failure in between leaves
    // the transfer pending, to be settled again.
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        sinc_->gravarDaNuvem(*origem);
        sinc_->gravarDaNuvem(*destino);
        concluirInTransaction(p, txn);
    });
    // Announced after the commit, when both sales are already stored.
    sinc_->avisarGravadaDaNuvem(*origem);
    sinc_->avisarGravadaDaNuvem(*destino);
    return true;
}

// Unlike conferirTodas, the first transfer that cannot be settled throws to the caller and the
// remaining ones are not tried. Empty ids are ignored, and with none left nothing is looked up.
std::vector<VendaTransferenciaPendenteDto> TransferenciasNaoConfirmadas::conferir(const QStringList &idsVenda,
                                                                                  const QStringList &idsMesa) {
    std::vector<VendaTransferenciaPendenteDto> gravadas;
    QStringList vendas, mesas;
    for (const QString &id : idsVenda)
        if (!id.isEmpty()) vendas << id;
    for (const QString &id : idsMesa)
        if (!id.isEmpty()) mesas << id;
    if (vendas.isEmpty() && mesas.isEmpty()) return gravadas;
    for (const auto &p : pendentes_->pendentes(vendas, mesas))
        if (conferir(p)) gravadas.push_back(p);
    return gravadas;
}
