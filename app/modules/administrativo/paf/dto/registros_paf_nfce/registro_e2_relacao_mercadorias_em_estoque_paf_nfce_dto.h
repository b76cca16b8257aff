/*
 * Carries one product's stock figures to an E2 line, whose leading product fields are laid out by
 * the code P2 also uses.
 */
#pragma once

#include "app/modules/administrativo/paf/enums/enum_mensuracao_estoque_paf_nfce.h"
#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One product's stock on hand (E2): the sign apart from the quantity.
struct RegistroE2RelacaoMercadoriasEmEstoquePAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::E2;
    QString cnpjEstabelecimento;
    QString codigoProduto;
    // A missing or blank value is written as seven zeros, and a missing ncm as eight.
    std::optional<QString> cest;
    std::optional<QString> ncm;
    QString descricao;
    QString unidade;
    // The line takes the sign from here alone, so a negative stock must set this as well as the
    // quantity.
    EnumMensuracaoEstoquePAFNFCe mensuracaoEstoque = EnumMensuracaoEstoquePAFNFCe::positivo;
    double quantidadeEstoque = 0;  // without sign
    QDateTime dataPrimeira;
    QDateTime dataSegunda;

    QString montarLinhaArquivo() const;
};
