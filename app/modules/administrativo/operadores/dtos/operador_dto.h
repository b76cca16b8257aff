#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"
#include "app/shared/dtos/base_dto_fields.h"

// Role of an operator; the code is what the table and the cloud store.
enum class EnumFuncaoOperador { admin, caixa, atendente };

template <> struct EnumInfo<EnumFuncaoOperador> {
    static constexpr const char *nomeEnum = "EnumFuncaoOperador";
    static constexpr std::array<EnumEntrada, 3> entradas{
        {{"admin", 0, "Administrador"}, {"caixa", 1, "Caixa"}, {"atendente", 2, "Atendente"}}};
};

// A user of the system. The password is in clear only while in memory.
struct OperadorDto : IBaseDto {
    BaseDtoFields fields;
    QString nome;
    QString login;
    QString senha;
    EnumFuncaoOperador funcao = EnumFuncaoOperador::admin;
    double comissaoPercentual = 0;
    bool logado = false;  // stands for the operator logged in on this terminal; never stored

    OperadorDto() { fields.id = generateUuidV1(); }
    OperadorDto(std::optional<BaseDtoFields> base, QString nome_, QString login_, QString senha_,
                EnumFuncaoOperador funcao_, double comissao = 0, bool logado_ = false)
        : fields(base.value_or(BaseDtoFields{})),
          nome(std::move(nome_)),
          login(std::move(login_)),
          senha(std::move(senha_)),
          funcao(funcao_),
          comissaoPercentual(comissao),
          logado(logado_) {
        if (!base) fields.id = generateUuidV1();
    }

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const OperadorDto &o) const {
        return fields == o.fields && nome == o.nome && login == o.login && senha == o.senha && funcao == o.funcao &&
               comissaoPercentual == o.comissaoPercentual && logado == o.logado;
    }
};
