#pragma once

#include "app/shared/dtos/base_dto_fields.h"

// The company's access restrictions for operators who are not administrators
// (one record). A flag on means the action needs an administrator.
struct PermissoesDto : IBaseDto {
    BaseDtoFields fields;
    bool validarCancelamentos = false;
    bool validarDesconto = false;
    double valorMaximoDesconto = 0;  // percent
    bool validarReimpressaoTicket = false;
    bool validarCadastroItemComplemento = false;
    bool validarTransferenciaItensAtendimento = false;

    PermissoesDto() { fields.id = generateUuidV1(); }

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const PermissoesDto &) const = default;
};
