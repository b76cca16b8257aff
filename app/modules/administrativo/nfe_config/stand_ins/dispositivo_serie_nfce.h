#pragma once

// What the fiscal settings need of the company's device records: the NFC-e
// series each terminal uses (the devices register answers it).
#include <QList>
#include <QString>

#include <optional>

class Transaction;

struct DispositivoSerieNfceDto {
    std::optional<QString> id{};
    std::optional<QString> nome{};
    QString idDispositivo;
    std::optional<int> numeroSerieNfce{};
};

class IDispositivoSerieNfceService {
public:
    virtual ~IDispositivoSerieNfceService() = default;
    // NFC-e series configured on the company's devices.
    virtual QList<int> getSeriesNfceUtilizadas() const = 0;
    virtual std::optional<DispositivoSerieNfceDto> getByIdDispositivo(const QString &idDispositivo) const = 0;
    // Live devices configured with the series.
    virtual QList<DispositivoSerieNfceDto> getBySerieNfce(int serie) const = 0;
    virtual DispositivoSerieNfceDto saveOrUpdateCloud(DispositivoSerieNfceDto record) = 0;
    virtual DispositivoSerieNfceDto saveOrUpdateInTransaction(DispositivoSerieNfceDto record, Transaction &txn) = 0;
};
