#pragma once

#include <QString>

#include <optional>
#include <vector>

// One Simples Nacional ICMS situation (CSOSN). Equal by code.
struct SituacaoTributariaIcmsDto {
    QString codigo;
    QString descricao;
    bool substituicaoTributaria = false;

    SituacaoTributariaIcmsDto() = default;
    SituacaoTributariaIcmsDto(QString codigo, QString descricao, bool substituicaoTributaria)
        : codigo(std::move(codigo)), descricao(std::move(descricao)), substituicaoTributaria(substituicaoTributaria) {}
    // By code alone (a stored column): the list's entry when the code is in it.
    SituacaoTributariaIcmsDto(const QString &codigo);

    bool operator==(const SituacaoTributariaIcmsDto &o) const { return codigo == o.codigo; }
    QString display() const { return codigo + QStringLiteral(" - ") + descricao; }

    // The fixed list, in the order it is offered.
    static const std::vector<SituacaoTributariaIcmsDto> &situacoes();
    // Throws AppException "Situação tributária de ICMS não encontrada" for a code not in the list.
    static SituacaoTributariaIcmsDto getByCodigo(const std::optional<QString> &codigo);
};
