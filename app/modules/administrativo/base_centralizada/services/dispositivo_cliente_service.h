#pragma once

#include "app/modules/administrativo/base_centralizada/repositories/dispositivo_cliente_repository_local.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/modules/administrativo/nfe_config/stand_ins/dispositivo_serie_nfce.h"
#include "app/shared/repositories/base_service.h"

#include <memory>

class DispositivoClienteService : public IDispositivoClienteService {
public:
    explicit DispositivoClienteService(std::shared_ptr<DispositivoClienteRepositoryLocal> repository =
                                           std::make_shared<DispositivoClienteRepositoryLocal>());

    QList<DispositivoClienteDto> getAll() const override;
    std::optional<DispositivoClienteDto> getFirst() const;
    std::optional<DispositivoClienteDto> getByIdDispositivo(const QString &idDispositivo) const override;
    QList<int> getSeriesNfceUtilizadas() const override;
    QList<DispositivoClienteDto> getBySerieNfce(int serie) const override;
    void limparTabela() override;
    DispositivoClienteDto saveOrUpdate(DispositivoClienteDto record) override;
    DispositivoClienteDto saveOrUpdateInTransaction(DispositivoClienteDto record, Transaction &txn) override;

    DispositivoClienteRepositoryLocal &repository() const;

private:
    // Rows travel by the change queue, never cloud-first.
    class Local : public BaseService<DispositivoClienteDto, DispositivoClienteRepositoryLocal> {
    public:
        using BaseService::BaseService;

    protected:
        bool sincronizaNaNuvem() const override { return false; }
    };
    std::shared_ptr<Local> base_;
};

// The register as the fiscal settings see it: each device's NFC-e series.
class DispositivoSerieNfceService : public IDispositivoSerieNfceService {
public:
    explicit DispositivoSerieNfceService(std::shared_ptr<IDispositivoClienteService> dispositivos);
    QList<int> getSeriesNfceUtilizadas() const override;
    std::optional<DispositivoSerieNfceDto> getByIdDispositivo(const QString &idDispositivo) const override;
    QList<DispositivoSerieNfceDto> getBySerieNfce(int serie) const override;
    // The register's writes are local: nothing goes to the cloud here.
    DispositivoSerieNfceDto saveOrUpdateCloud(DispositivoSerieNfceDto record) override { return record; }
    // Sets the series (and name) on the device's stored row.
    DispositivoSerieNfceDto saveOrUpdateInTransaction(DispositivoSerieNfceDto record, Transaction &txn) override;

private:
    std::shared_ptr<IDispositivoClienteService> dispositivos_;
};
