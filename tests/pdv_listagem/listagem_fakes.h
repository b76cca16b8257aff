#pragma once

// The services the sales list asks beside the sales: no devices to pick, the
// factory settings of tables and tabs and of the receipts.
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"

struct SemDispositivos : IDispositivoClienteService {
    QList<DispositivoClienteDto> getAll() const override { return {}; }
};
struct SemMesas : IConfigMesasComandasService {
    std::optional<ConfigMesasComandasDto> getFirst() const override { return std::nullopt; }
};
struct ComprovantesPadrao : IConfigComprovantesService {
    ConfigComprovantesDto getConfig() const override { return {}; }
};
