#pragma once

#include <QString>

#include <optional>

// Why an item line reached a sale from another sale; the integer code is
// what the column and the cloud record hold.
enum class EnumOperacaoTransferencia { transferenciaItens, finalizacaoAtendimentos };

inline int codigoOperacaoTransferencia(EnumOperacaoTransferencia o) {
    return o == EnumOperacaoTransferencia::transferenciaItens ? 1 : 2;
}

inline QString descricaoOperacaoTransferencia(EnumOperacaoTransferencia o) {
    return o == EnumOperacaoTransferencia::transferenciaItens ? QStringLiteral("Transferência de itens")
                                                              : QStringLiteral("Finalização de atendimentos");
}

// None for a code no value has, or no code.
inline std::optional<EnumOperacaoTransferencia> operacaoTransferenciaGetByValue(std::optional<int> codigo) {
    if (codigo == 1) return EnumOperacaoTransferencia::transferenciaItens;
    if (codigo == 2) return EnumOperacaoTransferencia::finalizacaoAtendimentos;
    return std::nullopt;
}
