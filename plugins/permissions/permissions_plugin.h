#pragma once

// Run-time permissions (storage, location, Bluetooth...). A desktop Linux
// session grants them all, so every answer is "granted".
// Registrar "PermissionsPlugin", channel "zantrel/permissions".
//
//   "checkPermission"   {"permission": text} -> "granted"
//   "requestPermission" {"permission": text} -> "granted"

#include "platform/engine/plugin_api.h"

extern "C" ZANTREL_EXPORT void PermissionsPluginRegisterWithRegistrar(ZantrelPluginRegistrarRef registrar);

namespace permissions {
inline constexpr const char *kChannelName = "zantrel/permissions";
}
