#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

#include <QList>

// The company's devices register, `dispositivo_cliente`.
class IDispositivoClienteRepositoryLocal {
public:
    virtual ~IDispositivoClienteRepositoryLocal() = default;
    // The live row of that device id, or none.
    virtual std::optional<DispositivoClienteDto> getByIdDispositivo(const QString &idDispositivo) const = 0;
    // Every live row of that NFC-e series, this device's included.
    virtual std::vector<DispositivoClienteDto> getBySerieNfce(int serie) const = 0;
    // The series set on the other devices' rows (deleted ones and repeats included).
    virtual QList<int> getSeriesNfceUtilizadas() const = 0;
};

class DispositivoClienteRepositoryLocal : public SingleTableRepositoryLocal<DispositivoClienteDto>,
                                          public IDispositivoClienteRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("dispositivo_cliente"); }
    QVariantMap toMap(const DispositivoClienteDto &record) const override;
    DispositivoClienteDto fromMap(const QVariantMap &row) const override;
    static void create(Batch &batch);

    // Always by name, whatever order is asked for.
    std::vector<DispositivoClienteDto> getAll(const QueryOptions<DispositivoClienteDto> &options = {}) const override;
    std::optional<DispositivoClienteDto> getByIdDispositivo(const QString &idDispositivo) const override;
    std::vector<DispositivoClienteDto> getBySerieNfce(int serie) const override;
    QList<int> getSeriesNfceUtilizadas() const override;

    // Names stored before the two-digit default read in the current form:
    // "Dispositivo 1" reads "Dispositivo 01" (the stored text stays).
    static QString normalizarNome(const QString &nome);
};
