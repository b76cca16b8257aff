#pragma once

#include <QString>

#include <optional>
#include <vector>

// Origin of the goods: one row of the fixed table of nine; a product keeps the code.
struct OrigemMercadoriaDto {
    int codigo = 0;
    QString descricao;

    // Origins are equal by code.
    bool operator==(const OrigemMercadoriaDto &o) const { return codigo == o.codigo; }

    static const std::vector<OrigemMercadoriaDto> &tabela();
    // None for none; throws AppException for a code outside the table.
    static std::optional<OrigemMercadoriaDto> getByCodigo(std::optional<int> codigo);
    bool isNacional() const;
    QString display() const { return QString::number(codigo) + QStringLiteral(" - ") + descricao; }
};
