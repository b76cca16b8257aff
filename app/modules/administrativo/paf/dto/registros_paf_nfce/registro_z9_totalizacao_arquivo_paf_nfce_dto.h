#pragma once

#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QString>

// The closing line of the CPF/CNPJ file (Z9): the developer and the Z4 count.
struct RegistroZ9TotalizacaoArquivoPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::Z9;
    QString cnpj;
    QString inscricaoEstadual;
    int quantidadeRegistrosZ4 = 0;

    QString montarLinhaArquivo() const;
};
