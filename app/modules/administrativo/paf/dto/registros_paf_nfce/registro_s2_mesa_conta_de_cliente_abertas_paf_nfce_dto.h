#pragma once

#include "app/modules/administrativo/paf/enums/enum_tipo_registro_paf_nfce.h"

#include <QDateTime>
#include <QString>

#include <optional>

// "Mesa 4", "Conta de cliente 12".
inline QString mesaOuContaDeClienteDisplay(bool isMesa, const QString &identificador) {
    return (isMesa ? QStringLiteral("Mesa ") : QStringLiteral("Conta de cliente ")) + identificador;
}

// A table or customer tab still open (S2).
struct RegistroS2MesaContaDeClienteAbertasPAFNFCeDto {
    EnumTipoRegistroPAFNFCe tipo = EnumTipoRegistroPAFNFCe::S2;
    QString cnpjEstabelecimento;
    std::optional<QDateTime> dataHoraCriado;  // opening time
    QString identificador;
    double valorTotal = 0;
    QString codigoVenda;  // device code (three digits), ".", sale number
    bool isMesa = true;

    QString numeroDaMesaOuContaClienteDisplay() const { return mesaOuContaDeClienteDisplay(isMesa, identificador); }
    QString montarLinhaArquivo() const;
};
