#pragma once

#include "app/shared/plugins/auto_update/auto_update_plugin.h"
#include "app/shared/plugins/beep/beep_plugin.h"
#include "app/shared/plugins/device_info/device_info_plugin_base.h"
#include "app/shared/plugins/fullscreen/fullscreen_plugin.h"
#include "app/shared/plugins/share/share_plugin.h"

// The process-wide holder of the platform plug-ins, built by the entry first
// thing. Each member is the interface's own instance; none is ever replaced.
class PluginManager {
public:
    static PluginManager &getInstance();

    BeepPlugin &beep;
    AutoUpdatePlugin &autoUpdate;
    DeviceInfoPluginBase &deviceInfo;
    FullscreenPlugin &fullscreen;
    SharePlugin &share;

private:
    PluginManager();
};
