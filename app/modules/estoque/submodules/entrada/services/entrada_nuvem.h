#pragma once

#include "app/modules/estoque/submodules/entrada/repositories/entrada_repository_local.h"
#include "app/shared/repositories/base_service.h"

// The checks every cloud write of the stock entries makes first, as every
// service's: never inside a local transaction, never offline.
struct EntradaNuvem : BaseService<EntradaDto, EntradaRepositoryLocal> {
    using BaseService::exigirConexaoNuvem;
    // The device that writes: its cloud id, else the ledger's default.
    static QString idDispositivo() {
        return BaseDtoFields::currentDeviceId().value_or(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    }
};
