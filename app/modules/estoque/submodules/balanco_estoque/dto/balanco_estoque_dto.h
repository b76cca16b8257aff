#pragma once

#include "app/modules/estoque/submodules/balanco_estoque/enums/enum_status_balanco_estoque.h"
#include "app/modules/produto/dtos/produto_dto.h"

#include <vector>

// A product group a count covers, with its description as it was then.
struct GrupoBalancoEstoqueDto {
    QString id;
    QString descricao;
    bool operator==(const GrupoBalancoEstoqueDto &) const = default;
};

// One counted line: the product, the quantity found and the stock on hand the
// product had when it was counted.
struct BalancoEstoqueItemDto : IChildBaseDto {
    BaseDtoFields fields;
    QString idBalancoEstoque;
    ProdutoDto produto;
    double estoqueAnterior = 0;
    double qtdEstoque = 0;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &parentId) override;
};

// A stock count over some product groups (none: all groups). `itens` keeps
// the lines marked deleted too, so that an update soft-deletes them.
struct BalancoEstoqueDto : IBaseDto {
    BaseDtoFields fields;
    EnumStatusBalancoEstoque status = EnumStatusBalancoEstoque::pendente;
    std::vector<BalancoEstoqueItemDto> itens;
    std::vector<GrupoBalancoEstoqueDto> grupos;

    BalancoEstoqueDto() { fields.id = generateUuidV1(); }

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // The groups' descriptions joined by ", ", or the text for all groups.
    QString gruposDisplay() const;
    static QString todosGrupos() { return QStringLiteral("Todos os grupos selecionados"); }
};
