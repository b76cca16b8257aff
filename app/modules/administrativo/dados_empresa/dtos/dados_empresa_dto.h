#pragma once

#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/dtos/endereco_dto.h"

#include <QByteArray>

#include <optional>

// Who the shop is: the one live company record of the installation. The
// CPF/CNPJ is kept as digits; its digit count decides person or company.
struct DadosEmpresaDto : IBaseDto {
    BaseDtoFields fields;
    std::optional<QString> razaoSocial;  // only for a CNPJ
    std::optional<QString> nome;
    std::optional<QString> cpfCnpj;
    std::optional<QString> cpfCnpjAntigo;  // previous number until the cloud login moved to the new one
    std::optional<QString> inscricaoEstadual;  // only for a CNPJ
    std::optional<QString> contato;
    std::optional<QString> fone;
    EnderecoDto endereco;  // never absent: empty when there is none
    std::optional<QString> email;
    std::optional<QByteArray> logoEmpresa;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }

    // Exactly 14 digits in cpfCnpj (formatting ignored).
    bool isPessoaJuridica() const { return isPessoaJuridica(cpfCnpj); }
    bool isPessoaFisica() const { return !isPessoaJuridica(); }
    static bool isPessoaJuridica(const std::optional<QString> &cpfCnpj);

    DadosEmpresaDto clone() const { return *this; }
};
