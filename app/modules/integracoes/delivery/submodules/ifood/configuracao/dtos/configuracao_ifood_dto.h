#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// No terminal has claimed the iFood polling.
inline const QString kIdDispositivoPollingIFoodNenhum = QStringLiteral("00000000-0000-0000-0000-000000000000");

// The iFood link of the installation (one record). The tokens are secrets:
// never logged or shown.
struct ConfiguracaoIFoodDto : IBaseDto {
    BaseDtoFields fields;
    bool iFoodHabilitado = false;
    bool aceitarPedidoAutomaticamente = false;
    bool avisoSonoro = false;
    // Repeats until the order is opened or deleted; only without automatic acceptance.
    bool avisoSonoroContinuo = false;
    std::optional<QString> accessToken;
    std::optional<QString> refreshToken;
    std::optional<QString> merchantId;
    std::optional<QString> catalogId;
    // The one terminal that polls iFood for the shop.
    QString idDispositivoPolling = kIdDispositivoPollingIFoodNenhum;

    ConfiguracaoIFoodDto() = default;
    explicit ConfiguracaoIFoodDto(BaseDtoFields base) : fields(std::move(base)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};
