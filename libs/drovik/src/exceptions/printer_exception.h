#pragma once

#include "app/shared/exceptions/app_exception.h"

// A printing failure; the message is shown to the user.
class PrinterException : public AppException {
public:
    using AppException::AppException;
};

class PrinterCommunicationErrorException : public PrinterException {
public:
    PrinterCommunicationErrorException()
        : PrinterException(QStringLiteral("Não foi possível realizar a comunicação com a impressora.")) {}
};

class PrinterNoConnectionException : public PrinterException {
public:
    PrinterNoConnectionException() : PrinterException(QStringLiteral("Conexão da impressora está indisponível.")) {}
};
