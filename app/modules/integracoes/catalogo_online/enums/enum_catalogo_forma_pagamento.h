#pragma once

#include <QString>

#include <optional>

// Payment methods the online catalogue offers, stored by code.
enum class EnumCatalogoFormaPagamento { cartao = 0, dinheiro = 1, pix = 2 };

inline int codigoCatalogoFormaPagamento(EnumCatalogoFormaPagamento f) { return static_cast<int>(f); }

inline QString labelCatalogoFormaPagamento(EnumCatalogoFormaPagamento f) {
    switch (f) {
    case EnumCatalogoFormaPagamento::cartao: return QStringLiteral("Cartão");
    case EnumCatalogoFormaPagamento::dinheiro: return QStringLiteral("Dinheiro");
    case EnumCatalogoFormaPagamento::pix: return QStringLiteral("Pix");
    }
    return {};
}

// None for a code it does not know.
inline std::optional<EnumCatalogoFormaPagamento> catalogoFormaPagamentoGetByValue(int codigo) {
    if (codigo < 0 || codigo > 2) return std::nullopt;
    return static_cast<EnumCatalogoFormaPagamento>(codigo);
}
