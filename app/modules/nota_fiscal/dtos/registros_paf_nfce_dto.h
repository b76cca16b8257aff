#pragma once

// The PAF-NFC-e register rows the fiscal menu prints: open tables and
// customer accounts, and the items moved between them.

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace registros_paf_detail {
inline QString mesaOuConta(bool isMesa, const QString &identificador) {
    return (isMesa ? QStringLiteral("Mesa ") : QStringLiteral("Conta de cliente ")) + identificador;
}
}  // namespace registros_paf_detail

// A table or customer account still open.
struct RegistroS2MesaContaDeClienteAbertasPAFNFCeDto {
    std::optional<QDateTime> dataHoraCriado;
    QString identificador;
    bool isMesa = true;

    QString numeroDaMesaOuContaClienteDisplay() const { return registros_paf_detail::mesaOuConta(isMesa, identificador); }
};

// One item moved from a table or account to another.
struct RegistroItensTransferenciasEntreMesasPAFNFCeDto {
    QString identificadorOrigem;
    QString identificadorDestino;
    bool origemIsMesa = true;
    bool destinoIsMesa = true;
    QString descricaoProduto;
    double quantidade = 0;
    QString unidadeProduto;
    double valorUnitario = 0;
    int casasDecimaisQuantidade = 0;

    QString mesaContaClienteOrigemDisplay() const { return registros_paf_detail::mesaOuConta(origemIsMesa, identificadorOrigem); }
    QString mesaContaClienteDestinoDisplay() const {
        return registros_paf_detail::mesaOuConta(destinoIsMesa, identificadorDestino);
    }
};

// The items that arrived at one destination still open.
struct RegistroTransferenciasEntreMesasPAFNFCeDto {
    QString mesaContaClienteDestinoDisplay;
    std::vector<RegistroItensTransferenciasEntreMesasPAFNFCeDto> itens;
};
