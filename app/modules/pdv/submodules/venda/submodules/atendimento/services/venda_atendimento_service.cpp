#include "app/modules/pdv/submodules/venda/submodules/atendimento/services/venda_atendimento_service.h"

std::shared_ptr<VendaStore> VendaAtendimentoService::montarVendaComAtendimento(const std::optional<QString> &idMesa,
                                                                               const std::optional<QString> &idComanda,
                                                                               const QString &identificador) {
    if (idMesa && idComanda) throw AppException(QStringLiteral("Atendimento não pode pertencer a uma mesa e uma comanda."));
    VendaStore::Dados dados;
    dados.tipoVenda = EnumTipoVenda::atendimento;
    auto venda = std::make_shared<VendaStore>(false, 1, std::move(dados));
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

IVendaAtendimentoSincService *VendaAtendimentoService::nuvem() const {
    if (!BaseDtoFields::cloudSyncActive()) return nullptr;
    if (!ConnectivityUtils::isOnline()) throw ConnectionException();
    if (!sinc_) throw GravacaoNuvemIndisponivelException();
    return sinc_.get();
}

bool VendaAtendimentoService::existsAtendimentoAberto() {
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
    if (!repository().verificaIdentificadorDisponivelAtendimentoAvulso(identificador)) return false;
    auto *n = nuvem();
    return !n || n->verificaIdentificadorDisponivel(identificador);
}

VendaAtendimentoDto VendaAtendimentoService::updateEmFechamento(VendaAtendimentoDto record) {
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
        const auto resposta = n->updatePatch(document);
        if (resposta.empty())
            throw AppException(QStringLiteral("A nuvem não confirmou a alteração do atendimento. Tente novamente."));
        record = resposta.front();
    }
    return repository().updateEmFechamento(record);
}
