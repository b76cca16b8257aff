#pragma once

#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_s2_mesa_conta_de_cliente_abertas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_transferencias_entre_mesas_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z2_identificacao_empresa_desenvolvedora_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/dto/registros_paf_nfce/registro_z3_identificacao_do_aplicativo_paf_nfce_dto.h"
#include "app/modules/administrativo/paf/enums/enum_filtro_opcao_estoque.h"
#include "app/modules/produto/dtos/produto_dto.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>

#include <vector>

// What the fiscal menu calls: its two files, each as text and signed XML, and
// the lists and identification its dialogs show.
class IRegistroPAFNFCeService {
public:
    virtual ~IRegistroPAFNFCeService() = default;
    // [text file, XML file] of the register file of the period.
    virtual QList<QFileInfo> getArquivosRegistroPAFNFCe(const QDateTime &inicio, const QDateTime &fim, EnumFiltroOpcaoEstoque opcao,
                                                        const std::vector<ProdutoDto> &produtos) = 0;
    // [text file, XML file] of the month's sales identified by CPF/CNPJ
    // (every identified buyer with an empty cpfCnpj).
    virtual QList<QFileInfo> getArquivosVendasIdentificadasPeloCpfCnpjPAFNFCe(int ano, int mes, const QString &cpfCnpj) = 0;
    virtual std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> getRegistroS2MesaContaDeClienteAbertas() = 0;
    virtual std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> getRegistroTransferenciasEntreMesas() = 0;
    virtual RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto getRegistroZ2IdentificacaoEmpresaDesenvolvedora() = 0;
    virtual RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto getRegistroZ3IdentificacaoDoAplicativo() = 0;
};
