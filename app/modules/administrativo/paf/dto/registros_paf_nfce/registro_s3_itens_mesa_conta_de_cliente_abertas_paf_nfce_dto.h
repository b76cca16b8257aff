/*
 * Carries one item to an S3 line, with the identifier and opening time of the table or tab it
 * belongs to.
 */
#pragma once

#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QDateTime>
#include <QString>

// One item of an open table or tab (S3).
struct RegistroS3ItensMesaContaDeClienteAbertasPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::S3;
    QString cnpjEstabelecimento;
    QDateTime dataHoraAbertura;
    QString identificador;
    QString codigoProduto;
    QString descricaoProduto;
    double quantidade = 0;
    QString unidade;
    double valorUnitario = 0;
    // Takes one position in the line, so it must be a single digit.
    int casasDecimaisQuantidade = 0;
    int casasDecimaisValorUnitario = 2;

    QString montarLinhaArquivo() const;
};
