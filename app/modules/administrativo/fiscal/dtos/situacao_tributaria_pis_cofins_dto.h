#pragma once

#include <QString>

#include <optional>
#include <vector>

// One PIS/COFINS situation (the same CST for both). Equal by code.
struct SituacaoTributariaPisCofinsDto {
    QString codigo;
    QString descricao;

    SituacaoTributariaPisCofinsDto() = default;
    SituacaoTributariaPisCofinsDto(QString codigo, QString descricao) : codigo(std::move(codigo)), descricao(std::move(descricao)) {}
    // By code alone (a stored column): the list's entry when the code is in it.
    SituacaoTributariaPisCofinsDto(const QString &codigo);

    bool operator==(const SituacaoTributariaPisCofinsDto &o) const { return codigo == o.codigo; }
    QString display() const { return codigo + QStringLiteral(" - ") + descricao; }

    static const std::vector<SituacaoTributariaPisCofinsDto> &situacoes();
    // Throws AppException "Situação tributária não encontrada" for a code not in the list.
    static SituacaoTributariaPisCofinsDto getByCodigo(const std::optional<QString> &codigo);
};
