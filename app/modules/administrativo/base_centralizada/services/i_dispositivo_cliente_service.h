#pragma once

#include "app/modules/administrativo/base_centralizada/dtos/dispositivo_cliente_dto.h"

#include <QList>

#include <optional>
#include <stdexcept>

class Transaction;

// The company's devices register. Its writes are local: the change queue
// carries this device's row to the cloud.
class IDispositivoClienteService {
public:
    virtual ~IDispositivoClienteService() = default;
    // All live device records of the company, by name.
    virtual QList<DispositivoClienteDto> getAll() const = 0;

    // The rest answers "no device" unless a register is behind it.
    virtual std::optional<DispositivoClienteDto> getByIdDispositivo(const QString & /*idDispositivo*/) const {
        return std::nullopt;
    }
    // The NFC-e series set on the other devices' rows.
    virtual QList<int> getSeriesNfceUtilizadas() const { return {}; }
    // The live rows of that series, this device's included.
    virtual QList<DispositivoClienteDto> getBySerieNfce(int /*serie*/) const { return {}; }
    // Removes every row (hard delete), outside any transaction.
    virtual void limparTabela() { throw std::logic_error("cadastro de dispositivos indisponível"); }
    virtual DispositivoClienteDto saveOrUpdate(DispositivoClienteDto) {
        throw std::logic_error("cadastro de dispositivos indisponível");
    }
    virtual DispositivoClienteDto saveOrUpdateInTransaction(DispositivoClienteDto, Transaction &) {
        throw std::logic_error("cadastro de dispositivos indisponível");
    }
};
