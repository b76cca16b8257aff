/*
 * Keeps a discount's reais and percentage in step over a base value that stays fixed. The setters
 * accept whatever is typed, so a value may be out of range midway; validar is the gate to pass
 * before the discount is used.
 */
#include "app/modules/pdv/components/desconto/desconto_dto.h"

#include "app/modules/pdv/submodules/venda/preco/preco_utils.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"

QString toString(TipoDesconto tipo) {
    switch (tipo) {
    case TipoDesconto::ValorTotal: return QStringLiteral("TipoDesconto.ValorTotal");
    case TipoDesconto::DescontoReais: return QStringLiteral("TipoDesconto.DescontoReais");
    case TipoDesconto::DescontoPercentual: break;
    }
    return QStringLiteral("TipoDesconto.DescontoPercentual");
}

void DescontoDto::setDescontoPercentual(double p) {
    descontoPercentual = p;
    descontoReais = PrecoUtils::calcularDescontoReais(valorTotal, p);
}

void DescontoDto::setDescontoReais(double r) {
    // Stored before the percentage is computed: if that throws, the new reais stay beside the old
    // percentage, and the caller has to restore both.
    descontoReais = r;
    descontoPercentual = PrecoUtils::calcularDescontoPercentual(valorTotal, r);
}

void DescontoDto::setValorTotalLiquido(double v) {
    // With a base of 50.00, leaving 45.00 means 5.00 off. Leaving more than the base gives a
    // negative discount, which validar refuses.
    descontoReais = valorTotal - v;
    descontoPercentual = PrecoUtils::calcularDescontoPercentual(valorTotal, valorTotal - v);
}

void DescontoDto::setTipoDesconto(TipoDesconto k) {
    if (k == tipoDesconto) return;
    tipoDesconto = k;
    if (aoAlterarTipoDesconto) aoAlterarTipoDesconto(k);
}

void DescontoDto::validar() const {
    // A discount equal to the base is refused too. The negated comparison also catches NaN, which
    // a plain >= would let through.
    if (valorTotal != 0 && (descontoReais < 0 || !(descontoReais < valorTotal)))
        throw AppException(QStringLiteral("Desconto em reais deve ser maior ou igual a zero e menor que ") +
                           ext::money(valorTotal) + QStringLiteral("."));
    if (descontoPercentual < 0 || !(descontoPercentual < 100))
        throw AppException(QStringLiteral("Desconto percentual deve ser maior ou igual a zero e menor que cem."));
    if (descontoReais == 0 && descontoPercentual > 0)
        throw AppException(QStringLiteral("Desconto em reais deve ser maior ou igual a um centavo."));
}
