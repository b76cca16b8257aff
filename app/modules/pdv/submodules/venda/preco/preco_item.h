#pragma once

#include "app/modules/pdv/submodules/venda/preco/preco_utils.h"

// What a sale line or a multi-flavour composition gives its calculator.
class IPrecoItemOwner {
public:
    virtual ~IPrecoItemOwner() = default;
    virtual double precoValorUnitario() const = 0;
    virtual double precoQtd() const = 0;
    virtual double precoValorComplementosProdutoUnitario() const = 0;
    virtual double precoDescontoPercentual() const = 0;
};

// Discount arithmetic of one line, computed from the owner on every read.
class PrecoItem {
public:
    explicit PrecoItem(const IPrecoItemOwner &owner) : owner_(owner) {}

    // Every value of the line from one read of the owner.
    struct Valores {
        double valorTotalBruto;
        double valorTotalAcrescimos;
        double baseCalculoDesconto;
        double descontoReaisTotal;
        double valorTotalLiquido;
    };
    Valores calcular() const {
        const double qtd = owner_.precoQtd();
        const double bruto = toRound(owner_.precoValorUnitario() * qtd, 2);
        const double acrescimos = toRound(owner_.precoValorComplementosProdutoUnitario() * qtd, 2);
        const double base = bruto + acrescimos;
        const double desconto = PrecoUtils::calcularDescontoReais(bruto + acrescimos, owner_.precoDescontoPercentual());
        return {bruto, acrescimos, base, desconto, base - desconto};
    }

    double valorTotalBruto() const { return toRound(owner_.precoValorUnitario() * owner_.precoQtd(), 2); }
    double valorTotalAcrescimos() const {
        return toRound(owner_.precoValorComplementosProdutoUnitario() * owner_.precoQtd(), 2);
    }
    double baseCalculoDesconto() const { return valorTotalBruto() + valorTotalAcrescimos(); }
    double descontoReaisTotal() const { return calcular().descontoReaisTotal; }
    double valorTotalLiquido() const { return calcular().valorTotalLiquido; }

private:
    const IPrecoItemOwner &owner_;
};
