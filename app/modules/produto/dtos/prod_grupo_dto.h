/*
 * Plain records for product groups and their subgroups. A group owns its subgroups by value, and
 * each subgroup points back through idProdGrupo. Equality in both goes by description and not by
 * record id.
 */
#pragma once

#include "app/modules/produto/dtos/prod_complemento_dto.h"

// Subgroup of a group, with the ids the iFood menu push gives it.
struct ProdSubgrupoDto : IChildBaseDto {
    BaseDtoFields fields;
    std::optional<QString> idProdGrupo;
    std::optional<QString> descricao;
    // No value means the complements were not loaded, which differs from a loaded but empty list.
    std::optional<std::vector<ProdComplementoDto>> complementos;  // filled only on request
    std::optional<QString> idProdSubgrupoIFood;
    std::optional<QString> idItemPizzaIFood;
    std::optional<QString> idItemProductPizzaIFood;
    std::optional<QString> idGrupoOpcoesTamanhosPizzaIFood;
    std::optional<QString> idGrupoOpcoesMassasPizzaIFood;
    std::optional<QString> idGrupoOpcoesBordasPizzaIFood;
    std::optional<QString> idGrupoOpcoesSaboresPizzaIFood;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &id) override { idProdGrupo = id; }

    // The group id takes part, so the same description under two groups gives two different
    // subgroups. Two missing values compare as equal.
    bool operator==(const ProdSubgrupoDto &o) const { return idProdGrupo == o.idProdGrupo && descricao == o.descricao; }

    // Drops the seven iFood ids together and leaves the record's own fields, description and
    // complements alone. A new iFood id field must be added here too.
    void clearIdsIFood() {
        idProdSubgrupoIFood.reset();
        idItemPizzaIFood.reset();
        idItemProductPizzaIFood.reset();
        idGrupoOpcoesTamanhosPizzaIFood.reset();
        idGrupoOpcoesMassasPizzaIFood.reset();
        idGrupoOpcoesBordasPizzaIFood.reset();
        idGrupoOpcoesSaboresPizzaIFood.reset();
    }
};

struct ProdGrupoDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> descricao;
    std::optional<QString> idProdGrupoIFood;
    std::vector<ProdSubgrupoDto> prodSubgrupos;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // Subgroups are not compared, so groups with the same description are equal even when their
    // subgroups differ.
    bool operator==(const ProdGrupoDto &o) const { return descricao == o.descricao; }

    // One subgroup: its description; otherwise all of them joined by ", ".
    QString prodSubgruposDisplay() const {
        QStringList parts;
        // A subgroup without description still adds an empty piece: "A", none, "B" gives "A, , B".
        // No subgroups give an empty string.
        for (const auto &s : prodSubgrupos) parts << s.descricao.value_or(QString());
        return parts.join(QStringLiteral(", "));
    }
};
