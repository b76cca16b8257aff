/*
 * Loads the settings record into an editable store and writes it back, refusing changes that open
 * services forbid. The kind of service last read or saved is kept beside the store, so save() can
 * tell a real change of kind from an unchanged one.
 */
#include "app/modules/administrativo/config_mesas_comandas/controllers/config_mesas_comandas_controller.h"

void ConfigMesasComandasController::load() {
    setLoading(true);
    try {
        if (const auto salvo = leitura_->getFirst()) {
            config = ConfigMesasComandasStoreFactory::fromDto(*salvo);
            tipoLido_ = salvo->tipoAtendimento;
        }
    } catch (...) {
        setLoading(false);
        throw;
    }
    setLoading(false);
}

void ConfigMesasComandasController::save(bool comProximaEtapa) {
    const ConfigMesasComandasDto dto = ConfigMesasComandasStoreFactory::toDto(*config.value());
    if (comProximaEtapa && !dto.habilitado) {
        proximaEtapa();
        return;
    }
    if (!dto.habilitado && atendimentos_->existsAtendimentoAberto())
        throw AppException(QStringLiteral("Não é permitido desabilitar com atendimentos em aberto."));
    // Skipped while no record has been read or saved, as there is no earlier kind to compare with.
    // With mesas stored and comandas chosen, an open table or tab raises the message ending in
    // "mesas abertas."
    if (tipoLido_ && dto.tipoAtendimento != *tipoLido_ && atendimentos_->existsAtendimentoAbertoEmMesaOuComanda())
        throw AppException(QStringLiteral("Não é permitido alterar o tipo de atendimento com ") +
                           enumDescricao(*tipoLido_).toLower() + QStringLiteral(" abertas."));
    const auto salvo = gravacao_->saveOrUpdateConfig(dto);
    config = ConfigMesasComandasStoreFactory::fromDto(salvo);
    tipoLido_ = salvo.tipoAtendimento;
    if (comProximaEtapa) proximaEtapa();
}
