/*
 * Turns a payment method into its stored number, its Portuguese label and its qualified name, and
 * turns a stored number back into a method. The numbers are the enumerators' explicit values, so
 * writing and reading agree as long as those values stay put.
 */
#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QString>

// Payment methods the online catalogue offers, stored by code.
enum class EnumCatalogoFormaPagamento { cartao = 0, dinheiro = 1, pix = 2 };

// The explicit values 0, 1 and 2 make this cast the stored code, so renumbering an enumerator
// would change the meaning of records already saved.
inline int codigoCatalogoFormaPagamento(EnumCatalogoFormaPagamento f) { return static_cast<int>(f); }

inline QString labelCatalogoFormaPagamento(EnumCatalogoFormaPagamento f) {
    switch (f) {
    case EnumCatalogoFormaPagamento::cartao: return QStringLiteral("Cartão");
    case EnumCatalogoFormaPagamento::dinheiro: return QStringLiteral("Dinheiro");
    case EnumCatalogoFormaPagamento::pix: return QStringLiteral("Pix");
    }
    // Reached only by a value outside the three enumerators, which yields a null string rather
    // than an error.
    return {};
}

inline QString textoCatalogoFormaPagamento(EnumCatalogoFormaPagamento f) {
    switch (f) {
    case EnumCatalogoFormaPagamento::cartao: return QStringLiteral("EnumCatalogoFormaPagamento.cartao");
    case EnumCatalogoFormaPagamento::dinheiro: return QStringLiteral("EnumCatalogoFormaPagamento.dinheiro");
    case EnumCatalogoFormaPagamento::pix: return QStringLiteral("EnumCatalogoFormaPagamento.pix");
    }
    return {};
}

// Throws "Forma de pagamento inválida." for a code it does not know.
inline EnumCatalogoFormaPagamento catalogoFormaPagamentoGetByCodigo(int codigo) {
    // The range is checked before the cast, because the cast itself would accept a number with no
    // enumerator: 2 gives pix, 3 throws. A new enumerator needs this upper bound raised too.
    if (codigo < 0 || codigo > 2) throw AppException(QStringLiteral("Forma de pagamento inválida."));
    return static_cast<EnumCatalogoFormaPagamento>(codigo);
}
