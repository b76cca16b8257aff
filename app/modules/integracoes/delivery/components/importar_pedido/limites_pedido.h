#pragma once

// The plausible range of the numbers an order from outside brings (catalogue
// and iFood alike). A number past it is no order a shop takes, and one that
// drives a loop or a copy (a quantity) must never reach it unbounded.
#include "app/shared/exceptions/app_exception.h"

#include <QLocale>

#include <cmath>

namespace limites_pedido {

inline constexpr double kQuantidadeMaxima = 9999;
inline constexpr double kValorMaximo = 9999999.99;

inline QString numero(double v) { return QString::number(v, 'g', 12); }

// A line's quantity: above 0 (or 0 itself where `zeroPermitido`) and at most 9 999.
inline double quantidade(double q, const char *campo, bool zeroPermitido = false) {
    if (!std::isfinite(q) || q < 0 || (q == 0 && !zeroPermitido) || q > kQuantidadeMaxima)
        throw AppException(QStringLiteral("Quantidade inválida no campo \"%1\" do pedido: %2. A quantidade deve ser maior "
                                          "que zero e de no máximo 9.999.")
                               .arg(QLatin1String(campo), numero(q)));
    return q;
}

// Money: from 0,00 to 9 999 999,99; no price, fee or total of an order is negative.
inline double valor(double v, const char *campo) {
    if (!std::isfinite(v) || v < 0 || v > kValorMaximo)
        throw AppException(QStringLiteral("Valor inválido no campo \"%1\" do pedido: %2. O valor deve estar entre 0,00 e "
                                          "9.999.999,99.")
                               .arg(QLatin1String(campo), numero(v)));
    return v;
}

// The sale items (or add-ons) one line makes: at most 9 999, so that no
// product of quantities builds a list of millions.
inline void itensDaLinha(double n, const QString &descricao) {
    if (n > kQuantidadeMaxima)
        throw AppException(QStringLiteral("O item \"%1\" do pedido resultaria em %2 itens na venda; o máximo é 9.999 por item.")
                               .arg(descricao, numero(n)));
}

// What one whole order builds (its sale items and add-ons, counted from the
// order before anything is built): at most 9 999, so that a few hundred
// bytes never make minutes of work and a sale no one can open.
inline constexpr double kItensMaximosPedido = 9999;

inline void itensDoPedido(double n) {
    if (n > kItensMaximosPedido)
        throw AppException(QStringLiteral("O pedido é grande demais para ser importado: resultaria em %1 itens e "
                                          "complementos na venda; o máximo é 9.999.")
                               .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n, 'f', 0)));
}

}  // namespace limites_pedido
