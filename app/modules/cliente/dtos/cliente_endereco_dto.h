#pragma once

#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/dtos/endereco_dto.h"

#include <optional>

// One delivery address of a customer: the postal address plus its own row key,
// its owner, whether it is the main one and the label shown on its card.
struct ClienteEnderecoDto : EnderecoDto, IChildBaseDto {
    BaseDtoFields fields;
    std::optional<QString> idCliente;
    bool principal = false;
    QString nome;

    ClienteEnderecoDto() = default;
    ClienteEnderecoDto(BaseDtoFields base, const EnderecoDto &endereco, bool principal,
                       std::optional<QString> idCliente, QString nome)
        : EnderecoDto(endereco), fields(std::move(base)), idCliente(std::move(idCliente)), principal(principal),
          nome(std::move(nome)) {}

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    // The parent repository stamps its key before writing; a null key keeps the one held.
    void setParentId(const std::optional<QString> &parentId) override {
        if (parentId) idCliente = parentId;
    }

    const EnderecoDto &endereco() const { return *this; }
    // Own base fields; the city record stays shared.
    ClienteEnderecoDto clone() const { return *this; }
};
