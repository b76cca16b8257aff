/*
 * Holds one process-wide restart callback; setting another replaces it, and an empty one makes
 * restart only log.
 */
#include "app/shared/utils/restart_app_utils.h"

#include "app/shared/utils/logger.h"

namespace {
// Function-local static, so it exists whenever first used.
std::function<void()> &handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void RestartAppUtils::setHandler(std::function<void()> h) { handler() = std::move(h); }

void RestartAppUtils::restart() {
    if (handler()) handler()();
    else Logger::saveLogFile(QStringLiteral("Reinício do aplicativo pedido sem o shell registrado."), std::nullopt, true);
}
