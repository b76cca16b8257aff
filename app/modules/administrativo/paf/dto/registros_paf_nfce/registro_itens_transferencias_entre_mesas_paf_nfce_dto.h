#pragma once

#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s2_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"

#include <QString>

// One item moved from a table or tab to another (shown and printed, never written to a file).
struct RegistroItensTransferenciasEntreMesasPAFNFCeDto {
    QString identificadorOrigem;
    QString identificadorDestino;
    bool origemIsMesa = true;
    bool destinoIsMesa = true;
    QString descricaoProduto;
    double quantidade = 0;
    QString unidadeProduto;
    double valorUnitario = 0;
    int casasDecimaisQuantidade = 0;

    QString mesaContaClienteOrigemDisplay() const { return mesaOuContaDeClienteDisplay(origemIsMesa, identificadorOrigem); }
    QString mesaContaClienteDestinoDisplay() const { return mesaOuContaDeClienteDisplay(destinoIsMesa, identificadorDestino); }
};
