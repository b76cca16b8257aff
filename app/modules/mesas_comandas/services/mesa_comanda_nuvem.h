#pragma once

#include "app/modules/administrativo/config_mesas_comandas/dtos/mesa_comanda_config_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

#include <optional>

// What the board reads from the cloud base to refresh a stale card besides a
// sale by id (IVendaSincService): the open sale of a table or tab and a table
// by id. Each call throws on a failure.
class IMesaComandaNuvem {
public:
    virtual ~IMesaComandaNuvem() = default;
    virtual std::optional<VendaDto> getVendaByIdMesa(const QString &idMesa) = 0;
    virtual std::optional<VendaDto> getVendaByIdComanda(const QString &idComanda) = 0;
    virtual std::optional<MesaConfigDto> getMesaById(const QString &idMesa) = 0;
};

// Until the cloud sync of sales and tables can read single records: the cloud
// never holds a newer copy.
class MesaComandaNuvemAusente : public IMesaComandaNuvem {
public:
    std::optional<VendaDto> getVendaByIdMesa(const QString &) override { return std::nullopt; }
    std::optional<VendaDto> getVendaByIdComanda(const QString &) override { return std::nullopt; }
    std::optional<MesaConfigDto> getMesaById(const QString &) override { return std::nullopt; }
};
