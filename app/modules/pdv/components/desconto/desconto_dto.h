#pragma once

#include <QString>

#include <functional>

// What the operator types in the discount dialog.
enum class TipoDesconto { ValorTotal = 0, DescontoReais = 1, DescontoPercentual = 2 };

QString toString(TipoDesconto tipo);

// A discount over a base value. The caller fills it, the dialog edits it in
// place through the setters (which keep reais and percentage consistent) and
// answers it; applying it, and the operator's limit, is the caller's work.
struct DescontoDto {
    // The base value the discount applies to; never changed here.
    double valorTotal = 0;
    double descontoReais = 0;
    double descontoPercentual = 0;
    TipoDesconto tipoDesconto = TipoDesconto::DescontoPercentual;
    // Called when the kind being typed changes.
    std::function<void(TipoDesconto)> aoAlterarTipoDesconto = {};

    double valorTotalLiquido() const { return valorTotal - descontoReais; }

    // Each setter recomputes the other value from the base.
    void setDescontoPercentual(double p);
    void setDescontoReais(double r);
    void setValorTotalLiquido(double v);
    // Stores a new kind and tells aoAlterarTipoDesconto; the same kind does nothing.
    void setTipoDesconto(TipoDesconto k);

    // Throws AppException with the first rule broken.
    void validar() const;
};
