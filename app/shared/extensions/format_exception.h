#pragma once

#include "app/shared/exceptions/app_exception.h"

// A text that does not read as the expected number or date.
class FormatException : public AppException {
public:
    using AppException::AppException;
};
