#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QString>

#include <exception>
#include <functional>

// The message a call fails with, as the screens would show it; empty when it
// goes through.
inline QString erroDe(const std::function<void()> &f) {
    try {
        f();
    } catch (const AppException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}
