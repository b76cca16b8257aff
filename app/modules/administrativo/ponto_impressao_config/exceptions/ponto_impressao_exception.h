#pragma once

#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"
#include "app/shared/exceptions/app_exception.h"

#include <exception>

// Printing on one point failed: the failure and the point, so that the error
// dialog can open the point's settings.
class PontoImpressaoException : public AppException {
public:
    PontoImpressaoException(std::exception_ptr erro, PontoImpressaoConfigDto ponto)
        : AppException(currentExceptionText(erro)), erro_(std::move(erro)), ponto_(std::move(ponto)) {}
    const std::exception_ptr &erro() const { return erro_; }
    const PontoImpressaoConfigDto &ponto() const { return ponto_; }
    void setPonto(PontoImpressaoConfigDto ponto) { ponto_ = std::move(ponto); }

private:
    std::exception_ptr erro_;
    PontoImpressaoConfigDto ponto_;
};
