#pragma once

#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_itens_transferencias_entre_mesas_paf_nfce_dto.h"

#include <QString>

#include <vector>

// The items that arrived at one table or tab still open.
struct RegistroTransferenciasEntreMesasPAFNFCeDto {
    QString mesaContaClienteDestinoDisplay;
    std::vector<RegistroItensTransferenciasEntreMesasPAFNFCeDto> itens;
};
