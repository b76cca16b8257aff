#pragma once

#include "app/shared/exceptions/app_exception.h"

// Raised where an operation needs a company datum the profile lacks; the
// digital-account page catches it by type and offers the profile page.
class DadosEmpresaIncompletoException : public AppException {
public:
    using AppException::AppException;

    static DadosEmpresaIncompletoException semDados() {
        return DadosEmpresaIncompletoException(
            QStringLiteral("Os dados da empresa, nas configurações, estão incompletos."));
    }
    static DadosEmpresaIncompletoException enderecoIncompleto() {
        return DadosEmpresaIncompletoException(QStringLiteral("O endereço está incompleto nos dados da empresa."));
    }
    static DadosEmpresaIncompletoException semCpfCnpj() {
        return DadosEmpresaIncompletoException(QStringLiteral("CPF/CNPJ não preenchido nos dados da empresa."));
    }
};
