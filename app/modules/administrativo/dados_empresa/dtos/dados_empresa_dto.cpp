/*
 * Tells company from person by counting digits, so "00.000.000/0000-00" counts 14 and is a
 * company.
 */
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"

bool DadosEmpresaDto::isPessoaJuridica(const std::optional<QString> &cpfCnpj) {
    if (!cpfCnpj) return false;
    int digits = 0;
    for (QChar c : *cpfCnpj)
        if (c.isDigit()) ++digits;
    return digits == 14;
}
