#pragma once

#include "app/modules/pdv/submodules/venda/enums/enum_base.h"

// Type of the shop's static PIX key; the stored integer is its code.
enum class EnumTipoChave { cpfOuCnpj, telefone, email, outro };

template <> struct EnumInfo<EnumTipoChave> {
    static constexpr const char *nomeEnum = "EnumTipoChave";
    static constexpr std::array<EnumEntrada, 4> entradas{{{"cpfOuCnpj", 0, "CPF/CNPJ"},
                                                          {"telefone", 1, "Telefone"},
                                                          {"email", 2, "E-mail"},
                                                          {"outro", 3, "Outro"}}};
};
