#pragma once

#include "app/shared/dtos/cidade_dto.h"

#include <memory>
#include <optional>

// A postal address as customer, company, supplier, delivery and fiscal records
// carry it. Not stored on its own: each owner maps the fields to its columns.
struct EnderecoDto {
    std::optional<QString> logradouro;
    std::optional<QString> numero;
    std::optional<QString> cep;  // as typed
    std::optional<QString> complemento;
    std::optional<QString> bairro;
    std::shared_ptr<CidadeDto> cidade;  // shared by clones
    std::optional<QString> pontoReferencia;

    // Every text empty (a null text is not) and no city with an IBGE code.
    bool isEmpty() const;
    bool notIsEmpty() const { return !isEmpty(); }
    // Street, number, postal code, district or city (with code) missing.
    bool incompleto() const;
    // Three lines: street, district/city/postal code, reference point.
    QString enderecoCompleto() const;
    EnderecoDto clone() const { return *this; }
};
