/*
 * Collects references to the plug-ins' own singletons on the first getInstance(), which also
 * creates those not yet built.
 */
#include "app/shared/plugins/plugin_manager.h"

PluginManager::PluginManager()
    : beep(BeepPlugin::instance()),
      autoUpdate(AutoUpdatePlugin::instance()),
      deviceInfo(DeviceInfoPluginBase::instance()),
      fullscreen(FullscreenPlugin::instance()),
      share(SharePlugin::instance()) {}

PluginManager &PluginManager::getInstance() {
    static PluginManager manager;
    return manager;
}
