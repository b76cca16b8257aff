/*
 * Builds new sales that carry a service, answers availability questions and closes or reopens a
 * bill. Questions go to the local database first and reach the cloud only when the local answer
 * does not settle them. The closing change goes the other way: the cloud must accept it before the
 * local row is written. Each of these paths passes through nuvem(), which decides whether the
 * cloud takes part.
 */
#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"

#include "app/shared/api/gravacao_incerta.h"

std::shared_ptr<VendaStore> VendaAtendimentoService::montarVendaComAtendimento(const std::optional<QString> &idMesa,
                                                                               const std::optional<QString> &idComanda,
                                                                               const QString &identificador) {
    if (idMesa && idComanda) throw AppException(QStringLiteral("Atendimento não pode pertencer a uma mesa e uma comanda."));
    VendaStore::Dados dados;
    dados.tipoVenda = EnumTipoVenda::atendimento;
    auto venda = std::make_shared<VendaStore>(false, 1, std::move(dados));
    // The service charges and the service record all take this one id, which ties them to the
    // sale. Nothing is stored here; the caller receives the sale in memory.
    const auto idVenda = venda->base.value().id;

    QList<TaxaServicoPtr> taxas;
    if (taxas_)
        for (const auto &t : taxas_->getAllTaxas()) taxas << VendaTaxaServicoStoreFactory::fromTaxaServicoDto(idVenda, t);
    venda->setTaxasServico(taxas);

    auto atendimento = std::make_shared<VendaAtendimentoStore>();
    atendimento->base = BaseStoreFields();
    atendimento->idVenda = idVenda;
    atendimento->identificador = identificador;
    atendimento->versao = 1;
    atendimento->idMesa = idMesa;
    atendimento->idComanda = idComanda;
    venda->atendimento = atendimento;
    return venda;
}

// Null means that synchronisation is off and the local answer is enough. With it on, being offline
// or having no sync service throws instead, so callers never mistake an unreachable cloud for
// local work.
IVendaAtendimentoSincService *VendaAtendimentoService::nuvem() const {
    if (!BaseDtoFields::cloudSyncActive()) return nullptr;
    if (!ConnectivityUtils::isOnline()) throw ConnectionException();
    if (!sinc_) throw GravacaoNuvemIndisponivelException();
    return sinc_.get();
}

bool VendaAtendimentoService::existsAtendimentoAberto() {
    // A local yes is final and works offline; a local no still needs the cloud when
    // synchronisation is on.
    if (repository().existsAtendimentoAberto(true)) return true;
    auto *n = nuvem();
    return n && n->existsAtendimentoAberto();
}

bool VendaAtendimentoService::existsAtendimentoAbertoEmMesaOuComanda() {
    if (repository().existsAtendimentoAberto(false)) return true;
    auto *n = nuvem();
    return n && n->existsAtendimentoAbertoEmMesaOuComanda();
}

bool VendaAtendimentoService::verificaIdentificadorDisponivelAtendimentoAvulso(const QString &identificador) {
    // Here the local no is final, and a free identifier must also be free in the cloud.
    if (!repository().verificaIdentificadorDisponivelAtendimentoAvulso(identificador)) return false;
    auto *n = nuvem();
    return !n || n->verificaIdentificadorDisponivel(identificador);
}

VendaAtendimentoDto VendaAtendimentoService::updateEmFechamento(VendaAtendimentoDto record) {
    // Raised before either write, so both sides receive the same number: a record at 3 is sent as
    // 4, which the local update accepts over a row at 3.
    record.versao += 1;
    if (auto *n = nuvem()) {
        refuseInsideTransaction();
        const QString id = record.base ? record.base->id.value_or(QString()) : QString();
        const auto dispositivo = BaseDtoFields::currentDeviceId();
        const auto document = JsonPatchDocument::build({
            Operations{QStringLiteral("EmFechamento"), record.emFechamento, id, 0},
            Operations{QStringLiteral("Versao"), record.versao, id, 1},
            Operations{QStringLiteral("IdDispositivo"),
                       dispositivo ? nlohmann::ordered_json(dispositivo->toStdString()) : nlohmann::ordered_json(nullptr),
                       id, 2},
        });
        // A lost answer is read back: a bill the cloud holds closed is closed
        // here too, never offered to be reopened.
        const VendaAtendimentoDto enviado = record;
        record = gravacao_incerta::gravar<VendaAtendimentoDto>(
            enviado.emFechamento ? QStringLiteral("o fechamento da conta") : QStringLiteral("a reabertura da conta"),
            [&] {
                const auto resposta = n->updatePatch(document);
                // An empty answer is treated as a failure, since front() needs at least one
                // record.
                if (resposta.empty())
                    throw AppException(QStringLiteral("A nuvem não confirmou a alteração do atendimento. Tente novamente."));
                return resposta.front();
            },
            [&]() -> std::optional<VendaAtendimentoDto> {
                auto naNuvem = n->lerDaNuvem(id);
                // The read-back counts as success only with the same flag and at least the version
                // sent. After sending closed at 4, closed at 4 or 5 is accepted; closed at 3, or
                // open at any version, is not.
                if (naNuvem && naNuvem->emFechamento == enviado.emFechamento && naNuvem->versao >= enviado.versao) return naNuvem;
                return std::nullopt;
            });
    }
    // Reached only if the cloud step did not throw; the record then holds the cloud's version of
    // the service.
    return repository().updateEmFechamento(record);
}
