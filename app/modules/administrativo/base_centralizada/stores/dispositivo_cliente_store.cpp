#include "app/modules/administrativo/base_centralizada/stores/dispositivo_cliente_store.h"

#include "platform/observable/observable.h"

void DispositivoClienteStore::fromDto(const std::optional<DispositivoClienteDto> &dto) {
    if (!dto) return;
    observable::Action batch;
    base = BaseStoreFields::fromBaseDtoFields(dto->fields);
    codigoDispositivo = dto->codigoDispositivo;
    nome = dto->nome;
    idDispositivo = dto->idDispositivo;
    numeroSerieNfce = dto->numeroSerieNfce;
}

DispositivoClienteDto DispositivoClienteStore::toDto() const {
    DispositivoClienteDto dto;
    dto.fields = base.toBaseDtoFields();
    dto.codigoDispositivo = codigoDispositivo.value();
    dto.nome = nome.value();
    dto.idDispositivo = idDispositivo.value();
    dto.numeroSerieNfce = numeroSerieNfce.value();
    return dto;
}

QString DispositivoClienteStore::toString() const {
    using observable::valueText;
    return QStringLiteral("codigoDispositivo: ") + valueText(codigoDispositivo.value()) + QStringLiteral("\nnome: ") +
           valueText(nome.value()) + QStringLiteral("\nidDispositivo: ") + valueText(idDispositivo.value()) +
           QStringLiteral("\nnumeroSerieNfce: ") + valueText(numeroSerieNfce.value());
}
