/*
 * Carries one supplier between the register form, the service and the local table as a plain
 * value. Both constructors leave it with an id, so a new record has its key before the first save.
 * base() opens the common fields to generic code, and operator== compares contents, with the city
 * reduced to its id.
 */
#pragma once

#include "app/shared/dtos/endereco_dto.h"

#include <optional>

// A firm or person the shop buys from. The register's screen keeps cpfCnpj
// as digits only; the reference point of the address is not used here.
struct FornecedorDto : IBaseDto {
    BaseDtoFields fields;
    QString razaoSocial;
    QString nomeFantasia;
    QString cpfCnpj;
    std::optional<QString> inscricaoEstadual;
    std::optional<QString> fone;
    std::optional<EnderecoDto> endereco;

    FornecedorDto() { fields.id = generateUuidV1(); }  // a new supplier always has an id
    FornecedorDto(BaseDtoFields base, QString razao, QString fantasia, QString documento,
                  std::optional<QString> ie = std::nullopt, std::optional<QString> telefone = std::nullopt,
                  std::optional<EnderecoDto> end = std::nullopt)
        : fields(std::move(base)),
          razaoSocial(std::move(razao)),
          nomeFantasia(std::move(fantasia)),
          cpfCnpj(std::move(documento)),
          inscricaoEstadual(std::move(ie)),
          fone(std::move(telefone)),
          endereco(std::move(end)) {
        // Fills only an absent id, so a record read from the table keeps its key.
        if (!fields.id) fields.id = generateUuidV1();
    }

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // Cities with the same id are equal even if their names differ, and no city equals a city
    // without an id. An absent address differs from an empty one: the repository's fromMap always
    // builds an address, so a supplier stored without one compares unequal when read back.
    bool operator==(const FornecedorDto &o) const {
        auto cidadeId = [](const std::optional<EnderecoDto> &e) -> std::optional<QString> {
            if (!e || !e->cidade) return std::nullopt;
            return e->cidade->fields.id;
        };
        return fields == o.fields && razaoSocial == o.razaoSocial && nomeFantasia == o.nomeFantasia &&
               cpfCnpj == o.cpfCnpj && inscricaoEstadual == o.inscricaoEstadual && fone == o.fone &&
               endereco.has_value() == o.endereco.has_value() &&
               (!endereco || (endereco->logradouro == o.endereco->logradouro &&
                              endereco->numero == o.endereco->numero && endereco->cep == o.endereco->cep &&
                              endereco->complemento == o.endereco->complemento &&
                              endereco->bairro == o.endereco->bairro)) &&
               cidadeId(endereco) == cidadeId(o.endereco);
    }
};
