/*
 * Holds all the records of one register file in memory until montarArquivo turns them into text.
 */
#pragma once

#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_a2_total_diario_de_meios_de_pagamento_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_e2_relacao_mercadorias_em_estoque_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_j1_nfce_emitida_pelo_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_j2_detalhes_da_nfce_emitidas_em_contingencia_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_p2_relacao_mercadorias_servicos_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s2_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s3_itens_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_u1_identificacao_estabelecimento_paf_nfce_dto.h"

#include <vector>

// The register file: the establishment, then each list in this order.
struct RegistroPAFNFCeDto {
    // Its line is written even when every list is empty, so the file has at least this one.
    RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto registroU1;
    std::vector<RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto> registrosA2;
    std::vector<RegistroP2RelacaoMercadoriasServicosPAFNFCeDto> registrosP2;
    std::vector<RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto> registrosE2;
    // All S2 lines come before the first S3 line, so an item is matched to its table or tab by the
    // identifier both carry, not by its position.
    std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> registrosS2;
    std::vector<RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto> registrosS3;
    std::vector<RegistroJ1NFCeEmitidaPeloPAFNFCeDto> registrosJ1;
    // Each item repeats the number, series and access key that J1 also carries, which ties it to
    // its note.
    std::vector<RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto> registrosJ2;

    // The sequence is fixed by the calls in this method; reordering the fields above does not
    // change the file.
    QString montarArquivo() const;
};
