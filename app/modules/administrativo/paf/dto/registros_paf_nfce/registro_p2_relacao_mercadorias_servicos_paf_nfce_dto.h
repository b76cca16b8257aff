/*
 * Carries one product's price, tax and origin data to a P2 line.
 */
#pragma once

#include "app/modules/administrativo/paf/enums/enum_codigo_situacoes_tributarias_paf_nfce.h"
#include "app/modules/administrativo/paf/enums/enum_indicadores_paf_nfce.h"
#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QString>

#include <optional>

// One product of the price list (P2).
struct RegistroP2RelacaoMercadoriasServicosPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::P2;
    QString cnpjEstabelecimento;
    QString codigoProduto;
    // Absent or blank codes are written as zeros, seven here and eight for ncm, so the columns
    // after them stay in place.
    std::optional<QString> cest;
    std::optional<QString> ncm;
    QString descricao;
    QString unidade;
    EnumIndicadorArredondamentoTruncamentoPAFNFCe indicadorArredondamentoTruncamento =
        EnumIndicadorArredondamentoTruncamentoPAFNFCe::A;
    EnumIndicadorProducaoPropriaTerceiroPAFNFCe indicadorProducaoPropriaTerceiro = EnumIndicadorProducaoPropriaTerceiroPAFNFCe::T;
    // Written as one letter by codigoSituacaoTributaria: T, I, N or F.
    EnumCodigoSituacoesTributariasPAFNFCe situacaoTributaria = EnumCodigoSituacoesTributariasPAFNFCe::tributadoPeloICMS;
    // The line keeps the whole percent and drops any fraction, so 18.0 is written from 18.
    double aliquotaIcms = 0;  // percent
    double valorUnitario = 0;

    QString montarLinhaArquivo() const;
};
