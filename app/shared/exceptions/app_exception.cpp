/*
 * Turns a caught exception into text, preferring the application's own virtual toString over
 * what().
 */
#include "app/shared/exceptions/app_exception.h"

QString exceptionText(const std::exception &e) {
    if (auto app = dynamic_cast<const AppException *>(&e)) return app->toString();
    return QString::fromUtf8(e.what());
}

QString currentExceptionText(std::exception_ptr p) {
    // A null pointer must stop here: rethrowing it is undefined behaviour.
    if (!p) return QStringLiteral("null");
    try {
        std::rethrow_exception(p);
    } catch (const std::exception &e) {
        return exceptionText(e);
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}
