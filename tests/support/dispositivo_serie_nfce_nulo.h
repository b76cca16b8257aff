/*
 * Answers the lookups with empty results and gives saved records back untouched, keeping no state.
 */
#pragma once

// The fiscal settings' view of a devices register that knows no device.
#include "app/modules/administrativo/nfe_config/stand_ins/dispositivo_serie_nfce.h"

class DispositivoSerieNfceServiceNulo : public IDispositivoSerieNfceService {
public:
    QList<int> getSeriesNfceUtilizadas() const override { return {}; }
    std::optional<DispositivoSerieNfceDto> getByIdDispositivo(const QString &) const override { return std::nullopt; }
    QList<DispositivoSerieNfceDto> getBySerieNfce(int) const override { return {}; }
    // The record returned is the one passed in, with no id or other field filled, and a later
    // getByIdDispositivo still finds nothing.
    DispositivoSerieNfceDto saveOrUpdateCloud(DispositivoSerieNfceDto r) override { return r; }
    DispositivoSerieNfceDto saveOrUpdateInTransaction(DispositivoSerieNfceDto r, Transaction &) override { return r; }
};
