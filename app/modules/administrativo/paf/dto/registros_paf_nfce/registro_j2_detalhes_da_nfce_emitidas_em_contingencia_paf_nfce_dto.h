/*
 * Carries one item to a J2 line, together with the data that identifies its note.
 */
#pragma once

#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QDateTime>
#include <QString>

// One item of an NFC-e issued offline (J2).
struct RegistroJ2DetalhesDaNFCeEmitidasEmContingenciaPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::J2;
    QString cnpjEstabelecimento;
    QDateTime dataEmissao;
    QString numeroItem;
    QString codigoProduto;
    QString descricao;
    double quantidade = 0;
    QString unidade;
    double valorUnitario = 0;
    double desconto = 0;
    double acrescimo = 0;
    double valorTotalLiquido = 0;
    QString totalizadorParcial;
    // Sets the decimals quantidade is written with and is itself written in one position, so it
    // must stay between 0 and 9; the same goes for casasDecimaisValorUnitario.
    int casasDecimaisQuantidade = 0;
    int casasDecimaisValorUnitario = 2;
    QString numero;
    QString serie;
    QString chaveAcesso;

    QString montarLinhaArquivo() const;
};
