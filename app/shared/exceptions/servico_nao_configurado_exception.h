#pragma once

#include "app/shared/exceptions/app_exception.h"

// A remote service whose address or key this installation does not set. The
// daily log says so once a run (Logger): the program tries such services by
// itself, at start and after each sale.
class ServicoNaoConfiguradoException : public AppException {
public:
    using AppException::AppException;
};
