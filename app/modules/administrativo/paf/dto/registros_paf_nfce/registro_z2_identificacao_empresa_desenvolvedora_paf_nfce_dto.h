#pragma once

#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_u1_identificacao_estabelecimento_paf_nfce_dto.h"

// The developer company (Z2). Address, contact and telephone are shown by the
// identification dialog and written to no file.
struct RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto : RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto {
    RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto() { tipo = EnumTipoRegistroPAFNFCe::Z2; }
    QString endereco;
    QString contato;
    QString telefone;
};
