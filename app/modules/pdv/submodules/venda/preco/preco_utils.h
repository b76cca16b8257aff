#pragma once

#include "app/modules/pdv/submodules/venda/venda_dependencias.h"

// Conversions between a discount in percent and one in money.
struct PrecoUtils {
    // Multiplied first, divided second, then rounded to the cent.
    static double calcularDescontoReais(double valor, double percentual) { return toRound(valor * percentual / 100, 2); }

    // The base must not be zero: a percentage of nothing is undefined.
    static double calcularDescontoPercentual(double base, double valor) {
        if (base == 0)
            throw AppException(QStringLiteral("Não é possível calcular o percentual de desconto sobre um valor zerado."));
        return toRound(valor * 100 / base, 5);
    }
};
