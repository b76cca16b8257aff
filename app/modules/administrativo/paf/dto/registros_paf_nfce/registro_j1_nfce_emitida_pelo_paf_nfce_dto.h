/*
 * Carries one note's totals and identification to a J1 line.
 */
#pragma once

#include "app/modules/administrativo/paf/enums/enum_indicadores_paf_nfce.h"
#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One note issued in the period (J1).
struct RegistroJ1NFCeEmitidaPeloPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::J1;
    QString cnpjEstabelecimento;
    // The line takes the date from it and leaves out the time.
    QDateTime dataEmissao;
    double subtotal = 0;
    double desconto = 0;
    // Written right after the discount as a one-character code, as indicadorAcrescimo is after the
    // addition; each says how to read its amount.
    EnumIndicadorTipoAcrescimoDescontoPAFNFCe indicadorDesconto = EnumIndicadorTipoAcrescimoDescontoPAFNFCe::valor;
    double acrescimo = 0;
    EnumIndicadorTipoAcrescimoDescontoPAFNFCe indicadorAcrescimo = EnumIndicadorTipoAcrescimoDescontoPAFNFCe::valor;
    double valorTotalLiquido = 0;
    QString tipoEmissao;  // "9" offline, "1" normal
    QString chaveAcesso;
    QString numero;
    QString serie;
    // When absent, the line still makes room for the field, as an empty value.
    std::optional<QString> cpfCnpjAdquirente;

    QString montarLinhaArquivo() const;
};
