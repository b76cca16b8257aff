#include "app/shared/utils/calculo_utils.h"

#include "app/shared/extensions/number_extensions.h"

#include <cmath>

namespace {

bool passouDoLimite(const QDateTime &vencimento, const QDateTime &referencia, int diasCarencia) {
    return referencia > vencimento.addSecs(qint64(diasCarencia) * 86400);
}

}  // namespace

double CalculoUtils::calcularValorMulta(double valor, double percentualMulta, const QDateTime &vencimento,
                                        const QDateTime &referencia, int diasCarencia) {
    if (!passouDoLimite(vencimento, referencia, diasCarencia)) return 0.0;
    return ext::toRound(valor * percentualMulta / 100.0, 2);
}

double CalculoUtils::calcularValorJuros(bool jurosSimples, double valor, double percentualJurosMensal,
                                        const QDateTime &vencimento, const QDateTime &referencia, int diasCarencia) {
    if (!passouDoLimite(vencimento, referencia, diasCarencia)) return 0.0;
    const qint64 dias = vencimento.secsTo(referencia) / 86400;
    const double meses = double(dias) / 30.0;
    const double taxa = percentualJurosMensal / 100.0;
    const double juros = jurosSimples ? valor * taxa * meses : valor * std::pow(1.0 + taxa, meses) - valor;
    return ext::toRound(juros, 2);
}
