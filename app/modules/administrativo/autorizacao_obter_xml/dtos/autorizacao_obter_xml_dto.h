#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <QString>

#include <optional>

// A CPF or CNPJ allowed to obtain the XML of the company's notes (autXML).
struct AutorizacaoObterXmlDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> cpfCnpj;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const AutorizacaoObterXmlDto &o) const { return fields == o.fields && cpfCnpj == o.cpfCnpj; }
};
