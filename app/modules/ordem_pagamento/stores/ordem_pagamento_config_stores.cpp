/*
 * Converts the payment-order settings between plain DTOs, which are stored and sent, and stores,
 * whose properties a screen can observe. The common fields go through BaseStoreFields in both
 * directions.
 */
#include "app/modules/ordem_pagamento/stores/ordem_pagamento_config_stores.h"

// Takes a snapshot: later changes to the store do not reach a DTO already made.
OrdemPagamentoConfigPosDto OrdemPagamentoConfigPosStore::toDto() const {
    OrdemPagamentoConfigPosDto dto;
    dto.fields = base.toBaseDtoFields();
    dto.idPos = idPos.value();
    dto.nome = nome.value();
    dto.serial = serial.value();
    return dto;
}

QString OrdemPagamentoConfigPosStore::toString() const {
    // Both texts go into one arg() call, which fills %2 and %3 together. With chained calls, a POS
    // named "%3" would have its name replaced by the serial.
    return QStringLiteral("idPos: %1,\nnome: %2,\nserial: %3").arg(idPos.value()).arg(nome.value(), serial.value());
}

// Stores can't be copied, so they are created in place and handed around by shared_ptr.
std::shared_ptr<OrdemPagamentoConfigPosStore> OrdemPagamentoConfigPosStoreFactory::fromDto(const OrdemPagamentoConfigPosDto &dto) {
    return std::make_shared<OrdemPagamentoConfigPosStore>(BaseStoreFields::fromBaseDtoFields(dto.fields), dto.idPos, dto.nome,
                                                          dto.serial);
}

OrdemPagamentoConfigDto OrdemPagamentoConfigStore::toDto() const {
    OrdemPagamentoConfigDto dto;
    dto.fields = base.toBaseDtoFields();
    // An empty company stays empty in the DTO.
    dto.idEmpresa = idEmpresa.value();
    return dto;
}

QString OrdemPagamentoConfigStore::toString() const {
    // The value is read once, so the test and the printed number refer to the same thing.
    const auto id = idEmpresa.value();
    return QStringLiteral("idEmpresa: %1").arg(id ? QString::number(*id) : QStringLiteral("null"));
}

std::shared_ptr<OrdemPagamentoConfigStore> OrdemPagamentoConfigStoreFactory::novo() {
    return std::make_shared<OrdemPagamentoConfigStore>(BaseStoreFields(), std::nullopt);
}

std::shared_ptr<OrdemPagamentoConfigStore> OrdemPagamentoConfigStoreFactory::fromDto(const OrdemPagamentoConfigDto &dto) {
    return std::make_shared<OrdemPagamentoConfigStore>(BaseStoreFields::fromBaseDtoFields(dto.fields), dto.idEmpresa);
}
