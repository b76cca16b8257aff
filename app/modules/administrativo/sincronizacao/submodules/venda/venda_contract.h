#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_contrato_familia.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"

// A saved sale with every part of it, as the cloud base keeps it and as the
// program keeps a sale as JSON anywhere else. The key "idDispositivo" is the
// sender's: read back, it becomes the sale's own device. The customer
// snapshot is flattened into keys ending in "Cliente"; the delivery data is
// written for every sale and read only for a delivery. A sale read here shows
// its service number only when it belongs to this terminal (numbers are per
// device); otherwise the number is kept aside and written back unchanged.
class VendaContract : public ISincContract<VendaDto> {
public:
    VendaContract() = default;
    VendaContract(std::optional<VendaDto> venda, QString dispositivo) {
        dto = std::move(venda);
        idDispositivo = std::move(dispositivo);
    }
    Json toJson() const override;
    void fromJson(const Json &json) override;
};
