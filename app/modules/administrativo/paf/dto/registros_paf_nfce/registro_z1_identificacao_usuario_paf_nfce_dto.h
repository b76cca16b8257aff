#pragma once

#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_u1_identificacao_estabelecimento_paf_nfce_dto.h"

// The user of the program: the establishment under the type Z1.
struct RegistroZ1IdentificacaoUsuarioPAFNFCeDto : RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto {
    RegistroZ1IdentificacaoUsuarioPAFNFCeDto() { tipo = EnumTipoRegistroPAFNFCe::Z1; }
    explicit RegistroZ1IdentificacaoUsuarioPAFNFCeDto(const RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto &u1)
        : RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto(u1) {
        tipo = EnumTipoRegistroPAFNFCe::Z1;
    }
};
