/*
 * Carries one record of PIX settings between the store, the service and the local table, with the
 * common record fields held apart in `fields`. The texts are optional, so a null column stays
 * distinct from an empty one.
 */
#pragma once

#include "app/modules/administrativo/pix_config/enums/enum_tipo_chave.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <optional>

// The shop's static PIX key and where it is offered.
struct PixConfigDto : IBaseDto {
    BaseDtoFields fields;
    EnumTipoChave tipoChave = EnumTipoChave::cpfOuCnpj;
    bool caixaHabilitado = false;
    bool catalogoHabilitado = false;
    std::optional<QString> chavePix = {};
    std::optional<QString> cidade = {};
    std::optional<QString> titularConta = {};
    std::optional<QString> descricao = {};

    PixConfigDto() = default;
    explicit PixConfigDto(BaseDtoFields base) : fields(std::move(base)) {}
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    // A field added to the struct has to be added here as well, or two records that differ only in
    // it compare equal.
    bool operator==(const PixConfigDto &o) const {
        return fields == o.fields && tipoChave == o.tipoChave && caixaHabilitado == o.caixaHabilitado &&
               catalogoHabilitado == o.catalogoHabilitado && chavePix == o.chavePix && cidade == o.cidade &&
               titularConta == o.titularConta && descricao == o.descricao;
    }
};
