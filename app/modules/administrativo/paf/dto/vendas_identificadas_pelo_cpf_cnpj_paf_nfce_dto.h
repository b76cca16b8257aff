#pragma once

#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z1_identificacao_usuario_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z2_identificacao_empresa_desenvolvedora_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z3_identificacao_do_aplicativo_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z4_totalizacao_saidas_ao_cpf_cnpj_paf_nfce_dto.h"

#include <vector>

// The file of a month's sales identified by CPF/CNPJ; its closing Z9 line is
// made from the developer and the count of Z4 lines.
struct VendasIdentificadasPeloCpfCnpjPAFNFCeDto {
    RegistroZ1IdentificacaoUsuarioPAFNFCeDto registroZ1;
    RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto registroZ2;
    RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto registroZ3;
    std::vector<RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto> registrosZ4;

    QString montarArquivo() const;
};
