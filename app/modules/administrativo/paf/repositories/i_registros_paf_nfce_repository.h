/*
 * Separates the users of register data from the way it is read. Identification calls return one
 * record, while the others return a list by value, empty when nothing matches. The repository in
 * this module throws AppException when data a register must have is absent, so a caller gets the
 * complete list or an error.
 */
#pragma once

#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_a2_total_diario_de_meios_de_pagamento_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_e2_relacao_mercadorias_em_estoque_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_j1_nfce_emitida_pelo_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_j2_detalhes_da_nfce_emitidas_em_contingencia_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_p2_relacao_mercadorias_servicos_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s2_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s3_itens_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_transferencias_entre_mesas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z1_identificacao_usuario_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z2_identificacao_empresa_desenvolvedora_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z3_identificacao_do_aplicativo_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z4_totalizacao_saidas_ao_cpf_cnpj_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/enums/enum_filtro_opcao_estoque.h"
#include "app/modules/produto/dtos/produto_dto.h"

#include <QDateTime>

#include <vector>

// What the fiscal menu's files and dialogs read: the database rows of a
// period, of the open tables and of the identified buyers, turned into
// register records. Reads only; period bounds are inclusive.
class IRegistrosPAFNFCeRepository {
public:
    // Implementations are held through this interface, so their own destructor must run when they
    // are deleted through it.
    virtual ~IRegistrosPAFNFCeRepository() = default;
    // Fails when there is no company row or when its CPF/CNPJ, state registration or legal name is
    // blank.
    virtual RegistroU1IdentificacaoEstabelecimentoPAFNFCeDto getRegistroU1IdentificacaoEstabelecimento() = 0;
    // Built from the U1 record, so it fails in the same cases.
    virtual RegistroZ1IdentificacaoUsuarioPAFNFCeDto getRegistroZ1IdentificacaoUsuario() = 0;
    virtual RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto getRegistroZ2IdentificacaoEmpresaDesenvolvedora() = 0;
    virtual RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto getRegistroZ3IdentificacaoDoAplicativo() = 0;
    // One record per day, payment form and document type. Sales without a fiscal note are split
    // further, by buyer and sale number.
    virtual std::vector<RegistroA2TotalDiarioDeMeiosDePagamentoPAFNFCeDto> getRegistroA2TotalDiarioDeMeiosDePagamento(
        const QDateTime &inicio, const QDateTime &fim) = 0;
    virtual std::vector<RegistroP2RelacaoMercadoriasServicosPAFNFCeDto> getRegistroP2RelacaoMercadoriasServicos() = 0;
    // produtos counts for the partial option alone; there an empty list gives an empty register,
    // not the whole stock.
    virtual std::vector<RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto> getRegistroE2RelacaoMercadoriasEmEstoque(
        EnumFiltroOpcaoEstoque opcao, const std::vector<ProdutoDto> &produtos) = 0;
    virtual std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> getRegistroS2MesaContaDeClienteAbertas() = 0;
    // Covers the items of the same open sales as S2, cancelled ones included.
    virtual std::vector<RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto> getRegistroS3ItensMesaContaDeClienteAbertas() = 0;
    virtual std::vector<RegistroJ1NFCeEmitidaPeloPAFNFCeDto> getRegistroJ1NFCeEmitidas(const QDateTime &inicio,
                                                                                      const QDateTime &fim) = 0;
    // Covers items of model 65 notes issued offline. Item numbers run through the whole period and
    // do not restart with each note.
    virtual std::vector<RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto> getRegistroJ2DetalhesDaNFCeEmitidasEmContingencia(
        const QDateTime &inicio, const QDateTime &fim) = 0;
    // cpfCnpj may be empty (every identified buyer) or punctuated.
    virtual std::vector<RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto> getRegistroZ4TotalizacaoSaidasAoCpfCnpj(
        int ano, int mes, const QString &cpfCnpj) = 0;
    // One group per destination table or account, with its transferred items inside.
    virtual std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> getRegistroTransferenciasEntreMesas() = 0;
};
