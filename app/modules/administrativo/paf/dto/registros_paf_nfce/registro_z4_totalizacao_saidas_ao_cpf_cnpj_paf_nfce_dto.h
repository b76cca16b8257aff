#pragma once

#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QDateTime>
#include <QString>

// The month's exits to one buyer's CPF or CNPJ (Z4).
struct RegistroZ4TotalizacaoSaidasAoCpfCnpjPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::Z4;
    QString cpfCnpj;
    double totalMensal = 0;
    double totalVendas = 0;
    double totalOutrasSaidas = 0;
    QDateTime dataPrimeiraSaida;
    QDateTime dataUltimaSaida;
    QDateTime dataHoraGeracao;

    QString montarLinhaArquivo() const;
};
