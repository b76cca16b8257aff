#pragma once

#include <QDateTime>

// Late fine and late interest of an instalment. The reference is the payment
// date, or now for an open instalment.
class CalculoUtils {
public:
    // value x fine % once the reference passes due date + grace days; else 0.
    static double calcularValorMulta(double valor, double percentualMulta, const QDateTime &vencimento,
                                     const QDateTime &referencia, int diasCarencia);
    // Interest over the whole days since the due date (months = days / 30), simple or
    // compound, once the reference passes due date + grace days; else 0.
    static double calcularValorJuros(bool jurosSimples, double valor, double percentualJurosMensal,
                                     const QDateTime &vencimento, const QDateTime &referencia, int diasCarencia);
};
