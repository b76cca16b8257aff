#pragma once

#include "platform/engine/plugin_api.h"

#include <QString>

#include <vector>

class QApplication;

namespace runner {

// pt_BR for the program and for Qt's own texts (standard buttons read "Sim"/"Não").
void installTranslations(QApplication &app);

struct NativePlugin {
    const char *registrarName;
    void (*registerWithRegistrar)(ZantrelPluginRegistrarRef);
};

// The eight native plug-ins in the order they are registered.
const std::vector<NativePlugin> &nativePlugins();
// Registers each plug-in with the engine's registrar of its name.
void registerNativePlugins();

}  // namespace runner
