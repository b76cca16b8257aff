/*
 * Defines the supported scale models and barcode modes, along with helpers that convert them to
 * integers and text and back.
 */
#pragma once

#include <QString>

#include <optional>
#include <vector>

// The numbers are implicit, from toledo = 0 to urano = 4. Inserting or reordering entries changes
// what an integer obtained earlier from value() means, so new ones belong at the end.
enum class EnumModeloBalancaEtiquetadora { toledo, upx, elgin, filizola, urano };
// What the number in a label barcode means.
enum class EnumModoUtilizacaoBalancaEtiquetadora { Peso, Valor };

struct EnumModeloBalancaEtiquetadoraInfo {
    static const std::vector<EnumModeloBalancaEtiquetadora> &values();
    // Inverse of getByValue for every declared enumerator.
    static int value(EnumModeloBalancaEtiquetadora m) { return static_cast<int>(m); }
    static QString label(EnumModeloBalancaEtiquetadora m);
    static QString toString(EnumModeloBalancaEtiquetadora m);
    static std::optional<EnumModeloBalancaEtiquetadora> getByValue(std::optional<int> v);
};

struct EnumModoUtilizacaoBalancaEtiquetadoraInfo {
    static int value(EnumModoUtilizacaoBalancaEtiquetadora m) { return static_cast<int>(m); }
    static QString label(EnumModoUtilizacaoBalancaEtiquetadora m);
    static QString toString(EnumModoUtilizacaoBalancaEtiquetadora m);
    static std::optional<EnumModoUtilizacaoBalancaEtiquetadora> getByValue(std::optional<int> v);
};
