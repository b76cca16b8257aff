#pragma once

#include "app/modules/cliente/dtos/cliente_endereco_dto.h"

#include <vector>

// A registered customer with its delivery addresses. Documents and phone are
// kept as typed, formatting included.
struct ClienteDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> nome;  // required when stored
    std::optional<QString> email;
    std::optional<QString> cnpj;
    std::optional<QString> cpf;
    std::optional<QString> rg;
    std::optional<QString> fone;
    std::optional<QString> inscricaoEstadual;
    std::vector<ClienteEnderecoDto> clienteEnderecos;  // empty when there is none

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // A value copy: editing the copy's keys or addresses never touches this one.
    ClienteDto clone() const { return *this; }
};
