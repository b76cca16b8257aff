#pragma once

#include "app/modules/pdv/submodules/venda/preco/preco_utils.h"

// What the live sale gives its calculator.
class IPrecoVendaOwner {
public:
    virtual ~IPrecoVendaOwner() = default;
    virtual double valorTotalLiquidoItens() const = 0;
    virtual double valorTotalTaxas() const = 0;
    virtual double valorTotalBrutoItens() const = 0;
    virtual double valorTotalComplementosItens() const = 0;
    virtual double precoDescontoPercentual() const = 0;
    virtual void precoSetDescontoPercentual(double percentual) = 0;
};

// Discount arithmetic of a whole sale: the sale discount works on the items'
// net totals (after their own discounts) plus the fees.
class PrecoVenda {
public:
    explicit PrecoVenda(IPrecoVendaOwner &owner) : owner_(owner) {}

    double valorTotalBruto() const { return toRound(owner_.valorTotalLiquidoItens(), 2); }
    double valorTotalAcrescimos() const { return toRound(owner_.valorTotalTaxas(), 2); }
    double baseCalculoDesconto() const {
        return toRound(owner_.valorTotalLiquidoItens(), 2) + toRound(owner_.valorTotalTaxas(), 2);
    }
    double descontoReaisTotal() const {
        return PrecoUtils::calcularDescontoReais(valorTotalBruto() + valorTotalAcrescimos(), owner_.precoDescontoPercentual());
    }
    // A discount typed in money is kept as a percentage of the base.
    void setDescontoReaisTotal(double valor) {
        owner_.precoSetDescontoPercentual(PrecoUtils::calcularDescontoPercentual(baseCalculoDesconto(), valor));
    }
    double valorTotalLiquido() const { return baseCalculoDesconto() - descontoReaisTotal(); }

    // Largest discount a maximum percent allows, measured before item discounts.
    double valorMaximoDescontoReais(double percentualMaximo) const {
        return PrecoUtils::calcularDescontoReais(
            owner_.valorTotalBrutoItens() + owner_.valorTotalComplementosItens() + toRound(owner_.valorTotalTaxas(), 2),
            percentualMaximo);
    }

private:
    IPrecoVendaOwner &owner_;
};
