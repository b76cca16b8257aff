#pragma once

#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QString>

// The establishment (U1); Z1 and Z2 share its line, under their own type.
struct RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::U1;
    QString cpfCnpj;
    QString inscricaoEstadual;
    QString inscricaoMunicipal;
    QString razaoSocial;

    QString montarLinhaArquivo() const;
};
