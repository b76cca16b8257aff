#pragma once

#include "app/modules/administrativo/paf/enums/enum_codigo_tipo_documento_paf_nfce.h"
#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"
#include "app/modules/pdv/submodules/venda/enums/enum_forma_pagamento.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One day's total of one payment form and kind of document (A2).
struct RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::A2;
    QDateTime data;
    EnumFormaPagamento formaPagamento = EnumFormaPagamento::dinheiro;
    EnumCodigoTipoDocumentoPAFNFCe tipoDocumento = EnumCodigoTipoDocumentoPAFNFCe::NFCe;
    double valor = 0;
    // Only for a sale without a fiscal note.
    std::optional<QString> cpfCnpjCliente;
    std::optional<QString> numeroDocumento;

    QString montarLinhaArquivo() const;
};
