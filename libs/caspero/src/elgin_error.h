#pragma once

#include "app/shared/exceptions/app_exception.h"

// An error code of the terminal's printer service (always negative).
struct ElginError {
    explicit ElginError(int codigo);
    int codigo;
    QString nome;
    QString mensagem;
};

class ElginException : public AppException {
public:
    explicit ElginException(int codigo) : AppException(ElginError(codigo).mensagem), erro_(codigo) {}
    int codigo() const { return erro_.codigo; }
    const ElginError &erro() const { return erro_; }

private:
    ElginError erro_;
};
